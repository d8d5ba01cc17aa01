/*
 * Builds the board from a level file and answers questions about its cells. LoadLevel reads the
 * configuration and calls ResetLevelData, which reads the level, drops the old board's state,
 * returns its objects to their pools, creates the pieces and has LayOutCells place them. The
 * pieces, positions, honey, ice and syrup lie in parallel lists, all indexed by x + y * width, so
 * they must be filled in the same row order. Pieces and layers are borrowed from pools through
 * TakePiece and TakeElement and go back through ReturnToPool or ResetPools.
 */
#include "game/common/GameBoard.h"

#include <algorithm>
#include <cassert>

#include "core/FileUtils.h"
#include "core/JsonReader.h"
#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "core/SoundManager.h"
#include "game/common/LevelValidator.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/common/BoardVocabulary.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/FxPool.h"
#include "game/common/IBoardDisplay.h"
#include "game/common/IBoardEvents.h"
#include "game/common/IBoardScene.h"
#include "game/common/LevelTile.h"
#include "game/common/SpecialBlock.h"
#include "game/common/Tile.h"
#include "game/common/TilePool.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;
using Engine::Vec2;

GameBoard::GameBoard()
    : horizontalMatchDetector(std::make_unique<HorizontalMatchDetector>()),
      verticalMatchDetector(std::make_unique<VerticalMatchDetector>()),
      tShapedMatchDetector(std::make_unique<TshapedMatchDetector>()),
      lShapedMatchDetector(std::make_unique<LshapedMatchDetector>()) {}

GameBoard::~GameBoard() = default;

// OnDestroy removes the same list again, so gameSounds should stay unchanged between the two
// calls.
void GameBoard::Start() {
    if (gameSounds.empty()) return;
    if (auto* sounds = Core::SoundManager::Instance()) sounds->AddSounds(gameSounds);
}

void GameBoard::OnDestroy() {
    if (gameSounds.empty()) return;
    if (auto* sounds = Core::SoundManager::Instance()) sounds->RemoveSounds(gameSounds);
}

// The configuration is replaced before the level is read, so a level that fails to load leaves the
// old board with the new configuration.
void GameBoard::LoadLevel() {
    Core::JsonReader reader;
    gameConfig = Core::FileUtils::LoadJsonFile<GameConfiguration>(reader, GetWorld().resources,
                                                                  kGameConfigurationResource);
    ResetLevelData();
}

// The scene's choice wins; the board's own number counts only when there is no scene.
int GameBoard::SelectedLevelNumber() const { return gameScene ? gameScene->SelectedLevel() : selectedLevel; }

