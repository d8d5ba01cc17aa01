#pragma once

#include <cstddef>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// Two pieces whose exchange makes a match.
struct BoardSwap {
    Engine::Handle<Engine::GameObject> tileA;
    Engine::Handle<Engine::GameObject> tileB;
};

// The swaps that make a match on the board as it stood when they were last taken. Taking
// them only notes the pieces and their colours; the list is worked out the first time it is
// read. A move takes them after every fall, but only the last of those is ever read (when
// the board takes a touch again, or the hint looks for a move). Reads as a list of BoardSwap.
class PossibleSwaps {
public:
    // Notes the board as it stands now.
    void Take(const GameBoard& board);
    void clear();

    std::size_t size() const { return List().size(); }
    bool empty() const { return List().empty(); }
    const BoardSwap& operator[](std::size_t i) const { return List()[i]; }
    const BoardSwap& front() const { return List().front(); }
    std::vector<BoardSwap>::const_iterator begin() const { return List().begin(); }
    std::vector<BoardSwap>::const_iterator end() const { return List().end(); }
    const std::vector<BoardSwap>& List() const {
        if (pending) Work();
        return swaps;
    }

private:
    void Work() const;
    int width = 0;
    int height = 0;
    // Each cell's piece when the swaps were taken (null ones count as none, even if the
    // handle was reused since), and its candy's colour number (negative: no candy).
    std::vector<Engine::Handle<Engine::GameObject>> pieces;
    std::vector<unsigned char> present;
    mutable std::vector<signed char> colors;
    mutable std::vector<BoardSwap> swaps;
    mutable bool pending = false;
};

} // namespace Tavrel::Game::Common
