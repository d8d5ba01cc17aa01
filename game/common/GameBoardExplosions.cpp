/*
 * Takes pieces off the board and settles what follows: points, goals, element layers, neighbouring
 * blocks and fruit that has reached the bottom. An explosion runs in two passes: the chain is
 * gathered into a list from the pieces' own areas, then ExplodeTile walks the list, updates the
 * state and hands the pieces back to the pool. On a watched board each entry also has a beat,
 * which becomes fxDelay and staggers effects while the state changes at once. Combos come in piece
 * by piece through ExplodeTileNonRecursive; fruit is checked separately, after a fall.
 */
#include <algorithm>
#include <cmath>

#include "core/ObjectPool.h"
#include "core/Saturating.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/common/Collectable.h"
#include "game/common/FxLook.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardDisplay.h"
#include "game/common/IBoardEvents.h"
#include "game/common/IBoardScene.h"
#include "game/common/SpecialBlock.h"
#include "game/common/TilePool.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;

// Adds to the running total, then shows and reports that total, not the points just added.
void GameBoard::UpdateScore(int score) {
    gameState.AddScore(score);
    if (gameUi) {
        gameUi->SetScore(gameState.score);
        gameUi->SetProgressBar(gameState.score);
    }
    if (events) events->OnScoreChanged(gameState.score);
}

// Inside a GoalsBatch this only notes that the goals changed, so a run of explosions redraws them
// once.
void GameBoard::RefreshGoals() {
    if (goalsBatchDepth > 0) {
        goalsChanged = true;
        return;
    }
    if (gameUi) gameUi->UpdateGoals(gameState);
}

// Batches can nest: only the outermost one, which brings the depth back to 0, redraws. The depth
// has to drop first, or RefreshGoals would just set the flag again.
GameBoard::GoalsBatch::~GoalsBatch() {
    if (--board.goalsBatchDepth > 0 || !board.goalsChanged) return;
    board.goalsChanged = false;
    board.RefreshGoals();
}

// Every piece's area is asked for once; a chained piece is listed twice (before and after
// its own area), and only the first listing finds it still on the board.
void GameBoard::ExplodeTileRecursive(GameObject* tile, std::vector<GameObject*>& explodedTiles, std::vector<int>* beats) {
    if (!tile) return;
    Tile* piece = tile->GetComponent<Tile>();
    if (!piece) return;
    // Nothing is taken off the board during the gathering; removal waits for ExplodeTile's second
    // pass.
    const std::vector<GameObject*> area = piece->Explode();
    int beat = 0;
    if (beats) {
        // A piece goes off on the beat of whoever took it (the first: at once), unless it
        // takes others with it: then it has a beat of its own, and so does all it takes.
        const bool taken = !explodedTiles.empty() && explodedTiles.back() == tile;
        if (taken && !beats->empty()) beat = beats->back();
        const bool special = std::any_of(area.begin(), area.end(), [tile](const GameObject* o) { return o && o != tile; });
        if (special) beat = NextSpecialBeat();
        if (taken && !beats->empty()) beats->back() = beat;
        beats->push_back(beat);
    }
    // With a piece A taking plain B and C, the list becomes A, B, B, C, C. Each push here has its
    // twin in beats, so both lists keep the same length.
    explodedTiles.push_back(tile);
    for (GameObject* other : area) {
        if (!other) continue;
        // This also ends the recursion when two pieces lie in each other's areas.
        if (std::find(explodedTiles.begin(), explodedTiles.end(), other) != explodedTiles.end()) continue;
        const Tile* otherPiece = other->GetComponent<Tile>();
        // Indestructible pieces neither join the list nor pass the chain on. The piece the chain
        // starts from is not tested.
        if (!otherPiece || !otherPiece->destructable) continue;
        explodedTiles.push_back(other);
        if (beats) beats->push_back(beat);
        ExplodeTileRecursive(other, explodedTiles, beats);
    }
}

// Turns a beat into seconds along a curve that flattens out: early beats are nearly
// kSpecialBeatSeconds apart, later ones crowd together, and the total stays within
// kSpecialShowSeconds however long the chain. If a beat were a tenth of the show, beat 1 would
// start about 0.095 of the way in and beat 10 about 0.63.
float GameBoard::SpecialBeatDelay(int beat) {
    if (beat <= 0) return 0.0f;
    return kSpecialShowSeconds * (1.0f - std::exp(-static_cast<float>(beat) * kSpecialBeatSeconds / kSpecialShowSeconds));
}

