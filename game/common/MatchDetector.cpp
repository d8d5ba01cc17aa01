#include "game/common/MatchDetector.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <optional>

#include "game/common/Candy.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Game::Common {

namespace {

using Engine::GameObject;

struct Offset {
    int dx = 0;
    int dy = 0;
};

// A walk from (anchor + start) in steps of `step`.
struct Extension {
    Offset start;
    Offset step;
};

struct Pattern {
    std::array<Offset, 4> required;
    std::array<Extension, 3> extensions;
    int extensionCount = 0;
};

// Reads the board for one scan: which cells hold a candy of which colour.
class Scan {
public:
    Scan(const GameBoard& b, const CandyGrid& grid)
        : board(b), width(grid.width), height(grid.height), colors(grid.colors.data()), runAcross(grid.runAcross),
          runDown(grid.runDown) {}

    std::optional<CandyColor> ColorAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
        const signed char c = colors[x + y * width];
        if (c == CandyGrid::kNoCandy) return std::nullopt;
        return static_cast<CandyColor>(c);
    }
    bool Same(int x, int y, CandyColor c) const {
        return x >= 0 && y >= 0 && x < width && y < height && colors[x + y * width] == static_cast<signed char>(c);
    }
    // Appends each piece from the start cell on while it is the same colour.
    void Extend(Match& match, int x, int y, Offset step, CandyColor c) const {
        while (Same(x, y, c)) {
            match.AddTile(board.GetTile(x, y));
            x += step.dx;
            y += step.dy;
        }
    }

    // Tests the shaped patterns at every anchor: rows from the top, the last column never.
    std::vector<Match> Shapes(MatchType type, const std::array<Pattern, 4>& patterns, const ScanArea& area) const {
        std::vector<Match> result;
        if (!runAcross || !runDown) return result;  // every pattern holds a run each way
        const int width = board.level.width;
        const int height = board.level.height;
        for (int y = std::max(0, area.top); y < height && y <= area.bottom; ++y) {
            for (int x = std::max(0, area.left); x < width - 1 && x <= area.right; ++x) {
                const auto c = ColorAt(x, y);
                if (!c) continue;
                for (const Pattern& pattern : patterns) {
                    const bool all = std::all_of(pattern.required.begin(), pattern.required.end(),
                                                 [&](Offset o) { return Same(x + o.dx, y + o.dy, *c); });
                    if (!all) continue;
                    Match match;
                    match.type = type;
                    match.tiles.reserve(8);
                    match.AddTile(board.GetTile(x, y));
                    for (Offset o : pattern.required) match.AddTile(board.GetTile(x + o.dx, y + o.dy));
                    for (int i = 0; i < pattern.extensionCount; ++i) {
                        const Extension& e = pattern.extensions[static_cast<std::size_t>(i)];
                        Extend(match, x + e.start.dx, y + e.start.dy, e.step, *c);
                    }
                    result.push_back(std::move(match));
                }
            }
        }
        return result;
    }

    // Straight runs along `step` (right or down); `lines` and `length` count across and along.
    std::vector<Match> Runs(MatchType type, bool horizontal, const ScanArea& area) const {
        std::vector<Match> result;
        if (!(horizontal ? runAcross : runDown)) return result;
        const int lines = horizontal ? board.level.height : board.level.width;
        const int length = horizontal ? board.level.width : board.level.height;
        const Offset step = horizontal ? Offset{1, 0} : Offset{0, 1};
        const int firstLine = std::max(0, horizontal ? area.top : area.left);
        const int lastLine = horizontal ? area.bottom : area.right;
        for (int line = firstLine; line < lines && line <= lastLine; ++line) {
            int i = 0;
            while (i < length - 1) {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                const auto c = ColorAt(x, y);
                if (c && Same(x + step.dx, y + step.dy, *c) && Same(x + 2 * step.dx, y + 2 * step.dy, *c)) {
                    // The run's length first, so that its pieces are held in one go.
                    int n = 3;
                    while (Same(x + n * step.dx, y + n * step.dy, *c)) ++n;
                    Match match;
                    match.type = type;
                    match.tiles.reserve(static_cast<std::size_t>(n));
                    match.AddTile(board.GetTile(x, y));
                    Extend(match, x + step.dx, y + step.dy, step, *c);
                    i += static_cast<int>(match.tiles.size());
                    result.push_back(std::move(match));
                } else {
                    ++i;
                }
            }
        }
        return result;
    }

private:
    const GameBoard& board;
    const int width;
    const int height;
    const signed char* colors;
    const bool runAcross;
    const bool runDown;
};

constexpr Offset kRight{1, 0};
constexpr Offset kLeft{-1, 0};
constexpr Offset kUp{0, -1};
constexpr Offset kDown{0, 1};

