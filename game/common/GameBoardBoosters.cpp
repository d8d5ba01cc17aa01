#include <cstdlib>
#include <utility>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/common/Booster.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardEvents.h"
#include "game/common/IBoardScene.h"
#include "game/common/LevelTile.h"
#include "game/common/PlayerProfile.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;

namespace {

void FireTrigger(GameObject* tile, const char* trigger) {
    if (!tile || !tile->ActiveInHierarchy()) return;
    if (auto* animator = tile->GetComponent<Engine::Animator>()) animator->SetTrigger(trigger);
}

void SetDrawOrder(GameObject* tile, int order) {
    if (!tile) return;
    if (auto* picture = tile->GetComponent<Engine::Renderer>()) picture->sortingOrder = order;
}

} // namespace

bool GameBoard::CellHoldsElement(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= level.tiles.size()) return false;
    const LevelTile* record = level.tiles[static_cast<std::size_t>(index)].get();
    return record && record->elementType != ElementType::None;
}

bool GameBoard::CellHoldsIce(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= level.tiles.size()) return false;
    const LevelTile* record = level.tiles[static_cast<std::size_t>(index)].get();
    return record && record->elementType == ElementType::Ice;
}

void GameBoard::OnBoosterModeEnabled() {
    // A tapped piece is let go: the booster picks its own cells.
    if (tapSelected) {
        ClearTapSelection();
        selectedTile.Reset();
    }
    if (suggestedMatchRoutine) {
        StopCoroutine(suggestedMatchRoutine);
        suggestedMatchRoutine = {};
    }
    ClearSuggestedMatch();
}

// Leaving booster mode changes nothing on the board: the hint comes back only after the next
// settled move.
void GameBoard::OnBoosterModeDisabled() {}

void GameBoard::ConsumeBooster(const BoosterButtonRef& button) {
    Engine::World& world = GetWorld();
    if (!world.HasPreferences()) return;
    const int stock = PlayerProfile(world.Prefs()).AddBoosterStock(button.boosterType, -1);
    if (button.updateAmount) button.updateAmount(stock);
}

void GameBoard::HandleArmedBoosterInput(BoosterButtonRef button) {
    if (button.boosterType == BoosterType::Switch) {
        HandleSwitchBoosterInput(std::move(button));
    } else {
        HandleBoosterInput(std::move(button));
    }
}

void GameBoard::HandleBoosterInput(BoosterButtonRef button) {
    if (GetWorld().input.PointerPressedThisFrame()) StartCoroutine(GapForBoosterPowerUP(std::move(button)));
}

Engine::Routine GameBoard::GapForBoosterPowerUP(BoosterButtonRef button) {
    // Another booster is still going off.
    if (isBlock) co_return;
    GameObject* hit = PickTile(GetWorld().input.PointerPosition());
    if (!hit || hit->tag != "Tile") {
        // Beside the board: the player changed their mind, and it costs nothing.
        if (gameScene) gameScene->DisableBoosterMode();
        co_return;
    }
    // Pieces the booster cannot act on leave it armed for another touch. So does a piece that
    // is not in a cell (one on its way back to its pool).
    const int index = IndexOfTile(hit);
    if (index < 0 || hit->GetComponent<Unbreakable>() || hit->GetComponent<Collectable>()) co_return;
    if (button.boosterType == BoosterType::ColorBomb) {
        // The colour bomb needs a candy with nothing over or under it.
        if (hit->GetComponent<SpecialBlock>() || CellHoldsElement(index)) co_return;
    }
    std::unique_ptr<Booster> booster = Booster::Make(button.boosterType);
    if (!booster) co_return;

    isBlock = true;
    Engine::Handle<GameObject> piece(hit);
    booster->ShowExplosionFx(fxPool, hit);
    if (booster->Pause() > 0.0f) {
        co_await Engine::WaitForSeconds{booster->Pause()};
    } else {
        co_await Engine::NextFrame{};
    }
    GameObject* target = piece.Get();
    if (!target || IndexOfTile(target) < 0) {
        // Gone during the pause: nothing to act on, nothing spent.
        isBlock = false;
        if (gameScene) gameScene->DisableBoosterMode();
        co_return;
    }
    const std::vector<BoardCell> cells = booster->Resolve(*this, target);
    if (events) events->OnBooster(button.boosterType, cells);
    ConsumeBooster(button);
    StartCoroutine(ApplyGravityAsync(0.0f));
    if (gameScene) gameScene->DisableBoosterMode();
}

