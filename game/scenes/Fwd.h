#pragma once

// The scene controllers by name, for headers that only pass them around.
namespace Tavrel::Game::Scenes {

class GameScene;
class HomeScene;
class LevelScene;

} // namespace Tavrel::Game::Scenes