// Each T: a bar of three through a junction and a stem of two at a right angle.
constexpr std::array<Pattern, 4> kTPatterns = {{
    // Vertical bar through the anchor, stem to the right.
    {{{{1, 0}, {2, 0}, {0, -1}, {0, 1}}}, {{{{3, 0}, kRight}, {{0, -2}, kUp}, {{0, 2}, kDown}}}, 3},
    // Vertical bar in column x + 2, stem to the left ending at the anchor.
    {{{{1, 0}, {2, 0}, {2, -1}, {2, 1}}}, {{{{-1, 0}, kLeft}, {{2, -2}, kUp}, {{2, 2}, kDown}}}, 3},
    // Horizontal bar centred on the anchor, stem upwards.
    {{{{-1, 0}, {1, 0}, {0, -1}, {0, -2}}}, {{{{-2, 0}, kLeft}, {{2, 0}, kRight}, {{0, -3}, kUp}}}, 3},
    // Horizontal bar centred on the anchor, stem downwards.
    {{{{-1, 0}, {1, 0}, {0, 1}, {0, 2}}}, {{{{-2, 0}, kLeft}, {{2, 0}, kRight}, {{0, 3}, kDown}}}, 3},
}};

// Each L: the anchor is the corner, each arm at least two further cells.
constexpr std::array<Pattern, 4> kLPatterns = {{
    {{{{1, 0}, {2, 0}, {0, 1}, {0, 2}}}, {{{{3, 0}, kRight}, {{0, 3}, kDown}, {}}}, 2},     // right and down
    {{{{1, 0}, {2, 0}, {0, -1}, {0, -2}}}, {{{{3, 0}, kRight}, {{0, -3}, kUp}, {}}}, 2},    // right and up
    {{{{-1, 0}, {-2, 0}, {0, 1}, {0, 2}}}, {{{{-3, 0}, kLeft}, {{0, 3}, kDown}, {}}}, 2},   // left and down
    {{{{-1, 0}, {-2, 0}, {0, -1}, {0, -2}}}, {{{{-3, 0}, kLeft}, {{0, -3}, kUp}, {}}}, 2},  // left and up
}};

// The farthest a pattern's cells lie from its anchor, across or down.
constexpr int Reach(const std::array<Pattern, 4>& patterns) {
    int reach = 0;
    for (const Pattern& pattern : patterns) {
        for (const Offset o : pattern.required) {
            reach = std::max({reach, o.dx, -o.dx, o.dy, -o.dy});
        }
    }
    return reach;
}
static_assert(Reach(kTPatterns) <= kShapeReach && Reach(kLPatterns) <= kShapeReach);

// Whether three candies of one colour stand `step` apart anywhere among the first `count`
// cells (row by row), the first of them in a column left of the last two of its row when
// `width` is given (a run across may not wrap into the next row). Every cell is looked at
// without a branch, sixteen at a time, which the compiler turns into a few vector compares;
// a block that seems to hold one is looked at again cell by cell, with the rows' ends.
bool AnyRun(const signed char* c, std::size_t count, std::size_t step, int width) {
    constexpr std::size_t kBlock = 16;
    const std::size_t starts = count > 2 * step ? count - 2 * step : 0;
    const auto startsRun = [&](std::size_t i) {
        if (width > 0 && static_cast<int>(i % static_cast<std::size_t>(width)) + 2 >= width) return false;
        return c[i] != CandyGrid::kNoCandy && c[i + step] == c[i] && c[i + 2 * step] == c[i];
    };
    std::size_t i = 0;
    for (; i + kBlock <= starts; i += kBlock) {
        unsigned char any = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            const signed char a = c[i + k];
            any |= static_cast<unsigned char>((a != CandyGrid::kNoCandy) & (c[i + k + step] == a) &
                                              (c[i + k + 2 * step] == a));
        }
        if (!any) continue;
        for (std::size_t k = 0; k < kBlock; ++k) {
            if (startsRun(i + k)) return true;
        }
    }
    for (; i < starts; ++i) {
        if (startsRun(i)) return true;
    }
    return false;
}

// Appends the straight matches that share no piece with any of the first `kept` of `out`.
void AddDisjoint(std::vector<Match>& out, std::size_t kept, std::vector<Match>& straight) {
    for (Match& m : straight) {
        const auto end = out.begin() + static_cast<std::ptrdiff_t>(kept);
        const bool overlaps = std::any_of(out.begin(), end, [&m](const Match& s) { return m.Overlaps(s); });
        if (!overlaps) out.push_back(std::move(m));
    }
}

} // namespace

// Handles are compared as they are stored: equal bytes, the same handle.
static_assert(std::has_unique_object_representations_v<Engine::Handle<GameObject>>);

namespace {
bool SameHandle(const Engine::Handle<GameObject>& a, const Engine::Handle<GameObject>& b) {
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof a) == 0;
}
} // namespace

