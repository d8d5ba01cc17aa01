#pragma once

#include "engine/Fwd.h"

namespace Tavrel::Content {

// A small living scene that shows the engine at work before the game's own scenes exist:
// a title, candies gliding on tweens, sparkles where the player touches, and a button that
// plays the game's sounds one after another.
void BuildDemoScene(Engine::World& world);

} // namespace Tavrel::Content
