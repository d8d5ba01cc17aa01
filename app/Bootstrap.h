#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The same in parts, run in order: each makes `world` a little further and returns false
// (with `error` set) when the game cannot start. MakeGameWorld runs them all.
struct WorldPart {
    std::string name;
    std::function<bool()> run;
};
std::vector<WorldPart> GameWorldParts(const BootstrapOptions& options, std::unique_ptr<Engine::World>& world,
                                      std::string& error);

// The folders resources are looked up in, most specific first.
void AddResourceRoots(Engine::Resources& resources);

} // namespace Tavrel::App