// Beats count up over one frame, across separate ExplodeTile calls, so several specials set off
// together still show one after another. The first of a frame gets 0 and shows without delay.
int GameBoard::NextSpecialBeat() {
    const std::uint64_t frame = GetWorld().clock.frameCount;
    if (frame != specialBeatFrame) {
        specialBeatFrame = frame;
        specialBeatsThisFrame = 0;
    }
    return specialBeatsThisFrame++;
}

// Carries the delay of the piece ExplodeTile is working on. Outside its loop fxDelay is back at 0,
// so effects start at once.
FxCue GameBoard::BeatCue() const {
    FxCue cue;
    cue.delay = fxDelay;
    return cue;
}

void GameBoard::ExplodeTile(GameObject* tile) {
    std::vector<GameObject*> explodedTiles;
    // Which beat each piece's effects show on: only worked out when someone is watching.
    std::vector<int> beats;
    const bool shown = fxPool && GetWorld().Presented();
    ExplodeTileRecursive(tile, explodedTiles, shown ? &beats : nullptr);
    if (events && tile && !explodedTiles.empty()) events->OnExplosion(*tile, static_cast<int>(explodedTiles.size()));
    int points = 0;
    for (std::size_t k = 0; k < explodedTiles.size(); ++k) {
        GameObject* e = explodedTiles[k];
        // Set before anything is destroyed, because the layers and blocks this piece takes along
        // read it through BeatCue.
        if (shown) fxDelay = SpecialBeatDelay(beats[k]);
        Tile* piece = e->GetComponent<Tile>();
        // The second listing of a chained piece finds its cell already cleared, gets a negative
        // index and so scores nothing.
        const int index = IndexOfTile(e);
        if (index >= 0) {
            if (fxPool) piece->ShowExplosionFx(*fxPool);
            piece->UpdateGameState(gameState);
            // Piece points are summed here and added once after the loop, and the sum stops at the
            // limit instead of wrapping round. Layers and blocks add their own points straight
            // away.
            Core::SaturatingAddTo(points, gameConfig.GetTileScore(DescribeTile(e)));
            DestroyElements(e);
            DestroySpecialBlocks(e);
            if (events) events->OnTileExploded(*e, piece->x, piece->y);
            ReturnToPool(e);
            tiles[static_cast<std::size_t>(index)].Reset();
        } else if (e == tile && tile->ActiveInHierarchy()) {
            // Taken off the board before it went off (a booster's or a combo's piece).
            if (fxPool) piece->ShowExplosionFx(*fxPool);
            // Off the board there is no cell, so no layer is peeled and no neighbouring block is
            // hit.
            piece->UpdateGameState(gameState);
            Core::SaturatingAddTo(points, gameConfig.GetTileScore(DescribeTile(e)));
            ReturnToPool(e);
        }
        PlaySound(Core::Sounds::CandyMatch);
    }
    // Left set, it would delay later effects that have nothing to do with this chain.
    fxDelay = 0.0f;
    UpdateScore(points);
    RefreshGoals();
}

// A piece taken by a combo's area. Unless the colour bomb combo holds the chain back, it then
// goes off through ExplodeTile as well, so it is counted and scored a second time.
void GameBoard::ExplodeTileNonRecursive(GameObject* tile) {
    // Combos leave fruit alone; it goes only through CheckCollectables.
    if (!tile || tile->GetComponent<Collectable>()) return;
    Tile* piece = tile->GetComponent<Tile>();
    if (!piece || !piece->destructable) return;
    // Looked up before the piece goes, since the cell is cleared by this index at the end.
    const int index = IndexOfTile(tile);
    if (index < 0) return;
    if (fxPool) piece->ShowExplosionFx(*fxPool);
    piece->UpdateGameState(gameState);
    UpdateScore(gameConfig.GetTileScore(DescribeTile(tile)));
    DestroyElements(tile);
    if (isStrippedOrWrappedWithColorBomb) {
        if (events) events->OnTileExploded(*tile, piece->x, piece->y);
        ReturnToPool(tile);
    } else {
        ExplodeTile(tile);
    }
    tiles[static_cast<std::size_t>(index)].Reset();
    // Once set it stays set (chocolate only spreads from chocolate): skip the board scan.
    if (!gameState.destroyedAllChocolates && !AnyChocolateLeft()) gameState.destroyedAllChocolates = true;
    RefreshGoals();
    PlaySound(Core::Sounds::CandyMatch);
}

