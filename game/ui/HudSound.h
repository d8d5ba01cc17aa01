#pragma once

#include <string>

#include "engine/Fwd.h"

namespace Tavrel::Game::UI {

// Plays a HUD sound by name through the world's sound manager; silent when there is none.
void PlayHudSound(const Engine::World& world, const std::string& name);

} // namespace Tavrel::Game::UI
