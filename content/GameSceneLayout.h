#pragma once

#include "engine/Math.h"
#include "engine/Fwd.h"
#include "game/common/Fwd.h"
#include "game/common/SceneNames.h"

namespace Tavrel::Content {

inline constexpr const char* kGameSceneName = Game::Common::kGameScene;
// The level map's name: the end popups and the pause menu leave to it.
inline constexpr const char* kLevelSceneName = Game::Common::kLevelScene;

// The gameplay scene: the game manager's Loader, the sound objects, a camera shaped like the
// canvas, the background, the board with its piece and effect pools, the HUD, the booster
// overlay and the bonus-time label, and the GameScene that runs the attempt. The level is
// the game manager's lastSelectedLevel; when nobody chose one (0), the player's next level.
void BuildGameScene(Engine::World& world);

// Registers "GameScene".
void RegisterGameScene(Engine::World& world);

// The level the game plays when nobody chose one: "next_level" (0 read as 1), held to the
// levels that ship.
int DefaultLevel(const Engine::World& world);

} // namespace Tavrel::Content