void GameBoard::ResetLevelData() {
    // 1. Nothing changes when the level cannot be read: the error leaves before step 2.
    {
        Core::JsonReader reader;
        const std::string path = LevelResourcePath(SelectedLevelNumber());
        Level loaded = Core::FileUtils::LoadJsonFile<Level>(reader, GetWorld().resources, path);
        if (refuseLevelsThatCannotEnd) CheckLevelCanEnd(loaded, path);
        level = std::move(loaded);
    }
    // 2.
    if (gameScene) gameScene->SetBg(level.id);
    if (boosterBar) boosterBar->SetData(level);
    // 3.
    if (suggestedMatchRoutine) {
        StopCoroutine(suggestedMatchRoutine);
        suggestedMatchRoutine = {};
    }
    // A reshuffle of the old board must not land on the new one.
    if (regenerateRoutine) {
        StopCoroutine(regenerateRoutine);
        regenerateRoutine = {};
    }
    ClearSuggestedMatch();
    // 4.
    tiles.clear();
    honeys.clear();
    ices.clear();
    syrups1.clear();
    syrups2.clear();
    // 5. Fruit still to appear: what the goals ask for, less what the level places itself.
    eligibleCollectables.clear();
    for (const auto& goal : level.goals) {
        if (const auto* collect = dynamic_cast<const CollectCollectableGoal*>(goal.get())) {
            // One entry per fruit: a goal of 3 cherries adds Cherry three times, and if the level
            // places one cherry itself, step 10 strikes one entry and two remain to fall.
            for (int i = 0; i < collect->amount; ++i) eligibleCollectables.push_back(collect->collectableType);
        }
    }
    // 6.
    currentlyAwarding = false;
    fallsPending = 0;
    passesPending = 0;
    // Counted up and not reset, so a number noted on the previous board does not match the new
    // one.
    ++fallGeneration;
    currentLimit = level.limit;
    consecutiveCascades = 0;
    chainPasses = 0;
    explodedChocolate = false;
    // 7.
    gameState.Reset();
    if (gameUi) {
        gameUi->SetLimitType(level.limitType);
        UpdateLimitText();
        gameUi->SetGoals(level.goals, true);
        gameUi->InitializeProgressBar(level.score1, level.score2, level.score3);
    }
    UpdateScore(0);
    // 8. Everything of the previous board goes back to its pool.
    ResetPools();
    // 9.
    tilePositions.clear();
    // The memo compares only the cell count and cell size. A 6 by 4 board followed by a 4 by 6 one
    // has 24 cells both times and would keep the old bounds without this reset.
    cellBoundsMemo.reset();
    possibleSwaps.clear();
    // 10. Pieces, row by row; a piece drawn at random looks only at the cells built so far.
    const int width = level.width;
    const int height = level.height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const LevelTile* record = level.TileAt(x, y);
            GameObject* tile = CreateTileFromLevel(record, x, y);
            if (tile) {
                if (const auto* picture = tile->GetComponent<Engine::Renderer>()) {
                    // A piece with a picture overwrites the cell size, so the last such piece
                    // decides the spacing. LayOutCells needs it, which is why pieces are created
                    // first and positioned afterwards.
                    const Vec2 size = picture->WorldBounds().Size();
                    tileW = size.x;
                    tileH = size.y;
                }
                if (const auto* fruit = tile->GetComponent<Collectable>()) {
                    auto it = std::find(eligibleCollectables.begin(), eligibleCollectables.end(), fruit->type);
                    // Erases a single entry, since the same type can be wanted several times.
                    if (it != eligibleCollectables.end()) eligibleCollectables.erase(it);
                }
            }
            // Cells without a piece are stored too, as null; skipping them would shift the index
            // of the cells that follow.
            tiles.emplace_back(tile);
        }
    }
    // 11 to 13.
    LayOutCells();
    // 14.
    TakePossibleSwaps();
    // Comes last, so that a listener finds the pieces and their positions in place.
    if (events) events->OnLevelLoaded(*this);
}

// Expects tiles to be full and the position and layer lists to be empty, because it appends one
// entry per cell to each of them.
void GameBoard::LayOutCells() {
    const int width = level.width;
    const int height = level.height;
    // Half the distance between the first and last cell centres, which centres the board on x = 0.
    // With 9 columns of width 1, cx is 4 and the columns run from -4 to 4; boardCenter shifts the
    // rows only.
    const float cx = tileW * static_cast<float>(width - 1) * 0.5f;
    const float cy = tileH * static_cast<float>(height - 1) * 0.5f;
    const float centerY = boardCenter ? boardCenter->Position().y : 0.0f;
    // The cells' shades are only ever seen: a world nobody sees (the playtest's games) has none.
    const bool shaded = tilePool && !GetWorld().Headless();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Row 0 is the top row, as y is subtracted: 3 rows of height 1 around a centre of 0
            // stand at 1, 0 and -1.
            const Vec2 position{static_cast<float>(x) * tileW - cx, cy - static_cast<float>(y) * tileH + centerY};
            const std::size_t index = static_cast<std::size_t>(x + y * width);
            if (GameObject* tile = tiles[index].Get()) tile->transform.SetPosition(position);
            tilePositions.push_back(position);
            // Holes get no background; a missing record is an empty playable cell.
            const LevelTile* record = level.TileAt(x, y);
            if (shaded && !dynamic_cast<const HoleTile*>(record)) {
                // A chequered pattern: (0,0) is dark, (1,0) and (0,1) are light, (1,1) is dark
                // again.
                Core::ObjectPool* shade = (x + y) % 2 == 0 ? tilePool->darkBgTilePool : tilePool->lightBgTilePool;
                if (shade) {
                    if (GameObject* bg = shade->GetObject()) bg->transform.SetPosition(position);
                }
            }
        }
    }
    // Honey and syrup lie under the piece, ice over it.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t index = static_cast<std::size_t>(x + y * width);
            const LevelTile* record = level.TileAt(x, y);
            const ElementType element = record ? record->elementType : ElementType::None;
            const Vec2 position = tilePositions[index];
            GameObject* honey = nullptr;
            GameObject* ice = nullptr;
            GameObject* syrup1 = nullptr;
            GameObject* syrup2 = nullptr;
            if (tilePool) {
                switch (element) {
                case ElementType::Honey: honey = TakeElement(tilePool->honeyPool, position, -1); break;
                case ElementType::Ice: ice = TakeElement(tilePool->icePool, position, 1); break;
                case ElementType::Syrup1: syrup1 = TakeElement(tilePool->syrup1Pool, position, -1); break;
                case ElementType::Syrup2: syrup2 = TakeElement(tilePool->syrup2Pool, position, -1); break;
                case ElementType::None: break;
                }
            }
            // All four lists get an entry for the cell, null where the layer is absent, so a
            // cell's index holds for each of them.
            honeys.emplace_back(honey);
            ices.emplace_back(ice);
            syrups1.emplace_back(syrup1);
            syrups2.emplace_back(syrup2);
        }
    }
}

