/*
 * Finds runs of equally coloured candies, the matches they form and the swaps open to the player.
 * The HasMatch family counts outward from one cell on the live tiles, while
 * DetectAndCombineMatches hands one snapshot of the board to four shape detectors and merges their
 * results.
 */
#include <algorithm>
#include <utility>

#include "game/common/Candy.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Game::Common {

namespace {
// Gives null for an empty cell and for a piece without a Candy component, so either one ends a
// run.
const Candy* CandyAt(const GameBoard& board, int x, int y) {
    const Engine::GameObject* tile = board.GetTile(x, y);
    return tile ? tile->GetComponent<Candy>() : nullptr;
}

// Candies of `color` next to (x, y) in one direction, up to the first cell that is not one.
int CountRun(const GameBoard& board, int x, int y, int dx, int dy, CandyColor color) {
    int count = 0;
    // Steps before the first test, so the starting cell is not counted and callers add 1 for it.
    for (x += dx, y += dy; x >= 0 && y >= 0 && x < board.level.width && y < board.level.height;
         x += dx, y += dy) {
        const Candy* candy = CandyAt(board, x, y);
        if (!candy || candy->color != color) break;
        ++count;
    }
    return count;
}
} // namespace

bool GameBoard::HasMatch(int x, int y) const { return HasHorizontalMatch(x, y) || HasVerticalMatch(x, y); }

bool GameBoard::HasHorizontalMatch(int x, int y) const {
    const Candy* candy = CandyAt(*this, x, y);
    if (!candy) return false;
    // One equal candy on the left and one on the right give 1 + 1 + 1 = 3, a match.
    return 1 + CountRun(*this, x, y, -1, 0, candy->color) + CountRun(*this, x, y, 1, 0, candy->color) >= 3;
}

bool GameBoard::HasVerticalMatch(int x, int y) const {
    const Candy* candy = CandyAt(*this, x, y);
    if (!candy) return false;
    return 1 + CountRun(*this, x, y, 0, -1, candy->color) + CountRun(*this, x, y, 0, 1, candy->color) >= 3;
}

std::vector<Match> GameBoard::DetectAndCombineMatches() const {
    const CandyGrid grid(*this);
    auto tShaped = tShapedMatchDetector->DetectMatches(*this, grid);
    auto lShaped = lShapedMatchDetector->DetectMatches(*this, grid);
    auto horizontal = horizontalMatchDetector->DetectMatches(*this, grid);
    auto vertical = verticalMatchDetector->DetectMatches(*this, grid);
    return CombineMatches(std::move(tShaped), std::move(lShaped), std::move(horizontal), std::move(vertical));
}

const CandyGrid& GameBoard::Grid() const {
    // The snapshot is taken again only when it no longer describes the board. Callers get a
    // reference to the shared member, so a later call may change what they hold.
    if (!grid.Describes(*this)) grid.Take(*this);
    return grid;
}

std::vector<GameBoard::Swap> GameBoard::DetectPossibleSwaps() const {
    PossibleSwaps swaps;
    swaps.Take(*this);
    return swaps.List();
}

} // namespace Tavrel::Game::Common
