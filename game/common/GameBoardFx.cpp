/*
 * Works out where board effects are drawn, from the cell centres in tilePositions. LineEnds gives
 * the two ends of a row or column, and ShowMatchScore places the points of a match in the middle
 * of its cells.
 */
#include "engine/World.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/Tile.h"

namespace Tavrel::Game::Common {

using Engine::Vec2;

std::pair<Vec2, Vec2> GameBoard::LineEnds(bool horizontal, int line) const {
    const Vec2 cell = CellSize();
    const int last = horizontal ? level.width - 1 : level.height - 1;
    const auto centre = [&](int along) -> std::optional<Vec2> {
        const int x = horizontal ? along : line;
        const int y = horizontal ? line : along;
        const auto index = static_cast<std::size_t>(x + y * level.width);
        if (x < 0 || y < 0 || x >= level.width || y >= level.height || index >= tilePositions.size()) return std::nullopt;
        return tilePositions[index];
    };
    const auto first = centre(0);
    const auto end = centre(last);
    // A line outside the board gives two zero vectors.
    if (!first || !end) return {};
    // From edge to edge: half a cell past both end cells.
    const Vec2 half = horizontal ? Vec2{cell.x * 0.5f, 0.0f} : Vec2{0.0f, -cell.y * 0.5f};
    // Rows count downwards while world y grows upwards, hence the negative half height:
    // subtracting it moves the first end up.
    return {*first - half, *end + half};
}

void GameBoard::ShowMatchScore(const std::vector<BoardCell>& cells, int points, std::optional<CandyColor> color) {
    if (!fxPool || !fxPool->scoreTextPool || cells.empty() || points <= 0 || !GetWorld().Presented()) return;
    Vec2 sum{};
    int counted = 0;
    for (const BoardCell& c : cells) {
        const auto index = static_cast<std::size_t>(c.x + c.y * level.width);
        if (index >= tilePositions.size()) continue;
        sum += tilePositions[index];
        ++counted;
    }
    // Cells without a known position are left out of the average, and with none left there is
    // nothing to divide by.
    if (counted == 0) return;
    FxCue cue;
    cue.color = color;
    cue.points = points;
    ShowEffectAt(fxPool->scoreTextPool, sum * (1.0f / static_cast<float>(counted)), &cue);
}

} // namespace Tavrel::Game::Common
