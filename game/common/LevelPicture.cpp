/*
 * Converts between a level and its text picture, in which each cell is one token. Going in,
 * SplitPictureFile separates the cells from the elements, and LevelJsonFromPicture cuts both into
 * tokens, checks that they have the same shape and writes the JSON text that the level reader
 * accepts. Going out, LevelCellRows and LevelElementRows print a loaded Level as rows of tokens.
 * Malformed pictures end in a LevelPictureError, and no partial level is returned.
 */
#include "game/common/LevelPicture.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "game/common/CellTokens.h"
#include "game/common/Level.h"
#include "game/common/LevelTile.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Game::Common {

namespace {

using nlohmann::ordered_json;

// Builds the two-key object of a typed cell record: Typed("CandyTile", "RandomCandy") gives
// {"$type": "Tavrel.Game.Common.CandyTile", "type": "RandomCandy"}.
ordered_json Typed(const char* type, const std::string& value) {
    return ordered_json{{"$type", std::string("Tavrel.Game.Common.") + type}, {"type", value}};
}

// A cell record from its token; false for a token that is no cell.
bool CellJson(const std::string& token, ordered_json& out) {
    // These three tokens are settled before the table lookup. The empty cell becomes an object
    // without "$type", which the level reader takes as a plain LevelTile. Each return uses the
    // comma operator to assign the record and then yield true.
    if (token == "..") return out = ordered_json::object(), true;
    if (token == "##") return out = ordered_json{{"$type", "Tavrel.Game.Common.HoleTile"}}, true;
    if (token == "??") return out = Typed("CandyTile", "RandomCandy"), true;
    const TileRow* row = FindTileRowByToken(token);
    // A token can be in the table and still have no record type for level files; it is refused
    // just like an unknown one.
    if (!row || !LevelRecordType(*row)) return false;
    return out = Typed(LevelRecordType(*row), row->name), true;
}

// On failure the output string is left untouched; on success it holds the enum name that the level
// file uses.
bool ElementName(const std::string& token, std::string& out) {
    const auto type = ElementFromToken(token);
    if (!type) return false;
    out = std::string(Core::EnumName(*type));
    return true;
}

// Indexes come in counted from 0 and are shown counted from 1, so row 0, column 2 reads as "row 1,
// column 3".
std::string Where(const char* picture, std::size_t row, std::size_t column, const std::string& token) {
    return std::string(picture) + " picture, row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
           ": '" + token + "'";
}

} // namespace

// Rows may come back with different lengths; comparing them is left to the caller. Tokens are
// split at any run of whitespace, so columns can be padded freely for alignment.
std::vector<std::vector<std::string>> PictureTokens(std::string_view picture) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(picture)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        // Only the first visible character marks a comment line, so an indented ';' works too,
        // while a ';' further along stays part of a token.
        if (first != std::string::npos && line[first] == ';') continue;
        std::istringstream words(line);
        std::vector<std::string> row;
        std::string word;
        while (words >> word) row.push_back(word);
        // Dropped lines leave no empty row behind, so a row number in an error message counts
        // board rows and not lines of the text.
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

// Walks the text once with two flags. Blank lines before the first cell row are ignored, the first
// blank line after it switches to the elements, and later blank lines change nothing. Both outputs
// are cleared first, so a file without a second block leaves the elements empty.
void SplitPictureFile(std::string_view text, std::string& cells, std::string& elements) {
    cells.clear();
    elements.clear();
    std::istringstream lines{std::string(text)};
    std::string line;
    bool seenCells = false;
    bool inElements = false;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        const bool blank = first == std::string::npos;
        // Comment lines are skipped before the blank test has any effect, so a comment between two
        // rows does not split the cells from the elements.
        if (!blank && line[first] == ';') continue;
        if (blank) {
            if (seenCells) inElements = true;
            continue;
        }
        seenCells = true;
        (inElements ? elements : cells) += line + "\n";
    }
}