void GameBoard::HandleSwitchBoosterInput(BoosterButtonRef button) {
    // Two pieces are on their way: the switch is spent once they land.
    if (currentlySwapping) return;
    const Engine::Input& input = GetWorld().input;
    if (input.PointerPressedThisFrame()) {
        drag = true;
        GameObject* hit = PickTile(input.PointerPosition());
        if (!hit || hit->tag != "Tile") {
            if (gameScene) gameScene->DisableBoosterMode();
            return;
        }
        // Ice holds its piece and blocks never move: the touch selects nothing.
        const int index = IndexOfTile(hit);
        if (index >= 0 && !CellHoldsIce(index) && !hit->GetComponent<SpecialBlock>()) {
            selectedTile = hit;
            FireTrigger(hit, "Pressed");
            PlaySound(Core::Sounds::CandyMatch);
        }
    }
    if (input.PointerReleasedThisFrame()) {
        drag = false;
        FireTrigger(selectedTile.Get(), "Unpressed");
    }
    GameObject* selected = selectedTile.Get();
    if (!drag || !selected) return;

    GameObject* hit = PickTile(input.PointerPosition());
    if (!hit || hit == selected || hit->tag != "Tile") return;
    if (hit->GetComponent<SpecialBlock>()) return;
    FireTrigger(selected, "Unpressed");
    const int hitIndex = IndexOfTile(hit);
    const int selectedIndex = IndexOfTile(selected);
    if (hitIndex < 0 || selectedIndex < 0 || CellHoldsIce(hitIndex)) return;
    // Only the four orthogonal neighbours; the selection stays for another slide.
    const BoardCell from = CellOf(selectedIndex);
    const BoardCell to = CellOf(hitIndex);
    const int dx = std::abs(from.x - to.x);
    const int dy = std::abs(from.y - to.y);
    if (dx > 1 || dy > 1 || (dx == 1 && dy == 1)) return;

    // No match needed, never swapped back, no move spent, and two special pieces are only
    // exchanged, never set off as a combo.
    Engine::Handle<GameBoard> self(this);
    Engine::Handle<GameObject> selectedHandle(selected);
    RunSwapAnimation(selected, hit, [self, selectedHandle, button, from, to] {
        GameBoard* board = self.Get();
        if (!board) return;
        if (board->events) board->events->OnBooster(BoosterType::Switch, {from, to});
        board->EndSwitch(selectedHandle.Get(), button);
    });
    // A sparkle on both cells as the two change places.
    CreateSpawnParticles(selected->transform.Position());
    CreateSpawnParticles(hit->transform.Position());
    swapDirection = from.x == to.x ? SwapDirection::Vertical : SwapDirection::Horizontal;
    SwapPieces(selected, hit);
    if (const auto* candy = selected->GetComponent<Candy>()) lastSelectedCandyColor = candy->color;
    if (const auto* candy = hit->GetComponent<Candy>()) lastOtherSelectedCandyColor = candy->color;
    selectedTile.Reset();
    TakePossibleSwaps();
}

void GameBoard::EndSwitch(GameObject* selected, const BoosterButtonRef& button) {
    currentlySwapping = false;
    if (gameScene) gameScene->DisableBoosterMode();
    SetDrawOrder(selected, 0);
    // The exchanged pieces are the player's: a special candy they make goes where they landed.
    HandleMatches(true);
    ConsumeBooster(button);
}

} // namespace Tavrel::Game::Common