// One call removes exactly one layer: a double syrup becomes a single one.
void GameBoard::DestroyElements(GameObject* tile) {
    const Tile* piece = tile ? tile->GetComponent<Tile>() : nullptr;
    if (!piece) return;
    const int index = IndexOf(piece->x, piece->y);
    // A piece without a cell in the level data has no layer to lose.
    if (index < 0 || static_cast<std::size_t>(index) >= level.tiles.size()) return;
    const auto i = static_cast<std::size_t>(index);
    LevelTile* record = level.tiles[i].get();
    if (!record) return;
    const auto at = [this](const std::vector<Engine::Handle<GameObject>>& list, std::size_t k) {
        return k < list.size() ? list[k].Get() : nullptr;
    };
    // The effect belongs to the cell, so the cell's own position is preferred to that of the
    // piece, which may still be moving.
    const Engine::Vec2 position = i < tilePositions.size() ? tilePositions[i] : piece->GetTransform().Position();
    // Clears the picture, the record and the handle together, then counts and scores the layer.
    // The three must agree, or gravity, hints and later explosions would work from different
    // boards.
    const auto removeLayer = [&](std::vector<Engine::Handle<GameObject>>& list, ElementType type, Core::Sound sound) {
        ReturnToPool(at(list, i));
        record->elementType = ElementType::None;
        if (i < list.size()) list[i].Reset();
        gameState.AddElement(type);
        UpdateScore(gameConfig.GetElementScore(type));
        const FxCue beat = BeatCue();
        if (fxPool) ShowEffectAt(fxPool->GetElementExplosion(type), position, &beat);
        if (events) events->OnElementDestroyed(type, piece->x, piece->y);
        PlaySound(sound);
    };
    if (record->elementType == ElementType::Honey) removeLayer(honeys, ElementType::Honey, Core::Sounds::Honey);
    // Must stay ahead of the Syrup2 test: that branch turns the record into Syrup1, and testing
    // for it afterwards would strip both layers in one call.
    if (record->elementType == ElementType::Syrup1) removeLayer(syrups1, ElementType::Syrup1, Core::Sounds::Syrup);
    if (record->elementType == ElementType::Syrup2) {
        GameObject* doubleLayer = at(syrups2, i);
        GameObject* single = tilePool && tilePool->syrup1Pool ? tilePool->syrup1Pool->GetObject() : nullptr;
        // Without a pooled object the record still drops to Syrup1; the cell just has no picture
        // for it.
        if (single) {
            single->transform.SetPosition(doubleLayer ? doubleLayer->transform.Position() : position);
            if (auto* picture = single->GetComponent<Engine::Renderer>()) picture->sortingOrder = -1;
        }
        ReturnToPool(doubleLayer);
        record->elementType = ElementType::Syrup1;
        if (i < syrups2.size()) syrups2[i].Reset();
        if (i < syrups1.size()) syrups1[i].Reset(single);
        gameState.AddElement(ElementType::Syrup2);
        UpdateScore(gameConfig.GetElementScore(ElementType::Syrup2));
        const FxCue beat = BeatCue();
        if (fxPool) ShowEffectAt(fxPool->GetElementExplosion(ElementType::Syrup2), position, &beat);
        if (events) events->OnElementDestroyed(ElementType::Syrup2, piece->x, piece->y);
        PlaySound(Core::Sounds::Syrup);
    }
    if (record->elementType == ElementType::Ice) removeLayer(ices, ElementType::Ice, Core::Sounds::Ice);
}

