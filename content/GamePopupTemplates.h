#pragma once

#include "engine/Fwd.h"
#include "game/common/SceneNames.h"

namespace Tavrel::Content {

// Registers the templates of the popups shown over the game scene: "Popups/LevelGoalsPopup",
// "Popups/NoMovesOrTimePopup", "Popups/WinPopup", "Popups/LosePopup",
// "Popups/InGameSettingsPopup", "Popups/ExitGamePopup", "Popups/RegenLevelPopup" and
// "Popups/SpecialCandiesAwardPopup". Their goal icons use the board's pictures ("Game/...")
// and their characters the HUD's ("Game/Hud/Girl", "Game/Hud/Boy").
void RegisterGamePopupTemplates(Engine::Resources& resources);

// The scene the end popups and the exit confirmation leave for.
inline constexpr const char* kLeaveLevelScene = Game::Common::kLevelScene;

// The builders, one per template.
void BuildLevelGoalsPopup(Engine::GameObject& root);
void BuildNoMovesOrTimePopup(Engine::GameObject& root);
void BuildWinPopup(Engine::GameObject& root);
void BuildLosePopup(Engine::GameObject& root);
void BuildInGameSettingsPopup(Engine::GameObject& root);
void BuildExitGamePopup(Engine::GameObject& root);
void BuildRegenLevelPopup(Engine::GameObject& root);
void BuildSpecialCandiesAwardPopup(Engine::GameObject& root);

// One goal in a popup: the goal's picture, the amount, and a tick or a cross.
void BuildPopupGoalElement(Engine::GameObject& root);

} // namespace Tavrel::Content
