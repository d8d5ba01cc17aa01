#pragma once

// The game's three scenes, by the names they are registered, loaded and found under.
namespace Tavrel::Game::Common {

inline constexpr const char* kHomeScene = "HomeScene";
// The level map.
inline constexpr const char* kLevelScene = "LevelScene";
inline constexpr const char* kGameScene = "GameScene";

} // namespace Tavrel::Game::Common
