#pragma once

#include <vector>

#include "game/common/Match.h"

namespace Tavrel::Game::Common {

class GameBoard;

// Finds every group of one shape on the board as it stands; never changes a cell.
// Only candies match (plain, striped, wrapped); anything else ends a run.
class MatchDetector {
public:
    virtual ~MatchDetector() = default;
    virtual std::vector<Match> DetectMatches(const GameBoard& board) const = 0;
};

// Runs of three or more, each reported once from left to right.
class HorizontalMatchDetector : public MatchDetector {
public:
    std::vector<Match> DetectMatches(const GameBoard& board) const override;
};

// Runs of three or more, each reported once from top to bottom.
class VerticalMatchDetector : public MatchDetector {
public:
    std::vector<Match> DetectMatches(const GameBoard& board) const override;
};

// A bar of three through a junction plus a stem of two; four patterns per anchor.
class TshapedMatchDetector : public MatchDetector {
public:
    std::vector<Match> DetectMatches(const GameBoard& board) const override;
};

// Two arms of at least two cells each leaving a corner; four patterns per anchor.
class LshapedMatchDetector : public MatchDetector {
public:
    std::vector<Match> DetectMatches(const GameBoard& board) const override;
};

// The list a resolution pass explodes: the T matches (else the L matches) with the straight
// runs that share no piece with them; without shapes, the horizontal runs with the vertical
// runs that share no piece with them. Shaped matches are never tested against each other.
std::vector<Match> CombineMatches(std::vector<Match> tShaped, std::vector<Match> lShaped,
                                  std::vector<Match> horizontal, std::vector<Match> vertical);

} // namespace Tavrel::Game::Common
