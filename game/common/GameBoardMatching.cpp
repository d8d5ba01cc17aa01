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
// either cell. The pieces' own cells are not touched, only the grid, and it is put back.
std::vector<GameBoard::Swap> GameBoard::DetectPossibleSwaps() {
    std::vector<Swap> swaps;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            Engine::GameObject* p = GetTile(x, y);
            if (!p) continue;
            const int neighbours[2][2] = {{1, 0}, {0, 1}};
            for (const auto& n : neighbours) {
                const int qx = x + n[0];
                const int qy = y + n[1];
                if (qx >= level.width || qy >= level.height) continue;
                Engine::GameObject* q = GetTile(qx, qy);
                if (!q) continue;
                SetTile(q, x, y);
                SetTile(p, qx, qy);
                if (HasMatch(x, y) || HasMatch(qx, qy)) swaps.push_back({p, q});
                SetTile(p, x, y);
                SetTile(q, qx, qy);
            }
        }
    }
    return swaps;
}

} // namespace Tavrel::Game::Common
