#include "game/common/PossibleSwaps.h"

#include <algorithm>
#include <utility>

#include "game/common/GameBoard.h"

namespace Tavrel::Game::Common {

void PossibleSwaps::Take(const GameBoard& board) {
    // The board's grid has read which cells hold a piece and of which colour.
    const CandyGrid& grid = board.Grid();
    width = grid.width;
    height = grid.height;
    const auto cells = static_cast<std::size_t>(width * height);
    present = grid.present;
    colors = grid.colors;
    pieces.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        if (present[i]) {
            pieces[i] = board.tiles[i];
        } else {
            pieces[i].Reset();
        }
    }
    pending = true;
}

void PossibleSwaps::clear() {
    swaps.clear();
    pending = false;
}

// Every exchange of two neighbours (right, then below) that leaves a line of three at
// either cell, tried on the grid of colours with the two cells exchanged in it.
void PossibleSwaps::Work() const {
    pending = false;
    swaps.clear();
    const int w = width;
    const int h = height;
    constexpr signed char kNoCandy = -1;
    auto at = [&](int x, int y) { return colors[static_cast<std::size_t>(x + y * w)]; };
    auto run = [&](int x, int y, int dx, int dy, signed char color) {
        int count = 0;
        for (x += dx, y += dy; x >= 0 && y >= 0 && x < w && y < h && at(x, y) == color; x += dx, y += dy) ++count;
        return count;
    };
    auto hasMatch = [&](int x, int y) {
        const signed char color = at(x, y);
        if (color == kNoCandy) return false;
        return 1 + run(x, y, -1, 0, color) + run(x, y, 1, 0, color) >= 3 ||
               1 + run(x, y, 0, -1, color) + run(x, y, 0, 1, color) >= 3;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto p = static_cast<std::size_t>(x + y * w);
            if (!present[p]) continue;
            const int neighbours[2][2] = {{1, 0}, {0, 1}};
            for (const auto& n : neighbours) {
                const int qx = x + n[0];
                const int qy = y + n[1];
                if (qx >= w || qy >= h) continue;
                const auto q = static_cast<std::size_t>(qx + qy * w);
                if (!present[q]) continue;
                std::swap(colors[p], colors[q]);
                const bool match = hasMatch(x, y) || hasMatch(qx, qy);
                std::swap(colors[p], colors[q]);
                if (match) swaps.push_back({pieces[p], pieces[q]});
            }
        }
    }
}

} // namespace Tavrel::Game::Common
