#include <algorithm>
#include <utility>

#include "game/common/Candy.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Game::Common {

namespace {
const Candy* CandyAt(const GameBoard& board, int x, int y) {
    const Engine::GameObject* tile = board.GetTile(x, y);
    return tile ? tile->GetComponent<Candy>() : nullptr;
}

// Candies of `color` next to (x, y) in one direction, up to the first cell that is not one.
int CountRun(const GameBoard& board, int x, int y, int dx, int dy, CandyColor color) {
    int count = 0;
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
    return 1 + CountRun(*this, x, y, -1, 0, candy->color) + CountRun(*this, x, y, 1, 0, candy->color) >= 3;
}

bool GameBoard::HasVerticalMatch(int x, int y) const {
    const Candy* candy = CandyAt(*this, x, y);
    if (!candy) return false;
    return 1 + CountRun(*this, x, y, 0, -1, candy->color) + CountRun(*this, x, y, 0, 1, candy->color) >= 3;
}

std::vector<Match> GameBoard::DetectAndCombineMatches() const {
    auto tShaped = tShapedMatchDetector->DetectMatches(*this);
    auto lShaped = lShapedMatchDetector->DetectMatches(*this);
    auto horizontal = horizontalMatchDetector->DetectMatches(*this);
    auto vertical = verticalMatchDetector->DetectMatches(*this);
    return CombineMatches(std::move(tShaped), std::move(lShaped), std::move(horizontal), std::move(vertical));
}

// Every exchange of two neighbours (right, then below) that leaves a line of three at
// either cell. The test runs on a grid of candy colours taken once, with the two cells
// exchanged in it: the same answer as exchanging the pieces and asking HasMatch, without
// looking up every piece's components again for every exchange.
std::vector<GameBoard::Swap> GameBoard::DetectPossibleSwaps() {
    const int w = level.width;
    const int h = level.height;
    constexpr int kNoCandy = -1;
    std::vector<int> colors(static_cast<std::size_t>(std::max(0, w * h)), kNoCandy);
    for (int i = 0; i < w * h; ++i) {
        if (const Candy* candy = CandyAt(*this, i % w, i / w)) colors[static_cast<std::size_t>(i)] = static_cast<int>(candy->color);
    }
    auto at = [&](int x, int y) { return colors[static_cast<std::size_t>(x + y * w)]; };
    auto run = [&](int x, int y, int dx, int dy, int color) {
        int count = 0;
        for (x += dx, y += dy; x >= 0 && y >= 0 && x < w && y < h && at(x, y) == color; x += dx, y += dy) ++count;
        return count;
    };
    auto hasMatch = [&](int x, int y) {
        const int color = at(x, y);
        if (color == kNoCandy) return false;
        return 1 + run(x, y, -1, 0, color) + run(x, y, 1, 0, color) >= 3 ||
               1 + run(x, y, 0, -1, color) + run(x, y, 0, 1, color) >= 3;
    };

    std::vector<Swap> swaps;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Engine::GameObject* p = GetTile(x, y);
            if (!p) continue;
            const int neighbours[2][2] = {{1, 0}, {0, 1}};
            for (const auto& n : neighbours) {
                const int qx = x + n[0];
                const int qy = y + n[1];
                if (qx >= w || qy >= h) continue;
                Engine::GameObject* q = GetTile(qx, qy);
                if (!q) continue;
                auto& a = colors[static_cast<std::size_t>(x + y * w)];
                auto& b = colors[static_cast<std::size_t>(qx + qy * w)];
                std::swap(a, b);
                if (hasMatch(x, y) || hasMatch(qx, qy)) swaps.push_back({p, q});
                std::swap(a, b);
            }
        }
    }
    return swaps;
}

} // namespace Tavrel::Game::Common
