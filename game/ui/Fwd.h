#pragma once

// The HUD's and the map's widgets by name, for headers that only pass them around.
namespace Tavrel::Game::UI {

class Background;
class BoosterBar;
class BuyBoosterButton;
class GameUi;
class GoalUiElement;
class IBoosterScene;
class ILevelMapScene;
class LevelAvatar;
class LevelButton;
class LoadingBar;
class ProgressBar;
class ProgressStar;

} // namespace Tavrel::Game::UI
