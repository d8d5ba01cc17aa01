/*
 * Carries out the boosters that act on one touched piece. Make picks the class, ShowExplosionFx
 * plays the cue at the piece, and Resolve changes the board and returns the cells it set off.
 * Resolve looks up the piece's cell before exploding anything, because the piece may be gone
 * afterwards.
 */
#include "game/common/Booster.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/Tile.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;

namespace {

// The cell a piece stands in on the board, if it is there.
bool CellOf(const GameBoard& board, const GameObject* tile, BoardCell& cell) {
    // A negative index means the piece is not on the board; the output cell is then left as it
    // was.
    const int index = board.IndexOfTile(tile);
    if (index < 0 || board.level.width <= 0) return false;
    cell = board.CellOf(index);
    return true;
}

void ShowAnimation(Core::ObjectPool* pool, const GameObject* tile) {
    if (tile) ShowEffectAt(pool, tile->transform.Position());
}

} // namespace

// The caller owns the new booster and must be ready for null, which the switch gives.
std::unique_ptr<Booster> Booster::Make(BoosterType type) {
    switch (type) {
    case BoosterType::Lollipop: return std::make_unique<LollipopBooster>();
    case BoosterType::Bomb: return std::make_unique<BombBooster>();
    case BoosterType::ColorBomb: return std::make_unique<ColorBombBooster>();
    case BoosterType::Switch: break;
    }
    return nullptr;
}

// For a piece that is not on the board the returned list is empty, though the sound and the
// explosion call still happen.
std::vector<BoardCell> LollipopBooster::Resolve(GameBoard& board, GameObject* tile) {
    std::vector<BoardCell> cells;
    BoardCell cell;
    if (CellOf(board, tile, cell)) cells.push_back(cell);
    board.PlaySound(Core::Sounds::CandyWrap);
    board.ExplodeTile(tile);
    return cells;
}

void LollipopBooster::ShowExplosionFx(FxPool* fxPool, GameObject* tile) {
    if (fxPool) ShowAnimation(fxPool->lollipopAnimationPool, tile);
}

// Works in two passes: it first notes the pieces in the square, then explodes them, so pieces that
// move or appear during the explosions do not alter the choice.
std::vector<BoardCell> BombBooster::Resolve(GameBoard& board, GameObject* tile) {
    std::vector<BoardCell> cells;
    BoardCell centre;
    if (!CellOf(board, tile, centre)) return cells;
    // Row by row from the top, each row from the left; cells off the board give nothing.
    struct Taken {
        // A handle, not a raw pointer, because an earlier explosion may destroy the piece before
        // its turn; Get is then tested for null.
        Engine::Handle<GameObject> piece;
        BoardCell cell;
    };
    std::vector<Taken> square;
    // Around the corner cell 0, 0 at most four of the nine cells can hold a piece.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const BoardCell cell{centre.x + dx, centre.y + dy};
            if (GameObject* piece = board.GetTile(cell.x, cell.y)) square.push_back({piece, cell});
        }
    }
    board.PlaySound(Core::Sounds::ColorBomb);
    for (const Taken& taken : square) {
        GameObject* piece = taken.piece.Get();
        // An earlier piece's own explosion may have taken this one already.
        if (!piece || board.IndexOfTile(piece) < 0) continue;
        const Tile* behaviour = piece->GetComponent<Tile>();
        // Pieces skipped here are left out of the returned cells as well.
        if (!behaviour || !behaviour->destructable) continue;
        // Reports the cell noted in the first pass, before the explosion can change the board.
        cells.push_back(taken.cell);
        board.ExplodeTile(piece);
    }
    return cells;
}

void BombBooster::ShowExplosionFx(FxPool* fxPool, GameObject* tile) {
    if (fxPool) ShowAnimation(fxPool->boosterBombAnimationPool, tile);
}

std::vector<BoardCell> ColorBombBooster::Resolve(GameBoard& board, GameObject* tile) {
    BoardCell cell;
    if (!CellOf(board, tile, cell)) return {};
    // The old piece goes off before the colour bomb is created in its cell, which is why the
    // coordinates were saved first.
    board.ExplodeTile(tile);
    board.CreateColorBomb(cell.x, cell.y);
    return {cell};
}

// Shows no cue, in keeping with this booster's Pause of 0.
void ColorBombBooster::ShowExplosionFx(FxPool* /*fxPool*/, GameObject* /*tile*/) {}

} // namespace Tavrel::Game::Common
