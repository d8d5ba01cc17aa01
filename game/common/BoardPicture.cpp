/*
 * Converts between a level's tiles and their text picture. Reading splits both texts into rows of
 * tokens, checks their sizes, builds the tiles in a separate list and moves them into the level
 * once every token has been understood. Writing goes through one shared grid walk that is given a
 * different token function for cells and for elements.
 */
#include "game/common/BoardPicture.h"

#include <memory>
#include <vector>

#include "game/common/CellTokens.h"
#include "game/common/LevelValidator.h"

namespace Tavrel::Game::Common {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Splits on blanks and newlines: "B G", a blank line and ".. R" give two rows of two tokens. Rows
// without tokens are dropped, so the row numbers in error messages do not count blank lines.
Rows Tokens(std::string_view picture) {
    Rows rows;
    std::vector<std::string> row;
    std::string token;
    const auto endToken = [&] {
        if (!token.empty()) row.push_back(std::move(token));
        // A moved-from string has an unspecified value, so it is cleared before the next token is
        // gathered.
        token.clear();
    };
    for (const char c : picture) {
        if (c == '\n') {
            endToken();
            if (!row.empty()) rows.push_back(std::move(row));
            row.clear();
        } else if (c == ' ' || c == '\t' || c == '\r') {
            endToken();
        } else {
            token += c;
        }
    }
    // The text may end without a newline, so the last token and row are flushed here.
    endToken();
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

// tokenOf receives what TileAt returns and has to cope with a missing record itself.
template <class TokenOf>
std::string Picture(const Level& level, TokenOf tokenOf) {
    std::string out;
    for (int y = 0; y < level.height; ++y) {
        if (y > 0) out += '\n';
        for (int x = 0; x < level.width; ++x) {
            if (x > 0) out += ' ';
            out += tokenOf(level.TileAt(x, y));
        }
    }
    return out;
}

// Indices count from 0 and messages from 1: Place(1, 2) gives "row 2, column 3".
std::string Place(std::size_t row, std::size_t column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

} // namespace

bool ReadBoardPicture(std::string_view cells, std::string_view elements, Level& level, std::string& error) {
    const Rows rows = Tokens(cells);
    const Rows elementRows = Tokens(elements);
    const std::size_t height = rows.size();
    // The first row sets the width the others must match. If both pictures are empty, the result
    // is a 0 by 0 level without tiles.
    const std::size_t width = height > 0 ? rows[0].size() : 0;
    if (height > static_cast<std::size_t>(kMaxBoardSide) || width > static_cast<std::size_t>(kMaxBoardSide)) {
        error = "a board can be at most " + std::to_string(kMaxBoardSide) + " cells each way";
        return false;
    }
    // An empty elements picture is allowed, and the cells then keep the element that CellFromToken
    // gave them.
    if (!elementRows.empty() && elementRows.size() != height) {
        error = "the elements have " + std::to_string(elementRows.size()) + " rows, the cells " + std::to_string(height);
        return false;
    }
    // Built apart from the level so that an error return further down leaves the level unchanged.
    std::vector<std::unique_ptr<LevelTile>> tiles;
    for (std::size_t y = 0; y < height; ++y) {
        if (rows[y].size() != width) {
            error = "row " + std::to_string(y + 1) + " has " + std::to_string(rows[y].size()) + " cells, row 1 has " +
                    std::to_string(width);
            return false;
        }
        if (!elementRows.empty() && elementRows[y].size() != width) {
            error = "row " + std::to_string(y + 1) + " of the elements has " + std::to_string(elementRows[y].size()) +
                    " cells, the cells have " + std::to_string(width);
            return false;
        }
        for (std::size_t x = 0; x < width; ++x) {
            std::unique_ptr<LevelTile> cell = CellFromToken(rows[y][x]);
            if (!cell) {
                error = Place(y, x) + ": unknown token '" + rows[y][x] + "'";
                return false;
            }
            if (!elementRows.empty()) {
                const auto element = ElementFromToken(elementRows[y][x]);
                if (!element) {
                    error = Place(y, x) + ": unknown element '" + elementRows[y][x] + "'";
                    return false;
                }
                cell->elementType = *element;
            }
            // Tiles are stored row by row: with width 3, row index 1 and column index 2 land at
            // index 5.
            tiles.push_back(std::move(cell));
        }
    }
    // Nothing can fail from here on. Size and tiles change together, and the limit check above
    // bounds both values before they are cast to int.
    level.width = static_cast<int>(width);
    level.height = static_cast<int>(height);
    level.tiles = std::move(tiles);
    return true;
}

std::string CellsPicture(const Level& level) { return Picture(level, CellToken); }

std::string LevelElementsPicture(const Level& level) {
    return Picture(level, [](const LevelTile* record) {
        return ElementToken(record ? record->elementType : ElementType::None);
    });
}

} // namespace Tavrel::Game::Common