void GameBoard::DestroySpecialBlocks(GameObject* tile) {
    // A block that goes off does not damage the blocks around it; only other pieces do.
    if (!tile || tile->GetComponent<SpecialBlock>()) return;
    const Tile* piece = tile->GetComponent<Tile>();
    if (!piece) return;
    const int x = piece->x;
    const int y = piece->y;
    GameObject* neighbours[4] = {GetTile(x - 1, y), GetTile(x + 1, y), GetTile(x, y + 1), GetTile(x, y - 1)};
    // An armed booster spares the blocks around what it destroys.
    if (!(gameScene && gameScene->IsBoosterMode())) {
        for (GameObject* block : neighbours) DestroySpecialBlocksInternal(block);
    }
    // Once set it stays set (chocolate only spreads from chocolate): skip the board scan.
    if (!gameState.destroyedAllChocolates && !AnyChocolateLeft()) gameState.destroyedAllChocolates = true;
}

void GameBoard::DestroySpecialBlocksInternal(GameObject* block) {
    // While isColorBomb is set, explosions leave neighbouring blocks untouched.
    if (isColorBomb || !block) return;
    SpecialBlock* piece = block->GetComponent<SpecialBlock>();
    if (!piece || !piece->destructable) return;
    const int index = IndexOfTile(block);
    // Scored and cleared only while still on the board, so a block is not counted twice.
    if (index >= 0) {
        gameState.AddSpecialBlock(piece->type);
        UpdateScore(gameConfig.GetTileScore(DescribeTile(block)));
        const FxCue beat = BeatCue();
        if (fxPool) ShowEffectAt(fxPool->GetSpecialBlockExplosion(piece->type), block->transform.Position(), &beat);
        if (events) events->OnBlockDestroyed(piece->type, piece->x, piece->y);
        ReturnToPool(block);
        tiles[static_cast<std::size_t>(index)].Reset();
    }
    if (block->GetComponent<Chocolate>()) {
        // Keeps ExpandChocolate from spreading this turn; EndOfTurn clears it again.
        explodedChocolate = true;
        PlaySound(Core::Sounds::Chocolate);
    } else if (block->GetComponent<Marshmallow>()) {
        PlaySound(Core::Sounds::Marshmallow);
    }
}

// A fruit leaves once only empty cells, holes or unbreakable blocks lie below it.
bool GameBoard::CheckCollectables() {
    std::vector<GameObject*> collected;
    for (int x = 0; x < level.width; ++x) {
        // Row height - 1 is the bottom. The walk up stops at the first piece that is not
        // unbreakable, so a column gives up at most one fruit per call: with two stacked, the
        // upper one waits for the next fall.
        for (int y = level.height - 1; y >= 0; --y) {
            GameObject* tile = GetTile(x, y);
            if (!tile || tile->GetComponent<Unbreakable>()) continue;
            if (tile->GetComponent<Collectable>()) {
                collected.push_back(tile);
                // The cell is emptied now and the fruit is kept in the list until it has been
                // scored and reported.
                SetTile(nullptr, x, y);
            }
            break;
        }
    }
    if (collected.empty()) return false;
    for (GameObject* fruit : collected) {
        const Collectable* piece = fruit->GetComponent<Collectable>();
        gameState.AddCollectable(piece->type);
        UpdateScore(gameConfig.GetTileScore(DescribeTile(fruit)));
        if (fxPool) ShowEffectAt(fxPool->collectableExplosion, fruit->transform.Position());
        if (events) events->OnCollectableCollected(piece->type, piece->x, piece->y);
        PlaySound(Core::Sounds::Collectable);
        ReturnToPool(fruit);
    }
    RefreshGoals();
    // Tells ApplyGravityAsync that gaps have opened, so what stood above the fruit must fall.
    return true;
}

// The remembered index is only a guess and is tested again each time; a false answer comes only
// after a walk over all cells. That matters because callers turn false into
// destroyedAllChocolates, which is not taken back here.
bool GameBoard::AnyChocolateLeft() const {
    const auto isChocolate = [this](std::size_t i) {
        const GameObject* tile = tiles[i].Get();
        return tile && tile->GetComponent<Chocolate>() != nullptr;
    };
    // Asked after every piece that goes: the chocolate found last time mostly still stands.
    if (chocolateSeenAt < tiles.size() && isChocolate(chocolateSeenAt)) return true;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (isChocolate(i)) {
            chocolateSeenAt = i;
            return true;
        }
    }
    return false;
}

} // namespace Tavrel::Game::Common