// The first cell row sets the width and every other row must match it. An empty elements picture
// is allowed and gives each cell the element None.
std::string LevelJsonFromPicture(std::string_view cells, std::string_view elements, const LevelPictureOptions& options) {
    const auto rows = PictureTokens(cells);
    const auto elementRows = PictureTokens(elements);
    // Has to come before rows[0] is read for the width.
    if (rows.empty()) throw LevelPictureError("the cells picture is empty");
    const std::size_t height = rows.size();
    const std::size_t width = rows[0].size();
    if (!elementRows.empty() && elementRows.size() != height) {
        throw LevelPictureError("the elements picture has " + std::to_string(elementRows.size()) +
                                " rows, the cells picture " + std::to_string(height));
    }
    ordered_json tiles = ordered_json::array();
    for (std::size_t y = 0; y < height; ++y) {
        // Both row lengths are checked before the inner loop, which then indexes the two pictures
        // with the same x and y.
        if (rows[y].size() != width) {
            throw LevelPictureError("cells picture, row " + std::to_string(y + 1) + ": " + std::to_string(rows[y].size()) +
                                    " cells where the first row has " + std::to_string(width));
        }
        if (!elementRows.empty() && elementRows[y].size() != width) {
            throw LevelPictureError("elements picture, row " + std::to_string(y + 1) + ": " +
                                    std::to_string(elementRows[y].size()) + " cells where the cells picture has " +
                                    std::to_string(width));
        }
        for (std::size_t x = 0; x < width; ++x) {
            ordered_json cell;
            if (!CellJson(rows[y][x], cell)) throw LevelPictureError(Where("cells", y, x, rows[y][x]) + " is no cell");
            // Stays "None" when there is no elements picture; otherwise ElementName overwrites it
            // or the token is refused.
            std::string element = "None";
            if (!elementRows.empty() && !ElementName(elementRows[y][x], element)) {
                throw LevelPictureError(Where("elements", y, x, elementRows[y][x]) + " is no element");
            }
            // An empty cell keeps no element record of its own kind, but takes one as any cell.
            cell["elementType"] = element;
            tiles.push_back(std::move(cell));
        }
    }
    // With exceptions switched off, the parser reports bad text as a discarded value, so bad JSON
    // and JSON that is not an array end in the same LevelPictureError.
    ordered_json goals = ordered_json::parse(options.goalsJson, nullptr, false);
    if (goals.is_discarded() || !goals.is_array()) throw LevelPictureError("the goals are not a JSON array");
    ordered_json level = {{"id", options.id},
                          {"width", static_cast<int>(width)},
                          {"height", static_cast<int>(height)},
                          {"tiles", tiles},
                          {"limitType", options.limitType == LimitType::Moves ? "Moves" : "Time"},
                          {"limit", options.limit},
                          {"goals", goals},
                          {"availableColors", options.colors},
                          {"score1", options.score1},
                          {"score2", options.score2},
                          {"score3", options.score3},
                          {"awardSpecialCandies", options.awardSpecialCandies},
                          {"awardedSpecialCandyType", options.awardedSpecialCandyType},
                          {"collectableChance", options.collectableChance},
                          {"availableBoosters", ordered_json::object()}};
    // The level reader demands an entry for every booster, even one that is not offered. Taking
    // the names from the enum description keeps this object complete if a booster is added there.
    for (const Core::EnumEntry& booster : Core::EnumDescriptionOf<BoosterType>().entries) {
        level["availableBoosters"][std::string(booster.name)] = options.boostersAvailable;
    }
    return level.dump();
}

// Tokens are joined by single spaces with none at the end, so a row of two empty cells and a hole
// reads ".. .. ##".
std::vector<std::string> LevelCellRows(const Level& level) {
    std::vector<std::string> rows;
    for (int y = 0; y < level.height; ++y) {
        std::string row;
        for (int x = 0; x < level.width; ++x) {
            if (x > 0) row += ' ';
            row += CellToken(level.TileAt(x, y));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Has the same row and column layout as LevelCellRows, so the two results can be laid over each
// other. A cell without a record is printed as having no element.
std::vector<std::string> LevelElementRows(const Level& level) {
    std::vector<std::string> rows;
    for (int y = 0; y < level.height; ++y) {
        std::string row;
        for (int x = 0; x < level.width; ++x) {
            if (x > 0) row += ' ';
            const LevelTile* tile = level.TileAt(x, y);
            row += ElementToken(tile ? tile->elementType : ElementType::None);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Tavrel::Game::Common
