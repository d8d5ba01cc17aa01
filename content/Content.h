#pragma once

#include "engine/World.h"

namespace Tavrel::Content {

// Registers every object template and scene of the game with a world.
void RegisterAll(Engine::World& world);

// The scene the game opens with.
inline constexpr const char* kFirstScene = "HomeScene";

} // namespace Tavrel::Content
