/*
 * Holds the strings that serve as lookup keys for popup templates. Two are taken over from the UI
 * namespace, so both namespaces share a single definition, and the others are defined here. Being
 * inline, each constant is one object across all the source files that include the header.
 */
#pragma once

#include "game/ui/PopupPaths.h"

namespace Tavrel::Game::Popups {

// Every popup's template path: the scenes and popups open them by these names, and the
// content registers its templates under them.
using UI::kBuyCoinsPopupPath;
using UI::kBuyLivesPopupPath;
// SettingsPopup opens this one path for both its help and its about text.
inline constexpr const char* kAlertPopupPath = "Popups/AlertPopup";
inline constexpr const char* kBuyBoostersPopupPath = "Popups/BuyBoostersPopup";
inline constexpr const char* kExitGamePopupPath = "Popups/ExitGamePopup";
inline constexpr const char* kInGameSettingsPopupPath = "Popups/InGameSettingsPopup";
inline constexpr const char* kLevelGoalsPopupPath = "Popups/LevelGoalsPopup";
inline constexpr const char* kLosePopupPath = "Popups/LosePopup";
// NoMovesOrTimePopup reopens itself under this path after the coin shop closes.
inline constexpr const char* kNoMovesOrTimePopupPath = "Popups/NoMovesOrTimePopup";
inline constexpr const char* kRegenLevelPopupPath = "Popups/RegenLevelPopup";
inline constexpr const char* kRewardedPopupPath = "Popups/RewardedPopup";
inline constexpr const char* kSettingsPopupPath = "Popups/SettingsPopup";
inline constexpr const char* kSpecialCandiesAwardPopupPath = "Popups/SpecialCandiesAwardPopup";
inline constexpr const char* kSpinWheelPath = "Popups/SpinWheel";
inline constexpr const char* kStartGamePopupPath = "Popups/StartGamePopup";
inline constexpr const char* kTipPopupPath = "Popups/TipPopup";
inline constexpr const char* kWinPopupPath = "Popups/WinPopup";

} // namespace Tavrel::Game::Popups
