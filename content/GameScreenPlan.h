#pragma once

#include "engine/Math.h"

namespace Tavrel::Content {

using Engine::Rect;
using Engine::Vec2;

// How the game scene shares a window of any shape, in canvas units (the canvas grown to the
// window, origin at its centre, y up). Upright windows keep the HUD along the top edge and
// the booster bar along the bottom one, the board between them; wide ones move the HUD to a
// column on the left and the boosters to one on the right, so the board can use the whole
// height. Whichever shows the board larger is chosen.
struct GameScreenPlan {
    bool sideways = false;
    // The top HUD's top centre and its scale (its reference size is 1080 x 520).
    Vec2 hudTop;
    float hudScale = 1.0f;
    // The booster bar's centre and its scale (1080 x 300).
    Vec2 boosterCentre;
    float boosterScale = 1.0f;
    // Where the board goes, its margin included, and canvas units per world unit.
    Rect boardArea;
    float unitsPerWorld = 1.0f;
};

// Reference sizes of the parts the plan places.
inline constexpr float kTopHudWidth = 1080.0f;
inline constexpr float kTopHudHeight = 440.0f;     // the panel's part below the window's top
inline constexpr float kBoosterBarWidth = 1080.0f;
inline constexpr float kBoosterBarHeight = 270.0f; // up to where the board may start
inline constexpr float kBoosterBarCentre = 110.0f; // the bar's centre above the bottom edge

// `canvas` is the canvas's visible size; `board` the board's size in world units with its
// margin (nothing to place yet: a zero size gives the upright plan with scale 1).
GameScreenPlan PlanGameScreen(Vec2 canvas, Vec2 board);

} // namespace Tavrel::Content