void GameBoard::ResetPools() {
    if (tilePool) {
        // Goes by the pools found beneath tilePool, not by its fields: a pool placed elsewhere in
        // the scene would not be reset here.
        for (auto* pool : tilePool->gameObject->GetComponentsInChildren<Core::ObjectPool>(true)) pool->Reset();
    }
    if (fxPool) {
        for (auto* pool : fxPool->gameObject->GetComponentsInChildren<Core::ObjectPool>(true)) pool->Reset();
    }
}

// Takes a piece from the pool and notes its board and cell on it. A pooled piece may still carry
// the cell of its last use, and IndexOfTile looks at that note first. Placing the piece in the
// world and in tiles is left to the caller; null means there was no pool or no object.
GameObject* GameBoard::TakePiece(Core::ObjectPool* pool, int x, int y) {
    if (!pool) return nullptr;
    GameObject* piece = pool->GetObject();
    if (!piece) return nullptr;
    if (auto* tile = piece->GetComponent<Tile>()) {
        tile->board = this;
        tile->x = x;
        tile->y = y;
    }
    return piece;
}

// Unlike a piece, a layer gets no cell noted on it; its index in the layer list tells where it
// lies.
GameObject* GameBoard::TakeElement(Core::ObjectPool* pool, Vec2 position, int sortingOrder) {
    if (!pool) return nullptr;
    GameObject* element = pool->GetObject();
    if (!element) return nullptr;
    element->transform.SetPosition(position);
    if (auto* picture = element->GetComponent<Engine::Renderer>()) picture->sortingOrder = sortingOrder;
    return element;
}

// Turns a level record into a piece by testing its concrete type. Null is a normal result and
// leaves the cell empty.
GameObject* GameBoard::CreateTileFromLevel(const LevelTile* levelTile, int x, int y) {
    if (!levelTile || !tilePool) return nullptr;
    if (const auto* candy = dynamic_cast<const CandyTile*>(levelTile)) {
        const auto color = ColorOfCandyType(candy->type);
        // The record leaves the colour open, so the board draws one. Passing false for runtime
        // keeps fruit out of the starting layout.
        if (!color) return CreateTile(x, y, false);
        return TakePiece(tilePool->GetCandyPool(*color), x, y);
    }
    if (const auto* special = dynamic_cast<const SpecialCandyTile*>(levelTile)) {
        const SpecialCandyDescription d = DescribeSpecialCandy(special->type);
        switch (d.kind) {
        case SpecialCandyKind::Striped: return TakePiece(tilePool->GetStripedCandyPool(d.direction, d.color), x, y);
        case SpecialCandyKind::Wrapped: return TakePiece(tilePool->GetWrappedCandyPool(d.color), x, y);
        case SpecialCandyKind::ColorBomb: return TakePiece(tilePool->colorBombCandyPool, x, y);
        }
        // Reached only by a kind outside the three cases above.
        return nullptr;
    }
    if (const auto* block = dynamic_cast<const SpecialBlockTile*>(levelTile)) {
        return TakePiece(tilePool->GetSpecialBlockPool(block->type), x, y);
    }
    if (const auto* fruit = dynamic_cast<const CollectableTile*>(levelTile)) {
        return TakePiece(tilePool->GetCollectablePool(fruit->type), x, y);
    }
    return nullptr; // holes and empty cells
}

