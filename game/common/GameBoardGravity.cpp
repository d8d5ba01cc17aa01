#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/GameplayConstants.h"
#include "game/common/IBoardEvents.h"
#include "game/common/LevelTile.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;
using Engine::Vec2;

namespace {

void FireFalling(GameObject* tile) {
    if (!tile || !tile->ActiveInHierarchy()) return;
    if (auto* animator = tile->GetComponent<Engine::Animator>()) animator->SetTrigger("Falling");
}

} // namespace

void GameBoard::ApplyGravity() { StartCoroutine(ApplyGravityAsync(0.0f)); }

Engine::Routine GameBoard::ApplyGravityAsync(float delay) {
    if (events) events->OnGravity(delay);
    ClearSuggestedMatch();
    if (suggestedMatchRoutine) {
        StopCoroutine(suggestedMatchRoutine);
        suggestedMatchRoutine = {};
    }
    inputLocked = true;
    ++fallsPending;
    const int generation = fallGeneration;
    co_await Engine::WaitForSeconds{delay};
    ApplyGravityInternal();
    TakePossibleSwaps();
    co_await Engine::WaitForSeconds{GameplayConstants::SettleSeconds};
    if (generation != fallGeneration) co_return;  // the board was rebuilt meanwhile
    const bool matched = HandleMatches(false);
    // Fruit that reached the bottom leaves, and what stood above it falls again; when a pass
    // is about to clear matches, its own fall takes the fruit's gap along, so the move stays
    // one chain of falls.
    const bool collected = CheckCollectables();
    if (collected && !matched) StartCoroutine(ApplyGravityAsync(0.0f));
    --fallsPending;
    // The turn ends once, after the last fall of the move: the pass just started is then the
    // only thing left to come.
    if (!matched && !ChainGoesOn(1)) EndOfTurn();
}

void GameBoard::EndOfTurn() {
    if (events) events->OnEndOfTurn();
    if (suggestedMatchRoutine) {
        StopCoroutine(suggestedMatchRoutine);
        suggestedMatchRoutine = {};
    }
    ExpandChocolate();
    inputLocked = false;
    explodedChocolate = false;
    suggestedMatchRoutine = StartCoroutine(HighlightRandomMatchAsync());
}

void GameBoard::ApplyGravityInternal() {
    const int width = level.width;
    const int height = level.height;
    if (tiles.size() < static_cast<std::size_t>(width * height) ||
        tilePositions.size() < static_cast<std::size_t>(width * height)) {
        return;
    }
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(x + y * width); };
    // What each cell holds, looked up once: the walks below read it many times.
    enum class Cell : unsigned char { Empty, Movable, Block, Hole };
    const auto cellCount = static_cast<std::size_t>(width * height);
    std::vector<Cell> cells(cellCount, Cell::Empty);
    for (std::size_t i = 0; i < cellCount; ++i) {
        const LevelTile* record = i < level.tiles.size() ? level.tiles[i].get() : nullptr;
        if (record && record->IsHole()) {
            cells[i] = Cell::Hole;
        } else if (const GameObject* tile = tiles[i].Get()) {
            cells[i] = tile->GetComponent<SpecialBlock>() ? Cell::Block : Cell::Movable;
        }
    }
    Engine::Tweens& tweens = GetWorld().tweens;
    Engine::Handle<GameBoard> self(this);
    // The landing sound plays once for the whole fall, however many pieces land.
    auto soundPlayed = std::make_shared<bool>(false);

    // Falling: bottom-up, so each column settles as a stack on its nearest block or the
    // bottom; holes are passed over, nothing moves sideways. A piece drops to the lowest
    // empty cell between it and the next block below: the walk up a column keeps those
    // empty cells lowest first, and the cell a piece leaves becomes the highest of them.
    std::vector<int> empty(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        std::size_t lowest = 0;
        std::size_t count = 0;
        for (int y = height - 1; y >= 0; --y) {
            const Cell cell = cells[at(x, y)];
            if (cell == Cell::Block) {
                lowest = count = 0;
                continue;
            }
            if (cell == Cell::Empty) empty[count++] = y;
            if (cell != Cell::Movable || lowest == count) continue;
            const int target = empty[lowest++];
            empty[count++] = y;
            const int numTilesToFall = target - y;
            GameObject* piece = tiles[at(x, y)].Get();
            tiles[at(x, target)].Reset(piece);
            tiles[at(x, y)].Reset();
            cells[at(x, target)] = Cell::Movable;
            cells[at(x, y)] = Cell::Empty;
            Engine::Handle<GameObject> handle(piece);
            tweens.Move(piece, tilePositions[at(x, target)], GameplayConstants::FallSeconds)
                .SetEase(Engine::Ease::InQuad)
                .OnComplete([self, handle, numTilesToFall, soundPlayed] {
                    GameObject* fallen = handle.Get();
                    if (!fallen) return;
                    if (auto* tile = fallen->GetComponent<Tile>()) tile->y += numTilesToFall;
                    FireFalling(fallen);
                    if (*soundPlayed) return;
                    *soundPlayed = true;
                    if (const GameBoard* board = self.Get()) board->PlaySound(Core::Sounds::CandyFalling);
                });
        }
    }

    // Refill: new pieces start as far above the top row as there are cells to fill, so the
    // whole column's new pieces fall the same distance and land together. Cells under a
    // block wait until the block is gone.
    for (int x = 0; x < width; ++x) {
        int n = 0;
        for (int y = 0; y < height && cells[at(x, y)] != Cell::Block; ++y) {
            if (cells[at(x, y)] == Cell::Empty) ++n;
        }
        if (n == 0) continue;
        const Vec2 top = tilePositions[at(x, 0)];
        for (int y = 0; y < height && n > 0 && cells[at(x, y)] != Cell::Block; ++y) {
            if (cells[at(x, y)] != Cell::Empty) continue;
            GameObject* piece = CreateTile(x, y, true);
            if (!piece) continue;
            piece->transform.SetPosition({top.x, top.y + static_cast<float>(n) * tileH});
            Engine::Handle<GameObject> handle(piece);
            tweens.Move(piece, tilePositions[at(x, y)], GameplayConstants::FallSeconds)
                .SetEase(Engine::Ease::InQuad)
                .OnComplete([handle] { FireFalling(handle.Get()); });
            --n;
            tiles[at(x, y)].Reset(piece);
        }
    }
}

void GameBoard::ExplodeGeneratedTiles(std::vector<GameObject*> genTiles) {
    StartCoroutine(ExplodeGeneratedTilesRoutine({genTiles.begin(), genTiles.end()}));
}

// The pieces still to go off belong to the move: until their fall has started, the move's
// chain goes on.
Engine::Routine GameBoard::ExplodeGeneratedTilesRoutine(std::vector<Engine::Handle<GameObject>> genTiles) {
    ++fallsPending;
    const int generation = fallGeneration;
    co_await Engine::WaitForSeconds{GameplayConstants::GeneratedTilesSeconds};
    if (generation != fallGeneration) co_return;
    {
        const GoalsBatch goals(*this);
        for (const auto& tile : genTiles) ExplodeTile(tile.Get());
    }
    StartCoroutine(ApplyGravityAsync(GameplayConstants::GeneratedTilesFallDelay));
    --fallsPending;
}

} // namespace Tavrel::Game::Common
