/*
 * Turns pointer presses, slides and releases into piece swaps. On each call HandleInput passes one
 * TouchPick through PressOn, ReleaseOn and DragOver, which share selectedTile, tapSelected,
 * pressOnTapped and drag to tell a tap from a slide. Either gesture, a slide onto a neighbour or a
 * tap on one piece and then on its neighbour, ends in StartSwap, which sorts the pair into combo,
 * match or illegal swap. For a combo or match the grid changes at once, and the follow-up work
 * waits in a callback until the slide has finished.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/Combo.h"
#include "game/common/GameBoard.h"
#include "game/common/GameplayConstants.h"
#include "game/common/IBoardEvents.h"
#include "game/common/LevelTile.h"
#include "game/common/PiecePick.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;
using Engine::Vec2;

namespace {

// Accepts null, so callers can pass selectedTile.Get() without first testing whether the piece
// still exists.
void FireTrigger(GameObject* tile, const char* trigger) {
    if (!tile || !tile->ActiveInHierarchy()) return;
    if (auto* animator = tile->GetComponent<Engine::Animator>()) animator->SetTrigger(trigger);
}

void SetDrawOrder(GameObject* tile, int order) {
    if (!tile) return;
    if (auto* picture = tile->GetComponent<Engine::Renderer>()) picture->sortingOrder = order;
}

} // namespace

// The result can be any object with a collider, not only a piece in the grid, so callers still
// check its tag, its components or its IndexOfTile result.
GameObject* GameBoard::PickTile(Vec2 screenPosition) const {
    Engine::World& world = GetWorld();
    const Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera) return nullptr;
    Engine::Collider2D* collider = PickCollider(world.physics, camera->ScreenToWorld(screenPosition));
    return collider ? collider->gameObject : nullptr;
}

bool GameBoard::CanMovePiece(const GameObject* piece) const {
    if (!piece || piece->GetComponent<SpecialBlock>()) return false;
    const int index = IndexOfTile(piece);
    // The range test has to come first: a negative index means the piece has no cell, and
    // CellHoldsIce must not be asked about one.
    return index >= 0 && !CellHoldsIce(index);
}

// The cells in from and to have meaning only when this returns true; an early return leaves them
// untouched. Ice is tested for the hit piece alone, because PressOn makes the same test before it
// stores a piece as selected.
bool GameBoard::SwappableNeighbours(GameObject* selected, GameObject* hit, BoardCell& from, BoardCell& to) const {
    if (!selected || !hit || hit == selected || !hit->GetComponent<Tile>()) return false;
    if (hit->GetComponent<SpecialBlock>()) return false;
    const int hitIndex = IndexOfTile(hit);
    const int selectedIndex = IndexOfTile(selected);
    if (hitIndex < 0 || selectedIndex < 0 || CellHoldsIce(hitIndex)) return false;
    // Only orthogonal neighbours swap.
    from = CellOf(selectedIndex);
    to = CellOf(hitIndex);
    const int dx = std::abs(from.x - to.x);
    const int dy = std::abs(from.y - to.y);
    // From (2,3) to (3,3) the sum is 1 + 0 = 1, a swap. The diagonal (3,4) gives 1 + 1 = 2 and
    // (4,3) gives 2 + 0 = 2, so both are refused.
    return dx + dy == 1;
}

// Leaves selectedTile set. A caller that also wants to drop the piece must reset it afterwards,
// since the trigger is fired through that handle.
void GameBoard::ClearTapSelection() {
    if (tapSelected) FireTrigger(selectedTile.Get(), "Reset");
    tapSelected = false;
    pressOnTapped = false;
}

// The pick is made on first use and then kept, so the handlers of one HandleInput call agree on
// the object and the physics query runs at most once. The separate flag lets an empty result be
// remembered too.
GameObject* GameBoard::TouchPick::Hit() {
    if (!picked) {
        hit = board.PickTile(at);
        picked = true;
    }
    return hit;
}

void GameBoard::HandleInput() {
    if (!AcceptsInput()) return;
    const Engine::Input& input = GetWorld().input;
    TouchPick touch{*this, input.PointerPosition()};
    // A press that completes a tap swap ends the call here, so the release and drag steps cannot
    // act on the pieces now sliding. Otherwise a press and release in the same frame are both
    // handled, in that order, and count as a tap.
    if (input.PointerPressedThisFrame() && PressOn(touch)) return;
    if (input.PointerReleasedThisFrame()) ReleaseOn(touch);
    DragOver(touch);
}

bool GameBoard::PressOn(TouchPick& touch) {
    drag = true;
    pressOnTapped = false;
    GameObject* hit = touch.Hit();
    // When the tapped piece no longer exists the handle gives null, and the else branch below
    // drops the leftover tapSelected flag.
    if (GameObject* tapped = tapSelected ? selectedTile.Get() : nullptr) {
        if (hit == tapped) {
            // A second tap on the same piece lets it go when the finger lifts; a slide
            // from here still drags it.
            tapSelected = false;
            pressOnTapped = true;
        } else {
            // The order matters: ClearTapSelection reads selectedTile to fire its trigger, so the
            // handle is reset only after it. The local pointer still names the piece for the
            // neighbour test.
            ClearTapSelection();
            selectedTile.Reset();
            BoardCell from;
            BoardCell to;
            if (SwappableNeighbours(tapped, hit, from, to)) {
                // The finger is still down after a tap swap; without this, moving it on would
                // count as a drag.
                drag = false;
                StartSwap(tapped, hit, from, to);
                return true;
            }
        }
    } else {
        tapSelected = false;
    }
    if (hit && hit->tag == "Tile") {
        // Ice holds its piece in place and blocks never move; a picked object that is not
        // on the board has no cell to move from.
        const int index = IndexOfTile(hit);
        if (index >= 0 && !CellHoldsIce(index) && !hit->GetComponent<SpecialBlock>()) {
            selectedTile = hit;
            FireTrigger(hit, "Pressed");
        }
    }
    return false;
}

void GameBoard::ReleaseOn(TouchPick& touch) {
    drag = false;
    GameObject* selected = selectedTile.Get();
    // Let go on the piece it pressed, without a swap: a tap. It selects the piece, or lets
    // it go when it was already the tapped one.
    const bool tap = selected && touch.Hit() == selected;
    // On a first tap pressOnTapped is false, so the piece becomes the tapped one. On a second tap
    // PressOn has set it, so the other branch runs and the piece is let go.
    if (tap && !pressOnTapped) {
        tapSelected = true;
        FireTrigger(selected, "Selected");
    } else {
        FireTrigger(selected, "Unpressed");
        if (tap) selectedTile.Reset();
    }
    pressOnTapped = false;
}

void GameBoard::DragOver(TouchPick& touch) {
    GameObject* selected = selectedTile.Get();
    if (!drag || !selected) return;
    // The finger has to leave the pressed piece and reach another piece. The pressed piece
    // stays selected otherwise, so the finger may slide on to another neighbour.
    GameObject* hit = touch.Hit();
    if (!hit || hit == selected || !hit->GetComponent<Tile>()) return;
    if (hit->GetComponent<SpecialBlock>()) return;
    // The pressed look ends once another piece is reached, even if the test below then refuses the
    // swap.
    FireTrigger(selected, "Unpressed");
    BoardCell from;
    BoardCell to;
    if (!SwappableNeighbours(selected, hit, from, to)) return;
    // The press has turned into a slide, so its release must not be read as the end of a second
    // tap. Although drag stays true until then, StartSwap empties selectedTile, which makes
    // further DragOver calls return early.
    pressOnTapped = false;
    StartSwap(selected, hit, from, to);
}

// The combo is looked up first, so a pair that is also in possibleSwaps is still handled as a
// combo. The callbacks hold handles rather than raw pointers because the board or the piece may be
// gone when the slide ends.
void GameBoard::StartSwap(GameObject* selected, GameObject* hit, BoardCell from, BoardCell to) {
    Engine::Handle<GameBoard> self(this);
    Engine::Handle<GameObject> selectedHandle(selected);
    tapSelected = false;
    if (std::shared_ptr<Combo> combo = comboDetector.GetCombo(hit, selected)) {
        if (events) events->OnSwap(SwapResult::Combo, from, to);
        RunSwapAnimation(selected, hit, [self, selectedHandle, combo] {
            GameBoard* board = self.Get();
            if (!board) return;
            board->currentlySwapping = false;
            SetDrawOrder(selectedHandle.Get(), 0);
            const GoalsBatch goals(*board);
            combo->Resolve(*board, board->tiles, board->fxPool);
        });
        // The cells are exchanged while the pictures still move, so the callback finds both pieces
        // in their new cells.
        SwapPieces(selected, hit);
        selectedTile.Reset();
        PerformMove();
        return;
    }

    // A listed swap may name the two pieces in either order, so both are compared.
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
        // An unchanged x means a move along a column: (2,3) to (2,4) is Vertical. KindForMatch
        // reads this later to choose the stripes of a four-piece match, and the pass that clears
        // the matches sets it back to None.
        swapDirection = from.x == to.x ? SwapDirection::Vertical : SwapDirection::Horizontal;
        SwapPieces(selected, hit);
        // The colours are noted now because MakeSpecialPiece needs them after the matched pieces
        // have been exploded.
        if (const auto* candy = selected->GetComponent<Candy>()) lastSelectedCandyColor = candy->color;
        if (const auto* candy = hit->GetComponent<Candy>()) lastOtherSelectedCandyColor = candy->color;
        selectedTile.Reset();
        TakePossibleSwaps();
        PerformMove();
        return;
    }

    // Neither a combo nor a match: there and back, and it costs nothing.
    if (events) events->OnSwap(SwapResult::Illegal, from, to);
    // Neither SwapPieces nor PerformMove is called on this path, so the grid and the remaining
    // limit stay as they were.
    RunIllegalSwapAnimation(selected, hit);
    selectedTile.Reset();
    PlaySound(Core::Sounds::Error);
}

void GameBoard::PerformMove() {
    // The hint belongs to a still board: once a move is under way it must not go off (it
    // would reshuffle a board whose pieces are still to fall); the end of the turn starts
    // it again.
    ClearSuggestedMatch();
    if (suggestedMatchRoutine) {
        StopCoroutine(suggestedMatchRoutine);
        suggestedMatchRoutine = {};
    }
    if (level.limitType != LimitType::Moves) return;
    // Stops at zero: 1 becomes 0, and 0 stays 0. Time levels have returned above, since
    // CountdownRoutine lowers their limit.
    currentLimit = std::max(0, currentLimit - 1);
    UpdateLimitText();
}

// The dragged piece draws over its neighbour while both slide into each other's cells; the
// end step runs when the dragged piece arrives.
void GameBoard::RunSwapAnimation(GameObject* selected, GameObject* hit, std::function<void()> onEnd) {
    SetDrawOrder(selected, 1);
    currentlySwapping = true;
    // Stays set after the slide; the pass that finds nothing more to clear and ends the move
    // releases it. An illegal swap starts no pass, so its animation leaves this flag alone.
    isBlock = true;
    // Both positions are read before either tween starts, so each piece heads for the place where
    // the other one stood.
    const Vec2 selectedPosition = selected->transform.Position();
    const Vec2 hitPosition = hit->transform.Position();
    Engine::Tweens& tweens = GetWorld().tweens;
    tweens.Move(selected, hitPosition, GameplayConstants::SwapSeconds).OnComplete(std::move(onEnd));
    tweens.Move(hit, selectedPosition, GameplayConstants::SwapSeconds);
}

// Plays two legs: both pieces slide out, then both slide back. The return starts when the hit
// piece arrives, and currentlySwapping is released when the selected piece is home again.
void GameBoard::RunIllegalSwapAnimation(GameObject* selected, GameObject* hit) {
    currentlySwapping = true;
    SetDrawOrder(selected, 1);
    const Vec2 selectedPosition = selected->transform.Position();
    const Vec2 hitPosition = hit->transform.Position();
    Engine::Tweens& tweens = GetWorld().tweens;
    Engine::Handle<GameBoard> self(this);
    Engine::Handle<GameObject> selectedHandle(selected);
    Engine::Handle<GameObject> hitHandle(hit);
    tweens.Move(selected, hitPosition, GameplayConstants::IllegalSwapSeconds);
    tweens.Move(hit, selectedPosition, GameplayConstants::IllegalSwapSeconds).OnComplete([=] {
        GameBoard* board = self.Get();
        if (!board) return;
        Engine::Tweens& back = board->GetWorld().tweens;
        if (GameObject* h = hitHandle.Get()) back.Move(h, hitPosition, GameplayConstants::IllegalSwapSeconds);
        GameObject* s = selectedHandle.Get();
        // With the selected piece gone there is no return tween to carry the final callback, so
        // the flag is released here; otherwise it would stay set.
        if (!s) {
            board->currentlySwapping = false;
            return;
        }
        back.Move(s, selectedPosition, GameplayConstants::IllegalSwapSeconds).OnComplete([self, selectedHandle] {
            if (GameBoard* b = self.Get()) b->currentlySwapping = false;
            SetDrawOrder(selectedHandle.Get(), 0);
        });
    });
}

// The grid changes at once; the pieces' pictures catch up with the animation.
void GameBoard::SwapPieces(GameObject* selected, GameObject* hit) {
    const int selectedIndex = IndexOfTile(selected);
    const int hitIndex = IndexOfTile(hit);
    // If either piece is off the board nothing is changed, neither the cells nor the record of the
    // last swap.
    if (selectedIndex < 0 || hitIndex < 0) return;
    tiles[static_cast<std::size_t>(hitIndex)].Reset(selected);
    tiles[static_cast<std::size_t>(selectedIndex)].Reset(hit);
    // The indices were taken before the exchange, so each piece's new cell comes from the other's
    // index. If selected stood at (2,3) and hit at (3,3), selected is now recorded at (3,3).
    const BoardCell selectedCell = CellOf(hitIndex);
    const BoardCell hitCell = CellOf(selectedIndex);
    if (auto* piece = selected->GetComponent<Tile>()) {
        piece->x = selectedCell.x;
        piece->y = selectedCell.y;
    }
    if (auto* piece = hit->GetComponent<Tile>()) {
        piece->x = hitCell.x;
        piece->y = hitCell.y;
    }
    // MakeSpecialPiece uses this record to put the player's special piece in the cell where a
    // swapped candy came to rest.
    lastSelectedTile = selected;
    lastSelectedTileX = selectedCell.x;
    lastSelectedTileY = selectedCell.y;
    lastOtherSelectedTile = hit;
    lastOtherSelectedTileX = hitCell.x;
    lastOtherSelectedTileY = hitCell.y;
}

} // namespace Tavrel::Game::Common
