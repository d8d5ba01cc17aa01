/*
 * Plays out a swap of special pieces in place of a match. The concrete Resolve methods raise the
 * board flags they need, work out which pieces go, and pass them one at a time to Take, which
 * notes the cell and explodes the piece. Then the flags come down, Report hands the noted cells to
 * the board's events, and gravity or the generated explosions follow. ColorBombCombo::Resolve is
 * only a shared opening step: it neither reports nor starts the fall, so the subclasses that call
 * it do both afterwards.
 */
#include "game/common/Combo.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardEvents.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;
using TileList = std::vector<Engine::Handle<GameObject>>;

namespace {

// Null in gives null out, so callers can pass a handle's Get() without checking it.
template <class T>
T* Carries(GameObject* piece) {
    return piece ? piece->GetComponent<T>() : nullptr;
}

// Rows and columns of the line combos: every piece of the line once, then the line effect
// through the combo cell when the line's first cell holds a piece.
void CollectLine(GameBoard& board, FxPool* fxPool, std::vector<GameObject*>& tilesToExplode, int line,
                 bool row, Engine::Vec2 comboPosition) {
    const int length = row ? board.level.width : board.level.height;
    for (int i = 0; i < length; ++i) {
        GameObject* piece = row ? board.GetTile(i, line) : board.GetTile(line, i);
        // Several calls share one list, and this search keeps a piece where a row crosses a column
        // from being listed twice. On a full 9 by 9 board, row 4 and then column 4 add 9 + 8 = 17
        // pieces.
        if (piece && std::find(tilesToExplode.begin(), tilesToExplode.end(), piece) == tilesToExplode.end()) {
            tilesToExplode.push_back(piece);
        }
    }
    GameObject* first = row ? board.GetTile(0, line) : board.GetTile(line, 0);
    if (!first || !fxPool) return;
    // The first piece supplies only the line's own coordinate, y for a row and x for a column; the
    // other one comes from the combo cell.
    const Engine::Vec2 at = first->transform.Position();
    // The beam sweeps out from the combo cell to both edges of the line.
    FxCue cue;
    const auto [from, to] = board.LineEnds(row, line);
    cue.lineFrom = from;
    cue.lineTo = to;
    if (row) {
        ShowEffectAt(fxPool->GetStripedCandyExplosionPool(StripeDirection::Horizontal), {comboPosition.x, at.y}, &cue);
    } else {
        ShowEffectAt(fxPool->GetStripedCandyExplosionPool(StripeDirection::Vertical), {at.x, comboPosition.y}, &cue);
    }
}

} // namespace

// Null, fruit, pieces marked indestructible and pieces that are not in a board cell are passed
// over, so callers may hand in a raw area. The cell is noted before the explosion, while the piece
// still has an index.
void Combo::Take(GameBoard& board, GameObject* piece) {
    if (!piece || piece->GetComponent<Collectable>()) return;
    const Tile* tile = piece->GetComponent<Tile>();
    if (!tile || !tile->destructable) return;
    const int index = board.IndexOfTile(piece);
    if (index < 0) return;
    takenCells.push_back(board.CellOf(index));
    board.ExplodeTileNonRecursive(piece);
}

// Only cells that went through Take are listed; what a chain clears outside the combo's own area
// is not among them.
void Combo::Report(GameBoard& board) const {
    if (board.events) board.events->OnCombo(Name(), takenCells);
}

BoardCell Combo::ComboCell() const {
    const Tile* tile = Carries<Tile>(tileB.Get());
    return tile ? BoardCell{tile->x, tile->y} : BoardCell{};
}

Engine::Vec2 Combo::ComboPosition(const GameBoard& board) const {
    if (const GameObject* piece = tileB.Get()) return piece->transform.Position();
    const BoardCell cell = ComboCell();
    // A negative index becomes a huge unsigned value, so the single comparison below rejects it as
    // well.
    const auto index = static_cast<std::size_t>(board.IndexOf(cell));
    return index < board.tilePositions.size() ? board.tilePositions[index] : Engine::Vec2{};
}

// tileA is tested first, and Partner makes the same test, so the two methods name opposite pieces
// of the swap.
GameObject* ColorBombCombo::Bomb() const {
    return Carries<ColorBomb>(tileA.Get()) ? tileA.Get() : tileB.Get();
}

GameObject* ColorBombCombo::Partner() const {
    return Carries<ColorBomb>(tileA.Get()) ? tileB.Get() : tileA.Get();
}

void ColorBombCombo::Resolve(GameBoard& board, TileList& /*tiles*/, FxPool* fxPool) {
    // Read before the bomb goes, since the bomb may itself be tileB, the piece this position comes
    // from.
    const Engine::Vec2 at = ComboPosition(board);
    Take(board, Bomb());
    if (fxPool) ShowEffectAt(fxPool->colorBombExplosion, at);
    board.PlaySound(Core::Sounds::ColorBomb);
}

