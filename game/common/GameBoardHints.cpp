/*
 * Runs the hint shown after a pause and the reshuffle when no move is left. After the wait
 * HighlightRandomMatch tries a possible swap, then a colour bomb beside a candy, and otherwise
 * starts RegenerateLevel. The reshuffle starts the hint wait again, so the two take turns until a
 * move turns up. suggestedMatch holds the lit pieces until ClearSuggestedMatch puts them back to
 * rest.
 */
#include <algorithm>

#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/ColorBomb.h"
#include "game/common/GameBoard.h"
#include "game/common/GameplayConstants.h"
#include "game/common/IBoardEvents.h"
#include "game/common/IBoardScene.h"
#include "game/common/LevelTile.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;

namespace {

void Fire(GameObject* tile, const char* trigger) {
    if (!tile || !tile->ActiveInHierarchy()) return;
    if (auto* animator = tile->GetComponent<Engine::Animator>()) animator->SetTrigger(trigger);
}

} // namespace

// Pieces may have left the board since they were lit; Fire passes over those that are gone or
// inactive.
void GameBoard::ClearSuggestedMatch() {
    for (const auto& handle : suggestedMatch) Fire(handle.Get(), "Reset");
    suggestedMatch.clear();
}

Engine::Routine GameBoard::SuggestedMatchRoutine() { return HighlightRandomMatchAsync(); }

Engine::Routine GameBoard::HighlightRandomMatchAsync() {
    co_await Engine::WaitForSeconds{GameplayConstants::TimeBetweenRandomMatchSuggestions};
    HighlightRandomMatch();
}

void GameBoard::HighlightRandomMatch() {
    // Nothing is hinted, and nothing reshuffled, while a move is under way.
    if (!AcceptsInput()) return;
    ClearSuggestedMatch();

    // Pieces locked in ice and blocks cannot be moved by the player, so they make no hint.
    const auto movable = [this](const GameObject* tile) {
        if (!tile || tile->GetComponent<SpecialBlock>()) return false;
        const int index = IndexOfTile(tile);
        const BoardCell cell = CellOf(index);
        const LevelTile* record = index >= 0 ? level.TileAt(cell.x, cell.y) : nullptr;
        return !(record && record->elementType == ElementType::Ice);
    };
    std::vector<Swap> swaps;
    for (const Swap& swap : possibleSwaps) {
        // Both pieces must be free: a swap with one side in ice is no move for the player.
        if (movable(swap.tileA.Get()) && movable(swap.tileB.Get())) swaps.push_back(swap);
    }

    if (!swaps.empty()) {
        // Which hint shows changes nothing of the game.
        const int pick = GetWorld().cosmeticRandom.Range(0, static_cast<int>(swaps.size()));
        GameObject* a = swaps[static_cast<std::size_t>(pick)].tileA.Get();
        GameObject* b = swaps[static_cast<std::size_t>(pick)].tileB.Get();
        const int indexA = IndexOfTile(a);
        const int indexB = IndexOfTile(b);
        if (a && b && indexA >= 0 && indexB >= 0) {
            const auto [ax, ay] = CellOf(indexA);
            const auto [bx, by] = CellOf(indexB);
            // The swap is made on the board for a moment, because HasMatch and GetTilesToHighlight
            // read the cells. Nothing is drawn or waited for until it is undone below.
            SetTile(b, ax, ay);
            SetTile(a, bx, by);
            std::vector<GameObject*> lit;
            // Piece a now stands on b's cell, so that cell is tested with a. If both ends make a
            // line, only this one is lit.
            if (HasMatch(bx, by)) {
                lit = GetTilesToHighlight(a, bx, by);
            } else if (HasMatch(ax, ay)) {
                lit = GetTilesToHighlight(b, ax, ay);
            }
            for (GameObject* tile : lit) {
                suggestedMatch.emplace_back(tile);
                Fire(tile, "SuggestedMatch");
            }
            // Must run whether or not a line was found, or the hint itself would have made the
            // move.
            SetTile(a, ax, ay);
            SetTile(b, bx, by);
        }
        // A free swap is proof of a move, so the board is not reshuffled even if nothing was lit.
        return;
    }

    // No line to make: a colour bomb next to any candy is still a move.
    for (int x = 0; x < level.width; ++x) {
        for (int y = 0; y < level.height; ++y) {
            GameObject* bomb = GetTile(x, y);
            if (!bomb || !bomb->GetComponent<ColorBomb>()) continue;
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : neighbours) {
                GameObject* candy = GetTile(n[0], n[1]);
                if (!candy || !candy->GetComponent<Candy>()) continue;
                suggestedMatch.emplace_back(bomb);
                suggestedMatch.emplace_back(candy);
                Fire(bomb, "SuggestedMatch");
                Fire(candy, "SuggestedMatch");
                // The first pair found is shown; this hint is not picked at random.
                return;
            }
        }
    }

    // No move at all: tell the player and reshuffle.
    if (gameScene) gameScene->OpenRegenerateNotice();
    regenerateRoutine = StartCoroutine(RegenerateLevel());
}

// Lists the moved piece first, then its neighbours of the same colour outwards on both sides. With
// the piece at x = 3 and its colour at 1, 2 and 4, the order is 3, 2, 1, 4. A piece that is not a
// candy is returned alone.
std::vector<GameObject*> GameBoard::GetTilesToHighlight(GameObject* tile, int x, int y) const {
    std::vector<GameObject*> result{tile};
    const Candy* candy = tile ? tile->GetComponent<Candy>() : nullptr;
    if (!candy) return result;
    const auto walk = [&](int dx, int dy) {
        for (int cx = x + dx, cy = y + dy;; cx += dx, cy += dy) {
            GameObject* other = GetTile(cx, cy);
            const Candy* same = other ? other->GetComponent<Candy>() : nullptr;
            if (!same || same->color != candy->color) break;
            result.push_back(other);
        }
    };
    // Where a row and a column both match, only the row is lit.
    if (HasHorizontalMatch(x, y)) {
        walk(-1, 0);
        walk(1, 0);
    } else if (HasVerticalMatch(x, y)) {
        walk(0, -1);
        walk(0, 1);
    }
    return result;
}

// The handle is not cleared when the routine ends, so the scheduler is asked whether it still
// runs.
bool GameBoard::WaitsToReshuffle() const {
    return regenerateRoutine && GetWorld().scheduler.IsRunning(regenerateRoutine);
}

// Replaces the plain candies only: special candies, colour bombs, blocks and fruit stay.
// Chance decides whether the new board has a move; if not, the next hint reshuffles again.
Engine::Routine GameBoard::RegenerateLevel() {
    co_await Engine::WaitForSeconds{GameplayConstants::ReshuffleDelay};
    for (int x = 0; x < level.width; ++x) {
        for (int y = 0; y < level.height; ++y) {
            GameObject* old = GetTile(x, y);
            if (!old || !IsNormalCandy(old)) continue;
            // The new candy is made before the old one goes back, so the old one cannot be its own
            // replacement, and it stays in place if none can be made.
            GameObject* fresh = CreateTile(x, y, false);
            if (!fresh) continue;
            fresh->transform.SetPosition(old->transform.Position());
            fresh->SetActive(true);
            ReturnToPool(old);
            SetTile(fresh, x, y);
        }
    }
    // The earlier swaps point at candies that have just been replaced, so they are worked out
    // again before the next hint reads them.
    TakePossibleSwaps();
    if (events) events->OnReshuffle();
    suggestedMatchRoutine = StartCoroutine(HighlightRandomMatchAsync());
}

} // namespace Tavrel::Game::Common
