#pragma once

// The popups by name, for headers that only pass them around.
namespace Tavrel::Game::Popups {

class AlertPopup;
class AutoClosePopup;
class BuyBoostersPopup;
class BuyCoinsPopup;
class BuyLivesPopup;
class EndGamePopup;
class ExitGamePopup;
class FortuneWheelManager;
class IGameScenePopups;
class IapManager;
class IapRow;
class InGameSettingsPopup;
class LevelGoalsPopup;
class LosePopup;
class NoMovesOrTimePopup;
class RegenLevelPopup;
class RewardWheel;
class RewardedPopup;
class SettingsPopup;
class SpecialCandiesAwardPopup;
class SpinWheelButton;
class SpriteSwapper;
class StartGamePopup;
class TipPopup;
class WinPopup;
struct BoostersInfo;

} // namespace Tavrel::Game::Popups
