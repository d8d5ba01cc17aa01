#include "content/GameScreenFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "engine/WorldClip.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelTips.h"
#include "game/scenes/GameScene.h"
#include "game/ui/BuyBoosterButton.h"

namespace Tavrel::Content {

using namespace Engine;

namespace {

// Room left around the board inside its area, in cells, and below it for the fruit arrows.
constexpr float kBoardMarginCells = 0.2f;
constexpr float kFruitMarkCells = 0.35f;
// Where the pause button and the bonus-seconds label sit on the top HUD (from its top centre).
constexpr Vec2 kPauseOnHud{440.0f, -348.0f};
constexpr Vec2 kBonusTimeOnHud{-385.0f, -490.0f};
// The board stays lit a little beyond its cells, so the edge pieces never look cut.
constexpr float kLitMarginCells = 0.12f;
// The instruction line: its box, and its gap from the board's edge.
constexpr Vec2 kInstructionBox{960.0f, 110.0f};
constexpr float kInstructionGap = 12.0f;

void SetRect(GameObject* object, const Rect& r) {
    if (!object) return;
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) return;
    rect->size = {std::max(0.0f, r.Size().x), std::max(0.0f, r.Size().y)};
    object->transform.localPosition = r.min + Vec2::Scale(rect->size, rect->pivot);
}

} // namespace

void GameScreenFit::Update() {
    const Vec2 screen{float(std::max(1, GetWorld().platform.screenWidth)), float(std::max(1, GetWorld().platform.screenHeight))};
    Vec2 extent{}, centre{};
    if (const Game::Common::GameBoard* b = board.Get()) {
        if (auto cells = b->CellBounds()) {
            extent = cells->Size();
            centre = cells->Center();
        }
    }
    if (!fitted || screen != fittedScreen || extent != fittedExtent || centre != fittedCentre) {
        fittedScreen = screen;
        fittedExtent = extent;
        fittedCentre = centre;
        Refit();
    }
    // The dimming and the armed button's mark only show; nothing takes a touch there.
    if (!GetWorld().Headless()) GuideBooster();
}

void GameScreenFit::Refit() {
    fitted = true;
    const Canvas* c = canvas.Get();
    if (!c) return;
    const Vec2 size = c->Size(c->ScreenSize());
    Vec2 boardSize{};
    float below = 0.0f;
    if (const Game::Common::GameBoard* b = board.Get(); b && b->CellBounds()) {
        boardSize = b->CellBounds()->Size() + b->CellSize() * (2.0f * kBoardMarginCells);
        if (Game::Common::HasFruit(b->level)) below = b->CellSize().y * kFruitMarkCells;
    }
    plan = PlanGameScreen(size, boardSize);
    boardOffset = {};
    // Upright, the arrows under the bottom row where fruit leaves fit above the booster bar
    // (and an upright window frames a board exactly as it always has, so recorded games
    // touch the same cells); a board as tall as the window needs room kept for them.
    if (plan.sideways && below > 0.0f) {
        const GameScreenPlan roomy = PlanGameScreen(size, boardSize + Vec2{0.0f, below});
        if (roomy.sideways) {
            plan = roomy;
            boardOffset = {0.0f, -below * 0.5f};  // the board above the room kept below it
        }
    }
    PlaceHud();
    FrameBoard();
    CoverWindowWithBackdrop();
    markedButton = nullptr;  // the armed button may have moved
}

void GameScreenFit::PlaceHud() {
    const float s = plan.hudScale;
    if (GameObject* hud = topHud.Get()) {
        hud->transform.localPosition = plan.hudTop;
        hud->transform.localScale = {s, s};
    }
    if (GameObject* bar = boosterBar.Get()) {
        bar->transform.localPosition = plan.boosterCentre;
        bar->transform.localScale = {plan.boosterScale, plan.boosterScale};
    }
    // On the canvas itself (the pause menu lifts the button onto the popup canvas, which
    // has the same size): placed with the HUD.
    if (GameObject* pause = pauseButton.Get()) {
        pause->transform.localPosition = plan.hudTop + kPauseOnHud * s;
        pause->transform.localScale = {s, s};
    }
    if (GameObject* bonus = bonusTime.Get()) {
        bonus->transform.localPosition = plan.hudTop + kBonusTimeOnHud * s;
        bonus->transform.localScale = {s, s};
    }
}

void GameScreenFit::FrameBoard() {
    const Game::Common::GameBoard* b = board.Get();
    Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    camera->viewportAspect = 0.0f;  // the whole window
    const Canvas* c = canvas.Get();
    const auto cells = b ? b->CellBounds() : std::nullopt;
    if (!c || !cells) return;
    const float k = plan.unitsPerWorld;
    const float halfHeight = c->Size(c->ScreenSize()).y * 0.5f;
    camera->orthographicSize = halfHeight / k;
    camera->gameObject->transform.SetPosition(cells->Center() + boardOffset - plan.boardArea.Center() * (1.0f / k));
    // New pieces start above the top row: they show only once they enter the board.
    if (WorldClip* clip = pieceClip.Get()) clip->area = *cells;
}

