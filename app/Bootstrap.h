#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/World.h"

namespace Tavrel::App {

struct BootstrapOptions {
    Engine::Clock::Mode clock = Engine::Clock::Mode::Real;
    std::optional<std::string> profileDir;  // nullopt: the per-user folder
    bool openProfile = true;
    std::uint64_t seed = 0;                  // 0: seeded from the clock
};

// Makes the world the game runs in: resource folders, the player's profile, every object
// template and scene. On failure returns nullptr and says why in `error` (a corrupt or
// unreadable profile names its file).
std::unique_ptr<Engine::World> MakeGameWorld(const BootstrapOptions& options, std::string& error);

// The folders resources are looked up in, most specific first.
void AddResourceRoots(Engine::Resources& resources);

} // namespace Tavrel::App
