#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/Combo.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardEvents.h"
#include "game/common/LevelTile.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;
using Engine::Vec2;

namespace {

constexpr float kSwapSeconds = 0.25f;
// An illegal swap goes there in this time and comes back in the same again.
constexpr float kIllegalSwapSeconds = 0.2f;

void FireTrigger(GameObject* tile, const char* trigger) {
    if (!tile || !tile->ActiveInHierarchy()) return;
    if (auto* animator = tile->GetComponent<Engine::Animator>()) animator->SetTrigger(trigger);
}

void SetDrawOrder(GameObject* tile, int order) {
    if (!tile) return;
    if (auto* picture = tile->GetComponent<Engine::Renderer>()) picture->sortingOrder = order;
}

BoardCell CellOf(int index, int width) { return {index % width, index / width}; }

} // namespace

GameObject* GameBoard::PickTile(Vec2 screenPosition) const {
    Engine::World& world = GetWorld();
    const Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera) return nullptr;
    Engine::Collider2D* collider = world.physics.OverlapPoint(camera->ScreenToWorld(screenPosition));
    return collider ? collider->gameObject : nullptr;
}

void GameBoard::HandleInput() {
    if (!AcceptsInput()) return;
    const Engine::Input& input = GetWorld().input;
    const auto iceAt = [this](int index) {
        const LevelTile* record = index >= 0 && static_cast<std::size_t>(index) < level.tiles.size()
                                      ? level.tiles[static_cast<std::size_t>(index)].get()
                                      : nullptr;
        return record && record->elementType == ElementType::Ice;
    };

    if (input.PointerPressedThisFrame()) {
        drag = true;
        GameObject* hit = PickTile(input.PointerPosition());
        if (hit && hit->tag == "Tile") {
            // Ice holds its piece in place and blocks never move; a picked object that is not
            // on the board has no cell to move from.
            const int index = IndexOfTile(hit);
            if (index < 0 || iceAt(index) || hit->GetComponent<SpecialBlock>()) return;
            selectedTile = hit;
            FireTrigger(hit, "Pressed");
        }
    }
    if (input.PointerReleasedThisFrame()) {
        drag = false;
        FireTrigger(selectedTile.Get(), "Unpressed");
    }
    GameObject* selected = selectedTile.Get();
    if (!drag || !selected) return;

    // The finger has to leave the pressed piece and reach another piece.
    GameObject* hit = PickTile(input.PointerPosition());
    if (!hit || hit == selected || !hit->GetComponent<Tile>()) return;
    if (hit->GetComponent<SpecialBlock>()) return;
    FireTrigger(selected, "Unpressed");
    const int hitIndex = IndexOfTile(hit);
    const int selectedIndex = IndexOfTile(selected);
    if (hitIndex < 0 || selectedIndex < 0 || iceAt(hitIndex)) return;
    // Only orthogonal neighbours swap; the pressed piece stays selected otherwise, so the
    // finger may slide on to another neighbour.
    const int width = level.width;
    const BoardCell from = CellOf(selectedIndex, width);
    const BoardCell to = CellOf(hitIndex, width);
    const int dx = std::abs(from.x - to.x);
    const int dy = std::abs(from.y - to.y);
    if (dx > 1 || dy > 1 || (dx == 1 && dy == 1)) return;

    Engine::Handle<GameBoard> self(this);
    Engine::Handle<GameObject> selectedHandle(selected);
    if (std::shared_ptr<Combo> combo = comboDetector.GetCombo(hit, selected)) {
        if (events) events->OnSwap(SwapResult::Combo, from, to);
        RunSwapAnimation(selected, hit, [self, selectedHandle, combo] {
            GameBoard* board = self.Get();
            if (!board) return;
            board->currentlySwapping = false;
            SetDrawOrder(selectedHandle.Get(), 0);
            combo->Resolve(*board, board->tiles, board->fxPool);
        });
        SwapPieces(selected, hit);
        selectedTile.Reset();
        PerformMove();
        return;
    }

    const bool listed = std::any_of(possibleSwaps.begin(), possibleSwaps.end(), [&](const Swap& swap) {
        return (swap.tileA.Get() == hit && swap.tileB.Get() == selected) ||
               (swap.tileA.Get() == selected && swap.tileB.Get() == hit);
    });
    if (listed) {
        if (events) events->OnSwap(SwapResult::Match, from, to);
        RunSwapAnimation(selected, hit, [self, selectedHandle] {
            GameBoard* board = self.Get();
            if (!board) return;
            board->currentlySwapping = false;
            SetDrawOrder(selectedHandle.Get(), 0);
            board->HandleMatches(true);
        });
        swapDirection = from.x == to.x ? SwapDirection::Vertical : SwapDirection::Horizontal;
        SwapPieces(selected, hit);
        if (const auto* candy = selected->GetComponent<Candy>()) lastSelectedCandyColor = candy->color;
        if (const auto* candy = hit->GetComponent<Candy>()) lastOtherSelectedCandyColor = candy->color;
        selectedTile.Reset();
        possibleSwaps = DetectPossibleSwaps();
        PerformMove();
        return;
    }

    // Neither a combo nor a match: there and back, and it costs nothing.
    if (events) events->OnSwap(SwapResult::Illegal, from, to);
    if (from.x == to.x || from.y == to.y) RunIllegalSwapAnimation(selected, hit);
    selectedTile.Reset();
    PlaySound("Error");
}