template <class Create>
void ColorBombCombo::ConvertColor(GameBoard& board, TileList& tiles, FxPool* fxPool, Create create) {
    // While this is up, a striped candy that is being replaced does not show its own line effect.
    board.isStrippedOrWrappedWithColorBomb = true;
    ColorBombCombo::Resolve(board, tiles, fxPool);
    // The blocks stay safe until the cycle that follows has found its last match.
    board.isColorBomb = true;
    const Candy* partner = Carries<Candy>(Partner());
    std::vector<GameObject*> generated;
    if (partner) {
        // Copied up front because the partner has this colour too and is taken by the loop below.
        const CandyColor color = partner->color;
        // This is the board's own list, which can change while pieces go and new ones are made, so
        // each handle is read afresh by index.
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            GameObject* piece = tiles[i].Get();
            const Candy* candy = Carries<Candy>(piece);
            if (!candy || candy->color != color) continue;
            // The cell is copied while the old candy still stands there; the new one is made in it
            // after Take.
            const int x = candy->x;
            const int y = candy->y;
            // The bomb's beam reaches each candy it turns.
            if (fxPool) {
                FxCue cue;
                cue.color = color;
                cue.source = fxPool->BeamSource();
                ShowEffectAt(fxPool->colorBombExplosion, piece->transform.Position(), &cue);
            }
            Take(board, piece);
            if (GameObject* made = create(x, y, color)) generated.push_back(made);
        }
    }
    board.PlaySound(Core::Sounds::ColorBomb);
    // Lowered before the new candies go off, so that those explosions are not held to the rules of
    // the conversion.
    board.isStrippedOrWrappedWithColorBomb = false;
    Report(board);
    board.ExplodeGeneratedTiles(std::move(generated));
}

void ColorBombWithCandyCombo::Resolve(GameBoard& board, TileList& tiles, FxPool* fxPool) {
    // The bomb takes only itself; the candies of the colour go one by one, chains and all.
    board.isNormalCandyWithColorBombSwitch = true;
    // The flag must already be up here: ColorBomb::Explode checks it and returns just the bomb,
    // instead of gathering a neighbour's colour.
    ColorBombCombo::Resolve(board, tiles, fxPool);
    if (const Candy* partner = Carries<Candy>(Partner())) {
        const CandyColor color = partner->color;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            GameObject* piece = tiles[i].Get();
            Candy* candy = Carries<Candy>(piece);
            if (!candy || candy->color != color) continue;
            // Set before Take, because the candy reads it when it shows its effect, and picks the
            // bomb's beam over its colour's burst.
            candy->isAdvanced = true;
            Take(board, piece);
        }
    }
    board.PlaySound(Core::Sounds::ColorBomb);
    board.isNormalCandyWithColorBombSwitch = false;
    Report(board);
    board.ApplyGravity();
}

void ColorBombWithStripedCandyCombo::Resolve(GameBoard& board, TileList& tiles, FxPool* fxPool) {
    Engine::Random& random = board.GetWorld().random;
    // Each candy gets its own draw: 1 makes it vertical, anything else horizontal.
    ConvertColor(board, tiles, fxPool, [&board, &random](int x, int y, CandyColor color) {
        return random.Range(0, 2) == 1 ? board.CreateVerticalStripedTile(x, y, color)
                                       : board.CreateHorizontalStripedTile(x, y, color);
    });
}

void ColorBombWithWrappedCandyCombo::Resolve(GameBoard& board, TileList& tiles, FxPool* fxPool) {
    ConvertColor(board, tiles, fxPool,
                 [&board](int x, int y, CandyColor color) { return board.CreateWrappedTile(x, y, color); });
}

// The whole board but its blocks and fruit, the two bombs included; no chains, and no block
// is touched because nothing goes through ExplodeTile.
void TwoColorBombCombo::Resolve(GameBoard& board, TileList& tiles, FxPool* fxPool) {
    // Every candy taken shows a beam from the combo cell.
    if (fxPool) fxPool->SetBeamSource(ComboPosition(board));
    board.isStrippedOrWrappedWithColorBomb = true;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        GameObject* piece = tiles[i].Get();
        if (!piece) continue;
        Candy* candy = piece->GetComponent<Candy>();
        // As in the plain candy combo, the mark has to precede Take to bring up the beam.
        if (candy) candy->isAdvanced = true;
        if (candy || piece->GetComponent<ColorBomb>()) Take(board, piece);
    }
    board.PlaySound(Core::Sounds::ColorBomb);
    board.isStrippedOrWrappedWithColorBomb = false;
    Report(board);
    board.ApplyGravity();
}

void TwoStripedCandyCombo::ExplodeRow(GameBoard& board, FxPool* fxPool, std::vector<GameObject*>& tilesToExplode,
                                      int y) {
    CollectLine(board, fxPool, tilesToExplode, y, true, ComboPosition(board));
}