void CandyGrid::Take(const GameBoard& board) {
    const int newWidth = std::max(0, board.level.width);
    const int newHeight = std::max(0, board.level.height);
    const auto cellCount = static_cast<std::size_t>(newWidth * newHeight);
    // Cell i is tiles[i] (GetTile), for the cells the grid has built so far.
    const std::size_t cells = std::min(cellCount, board.tiles.size());
    const Engine::ObjectSlots* world = Engine::Detail::SlotsOf(*board.gameObject);
    // While no object has gone, a cell whose handle is the one read last time holds what it
    // held then: only its colour is read again, through the candy found then.
    const bool keep = world == objects && world->Freed() == objectsFreed && newWidth == width && newHeight == height &&
                      pieces.size() == cells && candies.size() == cellCount;
    width = newWidth;
    height = newHeight;
    objects = world;
    objectsFreed = world->Freed();
    if (!keep) {
        colors.assign(cellCount, kNoCandy);
        present.assign(cellCount, 0);
        candies.assign(cellCount, nullptr);
        pieces.assign(cells, {});
    }
    for (std::size_t i = 0; i < cells; ++i) {
        const Engine::Handle<GameObject>& handle = board.tiles[i];
        if (keep && SameHandle(pieces[i], handle)) {
            if (const Candy* candy = candies[i]) colors[i] = static_cast<signed char>(candy->color);
            continue;
        }
        pieces[i] = handle;
        const GameObject* tile = handle.Get();
        const Candy* candy = tile ? tile->GetComponent<Candy>() : nullptr;
        present[i] = tile ? 1 : 0;
        candies[i] = candy;
        colors[i] = candy ? static_cast<signed char>(candy->color) : kNoCandy;
    }
    runAcross = AnyRun(colors.data(), cellCount, 1, width);
    runDown = AnyRun(colors.data(), cellCount, width, 0);
}

bool CandyGrid::Describes(const GameBoard& board) const {
    if (width != std::max(0, board.level.width) || height != std::max(0, board.level.height)) return false;
    const std::size_t cells = std::min(colors.size(), board.tiles.size());
    if (cells != pieces.size() ||
        std::memcmp(static_cast<const void*>(pieces.data()), static_cast<const void*>(board.tiles.data()),
                    cells * sizeof(Engine::Handle<GameObject>)) != 0) {
        return false;
    }
    // The same handles: a cell that was empty still is (an object gone never comes back), and
    // one that held a piece still does unless the piece is gone, which only needs looking at
    // when any object has gone since. Pieces never lose a part, so a candy is still the candy
    // it was; its colour is compared all the same.
    if (objects != Engine::Detail::SlotsOf(*board.gameObject) || objects->Freed() != objectsFreed) {
        for (std::size_t i = 0; i < cells; ++i) {
            if (present[i] && !pieces[i].Get()) return false;
        }
    }
    for (std::size_t i = 0; i < cells; ++i) {
        if (const Candy* candy = candies[i]; candy && static_cast<signed char>(candy->color) != colors[i]) return false;
    }
    return true;
}

std::vector<Match> HorizontalMatchDetector::DetectMatches(const GameBoard& board, const CandyGrid& grid,
                                                     const ScanArea& area) const {
    return Scan(board, grid).Runs(MatchType::Horizontal, true, area);
}

std::vector<Match> VerticalMatchDetector::DetectMatches(const GameBoard& board, const CandyGrid& grid,
                                                     const ScanArea& area) const {
    return Scan(board, grid).Runs(MatchType::Vertical, false, area);
}

std::vector<Match> TshapedMatchDetector::DetectMatches(const GameBoard& board, const CandyGrid& grid,
                                                     const ScanArea& area) const {
    return Scan(board, grid).Shapes(MatchType::TShaped, kTPatterns, area);
}

std::vector<Match> LshapedMatchDetector::DetectMatches(const GameBoard& board, const CandyGrid& grid,
                                                     const ScanArea& area) const {
    return Scan(board, grid).Shapes(MatchType::LShaped, kLPatterns, area);
}

std::vector<Match> CombineMatches(std::vector<Match> tShaped, std::vector<Match> lShaped,
                                  std::vector<Match> horizontal, std::vector<Match> vertical) {
    if (!tShaped.empty() || !lShaped.empty()) {
        // With a T on the board, the L matches go, wherever they lie.
        std::vector<Match> combined = std::move(tShaped.empty() ? lShaped : tShaped);
        const std::size_t shaped = combined.size();
        AddDisjoint(combined, shaped, horizontal);
        AddDisjoint(combined, shaped, vertical);
        return combined;
    }
    if (horizontal.empty()) return vertical;
    std::vector<Match> combined = std::move(horizontal);
    AddDisjoint(combined, combined.size(), vertical);
    return combined;
}

} // namespace Tavrel::Game::Common
