#pragma once

#include <span>

#include "engine/Fwd.h"
#include "game/common/SceneNames.h"

namespace Tavrel::Content {

// Registers every object template and scene of the game with a world.
void RegisterAll(Engine::World& world);

// The same in parts, in the order RegisterAll runs them: the window runs each as a frame of
// its own while the game loads.
struct ContentPart {
    const char* name;
    void (*add)(Engine::World& world);
};
std::span<const ContentPart> ContentParts();

// The scene the game opens with.
inline constexpr const char* kFirstScene = Game::Common::kHomeScene;

} // namespace Tavrel::Content
