#pragma once

#include "engine/Fwd.h"
#include "game/common/Fwd.h"

namespace Tavrel::Content {

// Object templates of the HUD.
inline constexpr const char* kGoalElementTemplate = "Game/Hud/GoalElement";
inline constexpr const char* kComplimentTextTemplate = "Game/Fx/ComplimentText";

// Registers the HUD's pictures (content/HudArt.h) and its templates: one goal element (also
// what the level-goals popup lists) and the compliment label the effect pool hands out.
void RegisterHudContent(Engine::World& world);

// The template builders themselves.
void BuildGoalElement(Engine::GameObject& root);
void BuildComplimentText(Engine::GameObject& root);

// The band of the canvas the HUD leaves free for the board (canvas units, y up).
inline constexpr float kHudTopPanelBottom = 520.0f;
inline constexpr float kHudBoosterBarTop = -700.0f;

// Lays out the whole in-game HUD on `canvas` (1080 x 1920): the top panel with the moves or
// time badge, the score and its three-star bar, the character and the goal row, and the
// booster bar at the bottom. Returns the HUD's root, which carries the GameUi; the BoosterBar
// is on its "BoosterBar" child. Registers the HUD content first if nobody has.
Engine::GameObject* BuildGameHud(Engine::World& world, Engine::GameObject* canvas);

// Points the main camera so the board's cells sit in the middle of the free band, with a
// small margin; for scenes and previews whose camera size is not set by the phone's shape.
void FrameBoardInHud(Engine::World& world, const Game::Common::GameBoard& board);

} // namespace Tavrel::Content
