#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// One cell of the board: column x from the left, row y from the top.
struct BoardCell {
    int x = 0;
    int y = 0;
    bool operator==(const BoardCell&) const = default;
};

// Move cycle
// How the board judged a swap the player made.
enum class SwapResult { Match, Combo, Illegal };

// The special pieces a resolution pass can make.
enum class SpecialPieceKind { HorizontalStriped, VerticalStriped, Wrapped, ColorBomb };

// One resolution pass: its matches in the order they were exploded, with the cells their
// pieces stood in when the pass found them, and the special pieces it made.
struct PassReport {
    struct MatchCells {
        MatchType type = MatchType::Horizontal;
        std::vector<BoardCell> cells;
    };
    struct Created {
        SpecialPieceKind kind = SpecialPieceKind::HorizontalStriped;
        std::optional<CandyColor> color; // none for the colour bomb
        int x = 0;
        int y = 0;
    };
    bool player = false;
    // Cascades counted after this pass (0 for the player's own pass).
    int cascade = 0;
    std::vector<MatchCells> matches;
    std::vector<Created> created;
};
// End of move cycle

// What happens on the board, reported as it happens. Every call has an empty default, so a
// sink listens only to what it cares about; the board holds none unless one is set. The
// steps of play (swaps to award) are read as BoardEvent records through BoardEventSink,
// which the simulation's trace, the tests and the playtest bot all build on.
class IBoardEvents {
public:
    virtual ~IBoardEvents() = default;

    // The board was (re)built from its level.
    virtual void OnLevelLoaded(const GameBoard& /*board*/) {}
    // A resolution pass has done its work: what it found, exploded and made (see PassReport).
    virtual void OnPass(const PassReport& /*pass*/) {}
    // A special candy (or a colour bomb) appeared in a cell.
    virtual void OnSpecialCreated(const Engine::GameObject& /*piece*/, int /*x*/, int /*y*/) {}
    // ExplodeTile went off at `origin`, taking `chainLength` entries with it.
    virtual void OnExplosion(const Engine::GameObject& /*origin*/, int /*chainLength*/) {}
    // One piece left the board through an explosion.
    virtual void OnTileExploded(const Engine::GameObject& /*piece*/, int /*x*/, int /*y*/) {}
    // One layer of a cell element was removed (the type before the hit).
    virtual void OnElementDestroyed(ElementType /*type*/, int /*x*/, int /*y*/) {}
    // A block was destroyed by an explosion next to it.
    virtual void OnBlockDestroyed(SpecialBlockType /*type*/, int /*x*/, int /*y*/) {}
    // A fruit reached the bottom and was collected.
    virtual void OnCollectableCollected(CollectableType /*type*/, int /*x*/, int /*y*/) {}
    virtual void OnScoreChanged(int /*total*/) {}
    // Moves or seconds left changed.
    virtual void OnLimitChanged(int /*currentLimit*/) {}
    // A board sound was asked for (whether or not a sound manager plays it).
    virtual void OnSound(const std::string& /*name*/) {}

    // Move cycle
    // The player dropped the piece from `from` onto its neighbour at `to`.
    virtual void OnSwap(SwapResult /*result*/, BoardCell /*from*/, BoardCell /*to*/) {}
    // A fall routine started; it drops and refills after `delay` seconds.
    virtual void OnGravity(float /*delay*/) {}
    virtual void OnCompliment(UI::ComplimentType /*type*/) {}
    // A time level won extra seconds from a cascade.
    virtual void OnBonusTime(int /*seconds*/) {}
    // The last fall of a move settled: chocolate may spread, input opens, hints restart.
    virtual void OnEndOfTurn() {}
    // The board asked the scene whether the level is won or lost.
    virtual void OnCheckEndGame() {}
    // End of move cycle

    // Combos, chocolate and hints
    // A combo's own explosions are done (before any fall): its kind ("TwoWrappedCandyCombo")
    // and the cells whose pieces its area took, in the order taken. Pieces reached only
    // through chains, and what the candies made by a colour bomb combo take when they go off
    // later, are not among them.
    virtual void OnCombo(const std::string& /*kind*/, const std::vector<BoardCell>& /*cells*/) {}
    // A chocolate grew into cell (x, y).
    virtual void OnChocolateSpread(int /*x*/, int /*y*/) {}
    // The board had no move left and its plain candies were replaced.
    virtual void OnReshuffle() {}
    // End of combos, chocolate and hints

    // Boosters and award
    // A booster's own effect is done (before any fall): the cells whose pieces it set off
    // itself, in that order; for the switch, the two cells that changed places.
    virtual void OnBooster(BoosterType /*type*/, const std::vector<BoardCell>& /*cells*/) {}
    // The award turned the plain candy of cell (x, y) into a special candy of this kind.
    virtual void OnAwardedCandy(SpecialPieceKind /*kind*/, int /*x*/, int /*y*/) {}
    // End of boosters and award
};

} // namespace Tavrel::Game::Common