void GameScreenFit::CoverWindowWithBackdrop() {
    Sprite* picture = backdrop.Get();
    const Camera* camera = Camera::Main(GetWorld());
    if (!picture || !camera) return;
    const Rect seen = camera->VisibleWorldRect();
    float aspect = 1080.0f / 1920.0f;
    // Its own proportions, read without rasterising it.
    if (picture->texture && picture->texture->Height() > 0)
        aspect = float(picture->texture->Width()) / float(picture->texture->Height());
    // Covers the view, keeping the picture's proportions (cropped, never squashed).
    const float height = std::max(seen.Size().y, seen.Size().x / aspect) * 1.02f;
    picture->size = {height * aspect, height};
    picture->gameObject->transform.SetPosition(seen.Center());
}

void GameScreenFit::GuideBooster() {
    GameObject* panel = overlay.Get();
    const Canvas* c = canvas.Get();
    const Game::Common::GameBoard* b = board.Get();
    const Camera* camera = Camera::Main(GetWorld());
    if (!panel || !c || !b || !camera) return;
    const auto cells = b->CellBounds();
    if (!cells) return;
    const Game::Scenes::GameScene* s = scene.Get();
    const bool armed = s && s->boosterMode;

    // The board in canvas units.
    const Vec2 margin = b->CellSize() * kLitMarginCells;
    const Vec2 p = c->ScreenToCanvas(camera->WorldToScreen({cells->min.x - margin.x, cells->max.y + margin.y}));
    const Vec2 q = c->ScreenToCanvas(camera->WorldToScreen({cells->max.x + margin.x, cells->min.y - margin.y}));
    const Rect lit{{std::min(p.x, q.x), std::min(p.y, q.y)}, {std::max(p.x, q.x), std::max(p.y, q.y)}};
    const Rect all = c->CanvasRect();
    if (shades.size() == 4) {
        SetRect(shades[0].Get(), {{all.min.x, lit.max.y}, all.max});
        SetRect(shades[1].Get(), {all.min, {all.max.x, lit.min.y}});
        SetRect(shades[2].Get(), {{all.min.x, lit.min.y}, {lit.min.x, lit.max.y}});
        SetRect(shades[3].Get(), {{lit.max.x, lit.min.y}, {all.max.x, lit.max.y}});
    }

    // The instruction sits just outside the board, over the dimmed HUD: above the board when
    // the HUD is on top, over the booster column when it is at the side.
    if (Text* line = instruction.Get()) {
        auto* rect = line->GetComponent<RectTransform>();
        if (plan.sideways) {
            const float s2 = plan.boosterScale;
            rect->size = {kInstructionBox.x, kInstructionBox.y * 2.0f};
            line->wrap = true;
            line->gameObject->transform.localScale = {s2, s2};
            line->gameObject->transform.localPosition = {plan.boosterCentre.x, plan.boosterCentre.y + 300.0f * s2};
        } else {
            rect->size = {std::min(kInstructionBox.x, all.Size().x - 40.0f), kInstructionBox.y};
            line->wrap = false;
            line->gameObject->transform.localScale = {1.0f, 1.0f};
            const float y = std::min(lit.max.y + kInstructionGap + kInstructionBox.y * 0.5f, all.max.y - kInstructionBox.y * 0.5f);
            line->gameObject->transform.localPosition = {lit.Center().x, y};
        }
    }

    // The armed button, lit above the dimming.
    const Game::UI::BuyBoosterButton* button = armed ? s->currentBoosterButton.Get() : nullptr;
    if (GameObject* mark = armedMark.Get()) {
        mark->SetActive(button != nullptr);
        if (button && button != markedButton) {
            if (auto* rect = button->GetComponent<RectTransform>()) {
                mark->transform.localPosition = rect->CanvasPosition();
                mark->transform.localScale = {plan.boosterScale, plan.boosterScale};
            }
            if (Image* icon = armedIcon.Get()) {
                if (Transform* t = button->gameObject->transform.Find("Icon")) {
                    if (auto* source = t->gameObject->GetComponent<Image>()) icon->texture = source->texture;
                }
            }
        }
        if (button) CopyStock(*button);
    }
    markedButton = button;
}

// The badge as the button shows it: the same picture, number and lettering.
void GameScreenFit::CopyStock(const Game::UI::BuyBoosterButton& button) {
    Image* badge = armedStock.Get();
    if (!badge) return;
    const GameObject* group = button.amountGroup.Get();
    const bool shown = group && group->ActiveSelf();
    badge->gameObject->SetActive(shown);
    if (!shown) return;
    if (const auto* picture = group->GetComponent<Image>()) badge->texture = picture->texture;
    Text* copy = armedStockText.Get();
    const Text* source = button.amountText.Get();
    if (!copy || !source || copy->text == source->text) return;
    copy->text = source->text;
    copy->font = source->font;
    copy->fontSize = source->fontSize;
    copy->color = source->color;
    copy->outlineColor = source->outlineColor;
    copy->outlineWidth = source->outlineWidth;
    copy->shadowColor = source->shadowColor;
    copy->shadowOffset = source->shadowOffset;
}

} // namespace Tavrel::Content
