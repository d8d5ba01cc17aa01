#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "game/common/Fwd.h"
#include "game/common/IBoardEvents.h"

namespace Tavrel::Game::Common {

// What a swap of two special pieces (or of a colour bomb with a candy) does instead of a
// match. `tileA` is the piece the dragged piece was dropped on, `tileB` the dragged piece;
// both stand in their new cells when Resolve runs, and tileB's cell is the combo cell.
// A combo lives for one swap. Every board flag it raises is lowered before Resolve returns,
// except `isColorBomb`, which keeps the blocks safe until the cycle finds no more matches.
class Combo {
public:
    Engine::Handle<Engine::GameObject> tileA;
    Engine::Handle<Engine::GameObject> tileB;

    virtual ~Combo() = default;

    // Performs the combo; `tiles` is the board's own cell list. Reports the combo to the
    // board's events once its own explosions are done, then hands over to the fall (or to
    // the generated explosions, which start the fall themselves).
    virtual void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles,
                         FxPool* fxPool) = 0;
    // The kind, as the events report it ("TwoStripedCandyCombo").
    virtual const char* Name() const = 0;

protected:
    // Explodes one piece of the combo's own area (ExplodeTileNonRecursive) and notes its cell
    // when the piece was really taken.
    void Take(GameBoard& board, Engine::GameObject* piece);
    void Report(GameBoard& board) const;
    // The combo cell, from tileB's own cell.
    BoardCell ComboCell() const;
    // tileB's world position, where the combo shows its effects.
    Engine::Vec2 ComboPosition(const GameBoard& board) const;

    std::vector<BoardCell> takenCells;
};

// The first step every colour bomb combo but the double bomb shares: the bomb goes off
// alone, with the colour bomb effect at the combo cell.
class ColorBombCombo : public Combo {
public:
    void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool) override;

protected:
    Engine::GameObject* Bomb() const;
    // The swapped piece that is not the bomb.
    Engine::GameObject* Partner() const;
    // Every candy of `color` becomes a new special candy made by `create`; 1.5 s later they
    // all go off. Shared by the striped and wrapped variants.
    template <class Create>
    void ConvertColor(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool,
                      Create create);
};

// Colour bomb with a plain candy: the bomb, then every candy of the candy's colour, each
// with its own line or block.
class ColorBombWithCandyCombo : public ColorBombCombo {
public:
    void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool) override;
    const char* Name() const override { return "ColorBombWithCandyCombo"; }
};

// Colour bomb with a striped candy: every candy of its colour turns into a striped candy of
// random direction, and they go off 1.5 s later.
class ColorBombWithStripedCandyCombo : public ColorBombCombo {
public:
    void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool) override;
    const char* Name() const override { return "ColorBombWithStripedCandyCombo"; }
};

// Colour bomb with a wrapped candy: the same with wrapped candies.
class ColorBombWithWrappedCandyCombo : public ColorBombCombo {
public:
    void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool) override;
    const char* Name() const override { return "ColorBombWithWrappedCandyCombo"; }
};

// Two colour bombs: every candy and colour bomb on the board goes, without chains and
// without touching the blocks.
class TwoColorBombCombo : public ColorBombCombo {
public:
    void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool) override;
    const char* Name() const override { return "TwoColorBombCombo"; }
};

// Two striped candies: three rows, three columns or a cross, by their directions; chains.
class TwoStripedCandyCombo : public Combo {
public:
    void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool) override;
    const char* Name() const override { return "TwoStripedCandyCombo"; }

    // Collect row y (column x) into the list, each piece once, and show the line effect when
    // the line's first cell holds a piece. A line outside the board adds nothing.
    void ExplodeRow(GameBoard& board, FxPool* fxPool, std::vector<Engine::GameObject*>& tilesToExplode, int y);
    void ExplodeColumn(GameBoard& board, FxPool* fxPool, std::vector<Engine::GameObject*>& tilesToExplode, int x);
};

// Two wrapped candies: the 5 x 5 cells around the combo cell; chains.
class TwoWrappedCandyCombo : public Combo {
public:
    void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool) override;
    const char* Name() const override { return "TwoWrappedCandyCombo"; }
};

// A wrapped with a striped candy: a cross three cells wide; the pieces in it go without
// their own areas.
class WrappedWithStripedCandyCombo : public Combo {
public:
    void Resolve(GameBoard& board, std::vector<Engine::Handle<Engine::GameObject>>& tiles, FxPool* fxPool) override;
    const char* Name() const override { return "WrappedWithStripedCandyCombo"; }

    // As TwoStripedCandyCombo's.
    void ExplodeRow(GameBoard& board, FxPool* fxPool, std::vector<Engine::GameObject*>& tilesToExplode, int y);
    void ExplodeColumn(GameBoard& board, FxPool* fxPool, std::vector<Engine::GameObject*>& tilesToExplode, int x);
};

} // namespace Tavrel::Game::Common