// Draws a piece for a cell: a fruit at times, if `runtime` is set, otherwise a candy in a colour
// that does not extend an equal pair beside the cell. It does not put the piece into tiles.
GameObject* GameBoard::CreateTile(int x, int y, bool runtime) {
    if (!tilePool) return nullptr;
    // A copy, because colours are struck from it below while the level's own list must stay whole.
    std::vector<CandyColor> candidates = level.availableColors;
    // Two equal candies in a row next to the cell would make a line of three with it.
    const int directions[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}}; // left, right, below, above
    for (const auto& d : directions) {
        const GameObject* near = GetTile(x + d[0], y + d[1]);
        const GameObject* far = GetTile(x + 2 * d[0], y + 2 * d[1]);
        const Candy* a = near ? near->GetComponent<Candy>() : nullptr;
        const Candy* b = far ? far->GetComponent<Candy>() : nullptr;
        // With blue candies at x - 1 and x - 2, Blue leaves the candidates. Pieces without a Candy
        // component never exclude a colour.
        if (a && b && a->color == b->color) {
            auto it = std::find(candidates.begin(), candidates.end(), a->color);
            // The colour may be gone already, when two sides rule out the same one, or may not
            // belong to the level.
            if (it != candidates.end()) candidates.erase(it);
        }
    }
    Engine::Random& random = GetWorld().random;
    if (runtime && !eligibleCollectables.empty()) {
        // Fruit gets likelier in the second half of the limit.
        const int range = currentLimit > level.limit / 2 ? 20 : 10;
        // With a limit of 30, the range is 20 while more than 15 is left and 10 from then on. A
        // collectableChance of 3 accepts draws 0 to 3, so four values out of 20 at first and four
        // out of 10 later. A chance of 0 still accepts a draw of 0.
        const int draw = random.Range(0, range);
        if (draw <= level.collectableChance) {
            const int index = random.Range(0, static_cast<int>(eligibleCollectables.size()));
            const CollectableType type = eligibleCollectables[static_cast<std::size_t>(index)];
            // Striking the entry keeps the total of fruit within what the goals ask for; once the
            // list is empty, no more are drawn.
            eligibleCollectables.erase(eligibleCollectables.begin() + index);
            return TakePiece(tilePool->GetCollectablePool(type), x, y);
        }
    }
    // Every colour excluded: a line of three cannot be avoided, so any level colour will do.
    if (candidates.empty()) candidates = level.availableColors;
    // Only a level that lists no colours at all gets here.
    if (candidates.empty()) return TakePiece(tilePool->GetCandyPool(CandyColor::Blue), x, y);
    return TakePiece(tilePool->GetCandyPool(Common::GetRandomCandyColor(candidates, random)), x, y);
}

// Changes the grid only: the piece's own x and y stay as they were, and the piece that stood there
// is not returned to its pool. Coordinates off the board are ignored.
void GameBoard::SetTile(GameObject* tile, int x, int y) {
    if (x < 0 || y < 0 || x >= level.width || y >= level.height) return;
    const auto index = static_cast<std::size_t>(IndexOf(x, y));
    // While a level is being built, tiles is shorter than width * height, so a cell on the board
    // may not have a slot yet.
    if (index >= tiles.size()) return;
    tiles[index].Reset(tile);
}

// Falls back to 1 for a side not yet measured, so that callers do not get a size of zero.
Vec2 GameBoard::CellSize() const { return {tileW > 0 ? tileW : 1.0f, tileH > 0 ? tileH : 1.0f}; }

