#pragma once

#include <climits>
#include <cstdint>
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
    // The world's objects, and how many of them had gone, when the grid was read.
    const Engine::ObjectSlots* objects = nullptr;
    std::uint64_t objectsFreed = 0;
};

// Where a scan looks, in cells (both ends included): the runs across along the rows from
// `top` to `bottom`, the runs down along the columns from `left` to `right` (each line whole),
// and the shapes with their anchor inside. What it finds there comes in the order the whole
// board's scan would find it. A board on which only a few cells changed since it held no run
// needs looking at only around them.
struct ScanArea {
    int left = 0;
    int top = 0;
    int right = INT_MAX;
    int bottom = INT_MAX;
};

// How far a shape's cells lie from its anchor, at most, across and down.
inline constexpr int kShapeReach = 2;

// Finds every group of one shape on the board as it stands; never changes a cell.
// Only candies match (plain, striped, wrapped); anything else ends a run.
class MatchDetector {
public:
    virtual ~MatchDetector() = default;
    std::vector<Match> DetectMatches(const GameBoard& board) const { return DetectMatches(board, CandyGrid(board)); }
    // The same, reading the colours from `grid`, taken from `board` as it stands.
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid) const {
        return DetectMatches(board, grid, ScanArea{});
    }
    // The same, looking only within `area`.
    virtual std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid,
                                             const ScanArea& area) const = 0;
};

// Runs of three or more, each reported once from left to right.
class HorizontalMatchDetector : public MatchDetector {
public:
    using MatchDetector::DetectMatches;
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid, const ScanArea& area) const override;
};

// Runs of three or more, each reported once from top to bottom.
class VerticalMatchDetector : public MatchDetector {
public:
    using MatchDetector::DetectMatches;
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid, const ScanArea& area) const override;
};

// A bar of three through a junction plus a stem of two; four patterns per anchor.
class TshapedMatchDetector : public MatchDetector {
public:
    using MatchDetector::DetectMatches;
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid, const ScanArea& area) const override;
};

// Two arms of at least two cells each leaving a corner; four patterns per anchor.
class LshapedMatchDetector : public MatchDetector {
public:
    using MatchDetector::DetectMatches;
    std::vector<Match> DetectMatches(const GameBoard& board, const CandyGrid& grid, const ScanArea& area) const override;
};

// The list a resolution pass explodes: the T matches (else the L matches) with the straight
// runs that share no piece with them; without shapes, the horizontal runs with the vertical
// runs that share no piece with them. Shaped matches are never tested against each other.
std::vector<Match> CombineMatches(std::vector<Match> tShaped, std::vector<Match> lShaped,
                                  std::vector<Match> horizontal, std::vector<Match> vertical);

} // namespace Tavrel::Game::Common
