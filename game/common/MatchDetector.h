#pragma once

#include <vector>

#include "engine/Handle.h"
#include "game/common/Fwd.h"
#include "game/common/Match.h"

namespace Tavrel::Game::Common {

// The colour of each cell's candy, looked up once for a scan: the patterns ask about every
// cell many times, and the four detectors of a pass all read the same board.
class CandyGrid {
public:
    static constexpr signed char kNoCandy = -1;
    CandyGrid() = default;
    explicit CandyGrid(const GameBoard& board) { Take(board); }

    // Reads the board as it stands.
    void Take(const GameBoard& board);
    // Whether the grid still reads the board as it stands: the same pieces in the same cells
    // (none of them gone since) and the same colours. Far cheaper than taking it again: a
    // move's falls, passes and swaps ask for the grid of a board that has mostly not changed.
    bool Describes(const GameBoard& board) const;

    int width = 0;
    int height = 0;
    // Row by row, a CandyColor number or kNoCandy (no piece, or a piece that is no candy).
    std::vector<signed char> colors;
    // Row by row, whether a piece stands in the cell.
    std::vector<unsigned char> present;
    // Whether three candies of one colour stand in a row anywhere, across and down. Every
    // match holds such a run, and every T or L one of each, so a board without them has no
    // match to look for (most boards, between the passes of a move).
    bool runAcross = false;
    bool runDown = false;

private:
    // The board's cells as read, and each one's candy.
    std::vector<Engine::Handle<Engine::GameObject>> pieces;
    std::vector<const Candy*> candies;
};

// Finds every group of one shape on the board as it stands; never changes a cell.
// Only candies match (plain, striped, wrapped); anything else ends a run.
class MatchDetector {
public:
    virtual ~MatchDetector() = default;
    std::vector<Match> DetectMatches(const GameBoard& board) const { return DetectMatches(board, CandyGrid(board)); }
    // The same, reading the colours from `grid`, taken from `board` as it stands.
    virtual std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid) const = 0;
};

// Runs of three or more, each reported once from left to right.
class HorizontalMatchDetector : public MatchDetector {
public:
    using MatchDetector::DetectMatches;
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid) const override;
};

// Runs of three or more, each reported once from top to bottom.
class VerticalMatchDetector : public MatchDetector {
public:
    using MatchDetector::DetectMatches;
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid) const override;
};

// A bar of three through a junction plus a stem of two; four patterns per anchor.
class TshapedMatchDetector : public MatchDetector {
public:
    using MatchDetector::DetectMatches;
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid) const override;
};

// Two arms of at least two cells each leaving a corner; four patterns per anchor.
class LshapedMatchDetector : public MatchDetector {
public:
    using MatchDetector::DetectMatches;
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid) const override;
};

// The list a resolution pass explodes: the T matches (else the L matches) with the straight
// runs that share no piece with them; without shapes, the horizontal runs with the vertical
// runs that share no piece with them. Shaped matches are never tested against each other.
std::vector<Match> CombineMatches(std::vector<Match> tShaped, std::vector<Match> lShaped,
                                  std::vector<Match> horizontal, std::vector<Match> vertical);

} // namespace Tavrel::Game::Common
