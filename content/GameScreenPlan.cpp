#include "content/GameScreenPlan.h"

#include <algorithm>

namespace Tavrel::Content {

namespace {

// Room kept between the board and the window's edges or the panels beside it.
constexpr float kGap = 20.0f;
// The side columns never shrink the HUD below this (its numbers must stay readable).
constexpr float kSmallestSideScale = 0.45f;

float Fit(Vec2 area, Vec2 board) {
    if (board.x <= 0.0f || board.y <= 0.0f) return 1.0f;
    return std::max(1e-4f, std::min(area.x / board.x, area.y / board.y));
}

GameScreenPlan Upright(Vec2 half, Vec2 board) {
    GameScreenPlan plan;
    plan.hudTop = {0.0f, half.y};
    plan.boosterCentre = {0.0f, -half.y + kBoosterBarCentre};
    plan.boardArea = {{-half.x + kGap, -half.y + kBoosterBarHeight}, {half.x - kGap, half.y - kTopHudHeight}};
    plan.unitsPerWorld = Fit(plan.boardArea.Size(), board);
    return plan;
}

GameScreenPlan Sideways(Vec2 half, Vec2 board) {
    GameScreenPlan plan;
    plan.sideways = true;
    // The board as tall as the window allows, then the columns share what is left.
    const float tallest = 2.0f * half.y - 2.0f * kGap;
    const float boardWidth = board.y > 0.0f ? tallest * board.x / board.y : tallest;
    const float column = (2.0f * half.x - boardWidth) * 0.5f - kGap;
    const float scale = std::clamp(column / kTopHudWidth, kSmallestSideScale, 1.0f);
    const float width = kTopHudWidth * scale;
    plan.hudScale = scale;
    plan.boosterScale = scale;
    plan.hudTop = {-half.x + width * 0.5f, half.y};
    plan.boosterCentre = {half.x - width * 0.5f, -half.y + kBoosterBarCentre * scale};
    plan.boardArea = {{-half.x + width + kGap, -half.y + kGap}, {half.x - width - kGap, half.y - kGap}};
    plan.unitsPerWorld = Fit(plan.boardArea.Size(), board);
    return plan;
}

} // namespace

GameScreenPlan PlanGameScreen(Vec2 canvas, Vec2 board) {
    const Vec2 half = canvas * 0.5f;
    const GameScreenPlan upright = Upright(half, board);
    if (board.x <= 0.0f || board.y <= 0.0f) return upright;
    const GameScreenPlan sideways = Sideways(half, board);
    // Only a clearly larger board is worth the moved HUD.
    return sideways.unitsPerWorld > upright.unitsPerWorld * 1.05f ? sideways : upright;
}

} // namespace Tavrel::Content