// The rectangle around all cells, holes included, reaching half a cell beyond the outermost
// centres: centres from -4 to 4 with cells 1 wide give -4.5 to 4.5. Empty until the cells have
// been laid out.
std::optional<Engine::Rect> GameBoard::CellBounds() const {
    if (tilePositions.empty()) return std::nullopt;
    const Vec2 size = CellSize();
    // Recomputes when the cell count or size differs. Code that moves positions without changing
    // either must reset the memo itself.
    if (cellBoundsMemo && cellBoundsCells == tilePositions.size() && cellBoundsSize.x == size.x &&
        cellBoundsSize.y == size.y) {
        return cellBoundsMemo;
    }
    Vec2 lo = tilePositions.front(), hi = lo;
    for (Vec2 p : tilePositions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vec2 half = size * 0.5f;
    cellBoundsMemo = Engine::Rect{lo - half, hi + half};
    cellBoundsCells = tilePositions.size();
    cellBoundsSize = size;
    return cellBoundsMemo;
}

// Gives the index into tiles, or -1 for null and for a piece that is not on the grid.
int GameBoard::IndexOfTile(const GameObject* tile) const {
    if (!tile) return -1;
    // A piece stands once on the grid, and mostly in the cell it notes itself: look there
    // before walking the whole grid.
    if (const Tile* piece = tile->GetComponent<Tile>();
        piece && piece->x >= 0 && piece->y >= 0 && piece->x < level.width && piece->y < level.height) {
        const auto index = static_cast<std::size_t>(IndexOf(piece->x, piece->y));
        // The noted cell is only a hint, as SetTile does not update it, so the grid has to confirm
        // it.
        if (index < tiles.size() && tiles[index].Get() == tile) {
            // In builds with asserts, checks that no earlier cell holds the same piece; the
            // shortcut and the walk below would otherwise give different answers.
            assert(std::find(tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(index), tile) ==
                       tiles.begin() + static_cast<std::ptrdiff_t>(index) &&
                   "a piece stands in one cell");
            return static_cast<int>(index);
        }
    }
    // For pieces whose note is out of date and for objects without a Tile component.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].Get() == tile) return static_cast<int>(i);
    }
    return -1;
}

void GameBoard::CreateSpawnParticles(Vec2 position) {
    // The particles are only for show, so a world that is not presented takes nothing from the
    // pool.
    if (!fxPool || !fxPool->spawnParticles || !GetWorld().Presented()) return;
    GameObject* fx = fxPool->spawnParticles->GetObject();
    if (!fx) return;
    fx->transform.SetPosition(position);
    for (auto* particles : fx->GetComponentsInChildren<Engine::ParticleSystem>(false)) particles->Play();
}

bool GameBoard::IsNormalCandy(const GameObject* tile) const { return Common::IsNormalCandy(DescribeTile(tile)); }

bool GameBoard::IsSpecialCandy(const GameObject* tile) const { return Common::IsSpecialCandy(DescribeTile(tile)); }

// Draws from all the level's colours, without the check for lines that CreateTile makes.
CandyColor GameBoard::GetRandomCandyColor() {
    return Common::GetRandomCandyColor(level.availableColors, GetWorld().random);
}

void GameBoard::PlaySound(Core::Sound sound) const {
    const std::string name(sound.Name());
    // Listeners hear of the sound at once, even if it is delayed or there is no sound manager.
    if (events) events->OnSound(name);
    // A sound of an explosion held back for its beat plays on that beat.
    if (auto* sounds = Core::SoundManager::Instance()) sounds->PlaySoundAfter(name, fxDelay);
}

// Does not touch the grid lists: the caller has to clear the cell, or the grid goes on pointing at
// an object that the pool may hand out again.
void GameBoard::ReturnToPool(GameObject* object) const {
    if (!object) return;
    if (auto* pooled = object->GetComponent<Core::PooledObject>()) {
        pooled->ReturnToPool();
    } else {
        object->SetActive(false); // not from a pool: at least off the board
    }
}

} // namespace Tavrel::Game::Common