void GameBoard::PerformMove() {
    ClearSuggestedMatch();
    if (level.limitType != LimitType::Moves) return;
    currentLimit = std::max(0, currentLimit - 1);
    UpdateLimitText();
}

// The dragged piece draws over its neighbour while both slide into each other's cells; the
// end step runs when the dragged piece arrives.
void GameBoard::RunSwapAnimation(GameObject* selected, GameObject* hit, std::function<void()> onEnd) {
    SetDrawOrder(selected, 1);
    currentlySwapping = true;
    isBlock = true;
    const Vec2 selectedPosition = selected->transform.Position();
    const Vec2 hitPosition = hit->transform.Position();
    Engine::Tweens& tweens = GetWorld().tweens;
    tweens.Move(selected, hitPosition, kSwapSeconds).OnComplete(std::move(onEnd));
    tweens.Move(hit, selectedPosition, kSwapSeconds);
}

void GameBoard::RunIllegalSwapAnimation(GameObject* selected, GameObject* hit) {
    currentlySwapping = true;
    SetDrawOrder(selected, 1);
    const Vec2 selectedPosition = selected->transform.Position();
    const Vec2 hitPosition = hit->transform.Position();
    Engine::Tweens& tweens = GetWorld().tweens;
    Engine::Handle<GameBoard> self(this);
    Engine::Handle<GameObject> selectedHandle(selected);
    Engine::Handle<GameObject> hitHandle(hit);
    tweens.Move(selected, hitPosition, kIllegalSwapSeconds);
    tweens.Move(hit, selectedPosition, kIllegalSwapSeconds).OnComplete([=] {
        GameBoard* board = self.Get();
        if (!board) return;
        Engine::Tweens& back = board->GetWorld().tweens;
        if (GameObject* h = hitHandle.Get()) back.Move(h, hitPosition, kIllegalSwapSeconds);
        GameObject* s = selectedHandle.Get();
        if (!s) {
            board->currentlySwapping = false;
            return;
        }
        back.Move(s, selectedPosition, kIllegalSwapSeconds).OnComplete([self, selectedHandle] {
            if (GameBoard* b = self.Get()) b->currentlySwapping = false;
            SetDrawOrder(selectedHandle.Get(), 0);
        });
    });
}

// The grid changes at once; the pieces' pictures catch up with the animation.
void GameBoard::SwapPieces(GameObject* selected, GameObject* hit) {
    const int selectedIndex = IndexOfTile(selected);
    const int hitIndex = IndexOfTile(hit);
    if (selectedIndex < 0 || hitIndex < 0) return;
    const int width = level.width;
    tiles[static_cast<std::size_t>(hitIndex)].Reset(selected);
    tiles[static_cast<std::size_t>(selectedIndex)].Reset(hit);
    const BoardCell selectedCell = CellOf(hitIndex, width);
    const BoardCell hitCell = CellOf(selectedIndex, width);
    if (auto* piece = selected->GetComponent<Tile>()) {
        piece->x = selectedCell.x;
        piece->y = selectedCell.y;
    }
    if (auto* piece = hit->GetComponent<Tile>()) {
        piece->x = hitCell.x;
        piece->y = hitCell.y;
    }
    lastSelectedTile = selected;
    lastSelectedTileX = selectedCell.x;
    lastSelectedTileY = selectedCell.y;
    lastOtherSelectedTile = hit;
    lastOtherSelectedTileX = hitCell.x;
    lastOtherSelectedTileY = hitCell.y;
}

} // namespace Tavrel::Game::Common