void TwoStripedCandyCombo::ExplodeColumn(GameBoard& board, FxPool* fxPool,
                                         std::vector<GameObject*>& tilesToExplode, int x) {
    CollectLine(board, fxPool, tilesToExplode, x, false, ComboPosition(board));
}

void TwoStripedCandyCombo::Resolve(GameBoard& board, TileList& /*tiles*/, FxPool* fxPool) {
    // Keeps the striped candies from showing their own line effects on top of those CollectLine
    // shows.
    board.stripedCandyBurst = true;
    const BoardCell cell = ComboCell();
    const StripedCandy* a = Carries<StripedCandy>(tileA.Get());
    const StripedCandy* b = Carries<StripedCandy>(tileB.Get());
    // The whole area is gathered before the first Take, so CollectLine still sees the lines as
    // they stood, including the first cell that decides on the effect.
    std::vector<GameObject*> area;
    if (a && b) {
        if (a->direction == StripeDirection::Horizontal && b->direction == StripeDirection::Horizontal) {
            // With the combo cell in row 0 this asks for rows -1, 0 and 1, and row -1 adds
            // nothing.
            for (int y = cell.y - 1; y <= cell.y + 1; ++y) ExplodeRow(board, fxPool, area, y);
        } else if (a->direction == StripeDirection::Vertical && b->direction == StripeDirection::Vertical) {
            for (int x = cell.x - 1; x <= cell.x + 1; ++x) ExplodeColumn(board, fxPool, area, x);
        } else {
            ExplodeRow(board, fxPool, area, cell.y);
            ExplodeColumn(board, fxPool, area, cell.x);
        }
    }
    // The chain is on: both striped candies clear their own lines as well.
    for (GameObject* piece : area) Take(board, piece);
    board.PlaySound(Core::Sounds::LineVerticalHorizontal);
    board.stripedCandyBurst = false;
    Report(board);
    board.ApplyGravity();
}

void TwoWrappedCandyCombo::Resolve(GameBoard& board, TileList& /*tiles*/, FxPool* fxPool) {
    const BoardCell cell = ComboCell();
    // tileB stands in the middle of the area, so its position is read before it is taken.
    const Engine::Vec2 at = ComboPosition(board);
    std::vector<GameObject*> area;
    // Up to 25 cells; around a corner cell only 3 by 3 of them are on the board. The empty entries
    // stay in the list and Take skips them.
    for (int y = cell.y - 2; y <= cell.y + 2; ++y) {
        for (int x = cell.x - 2; x <= cell.x + 2; ++x) area.push_back(board.GetTile(x, y));
    }
    for (GameObject* piece : area) Take(board, piece);
    FxCue cue;
    // Five cells wide, to match the block that was taken.
    cue.area = board.CellSize() * 5.0f;
    if (fxPool) ShowEffectAt(fxPool->wrappedCandyExplosion, at, &cue);
    board.PlaySound(Core::Sounds::CandyWrap);
    Report(board);
    board.ApplyGravity();
}

void WrappedWithStripedCandyCombo::ExplodeRow(GameBoard& board, FxPool* fxPool,
                                              std::vector<GameObject*>& tilesToExplode, int y) {
    CollectLine(board, fxPool, tilesToExplode, y, true, ComboPosition(board));
}

void WrappedWithStripedCandyCombo::ExplodeColumn(GameBoard& board, FxPool* fxPool,
                                                 std::vector<GameObject*>& tilesToExplode, int x) {
    CollectLine(board, fxPool, tilesToExplode, x, false, ComboPosition(board));
}

// A cross three cells wide; the chain is held back, so a wrapped candy in it adds nothing.
void WrappedWithStripedCandyCombo::Resolve(GameBoard& board, TileList& /*tiles*/, FxPool* fxPool) {
    board.stripedCandyBurst = true;
    // The first flag alone leaves chains on, as in TwoStripedCandyCombo; this one holds them back.
    board.isStrippedOrWrappedWithColorBomb = true;
    const BoardCell cell = ComboCell();
    std::vector<GameObject*> area;
    // On a full 9 by 9 board with the combo cell at (4, 4), the rows add 27 pieces and the columns
    // 18 more, since 9 are already listed: 45 in all.
    for (int y = cell.y - 1; y <= cell.y + 1; ++y) ExplodeRow(board, fxPool, area, y);
    for (int x = cell.x - 1; x <= cell.x + 1; ++x) ExplodeColumn(board, fxPool, area, x);
    for (GameObject* piece : area) Take(board, piece);
    board.PlaySound(Core::Sounds::LineVerticalHorizontal);
    board.stripedCandyBurst = false;
    board.isStrippedOrWrappedWithColorBomb = false;
    Report(board);
    board.ApplyGravity();
}

} // namespace Tavrel::Game::Common
