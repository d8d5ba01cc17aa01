#include "game/common/LevelPicture.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "game/common/BoardNotation.h"
#include "game/common/Level.h"
#include "game/common/LevelTile.h"

namespace Tavrel::Game::Common {

namespace {

using nlohmann::ordered_json;

constexpr char kColorLetters[] = {'B', 'G', 'O', 'P', 'R', 'Y'};
constexpr const char* kColorNames[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};

int ColorIndex(char letter) {
    for (int i = 0; i < 6; ++i) {
        if (kColorLetters[i] == letter) return i;
    }
    return -1;
}

ordered_json Typed(const char* type, const std::string& value) {
    return ordered_json{{"$type", std::string("Tavrel.Game.Common.") + type}, {"type", value}};
}

// A cell record from its token; nullopt-like empty for a token that is no cell.
bool CellJson(const std::string& token, ordered_json& out) {
    if (token == "..") return out = ordered_json::object(), true;
    if (token == "##") return out = ordered_json{{"$type", "Tavrel.Game.Common.HoleTile"}}, true;
    if (token == "??") return out = Typed("CandyTile", "RandomCandy"), true;
    if (token == "**") return out = Typed("SpecialCandyTile", "ColorBomb"), true;
    if (token == "MM") return out = Typed("SpecialBlockTile", "Marshmallow"), true;
    if (token == "CH") return out = Typed("SpecialBlockTile", "Chocolate"), true;
    if (token == "UB") return out = Typed("SpecialBlockTile", "Unbreakable"), true;
    if (token == "ch") return out = Typed("CollectableTile", "Cherry"), true;
    if (token == "wm") return out = Typed("CollectableTile", "Watermelon"), true;
    const int color = token.empty() ? -1 : ColorIndex(token[0]);
    if (color < 0 || token.size() > 2) return false;
    const std::string name = kColorNames[color];
    if (token.size() == 1) return out = Typed("CandyTile", name + "Candy"), true;
    switch (token[1]) {
    case '-': return out = Typed("SpecialCandyTile", name + "CandyHorizontalStriped"), true;
    case '|': return out = Typed("SpecialCandyTile", name + "CandyVerticalStriped"), true;
    case '@': return out = Typed("SpecialCandyTile", name + "CandyWrapped"), true;
    default: return false;
    }
}

bool ElementName(const std::string& token, std::string& out) {
    if (token == ".") return out = "None", true;
    if (token == "H") return out = "Honey", true;
    if (token == "I") return out = "Ice", true;
    if (token == "S1") return out = "Syrup1", true;
    if (token == "S2") return out = "Syrup2", true;
    return false;
}

std::string Where(const char* picture, std::size_t row, std::size_t column, const std::string& token) {
    return std::string(picture) + " picture, row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
           ": '" + token + "'";
}

std::string CellToken(const LevelTile* tile) {
    if (!tile) return "..";
    if (dynamic_cast<const HoleTile*>(tile)) return "##";
    if (const auto* candy = dynamic_cast<const CandyTile*>(tile)) {
        const int v = static_cast<int>(candy->type);
        return v >= 0 && v < 6 ? std::string(1, kColorLetters[v]) : "??";
    }
    if (const auto* special = dynamic_cast<const SpecialCandyTile*>(tile)) {
        const int v = static_cast<int>(special->type);
        if (v < 0 || v >= 18) return "**";
        return std::string(1, kColorLetters[v % 6]) + (v / 6 == 0 ? "-" : v / 6 == 1 ? "|" : "@");
    }
    if (const auto* block = dynamic_cast<const SpecialBlockTile*>(tile)) {
        switch (block->type) {
        case SpecialBlockType::Marshmallow: return "MM";
        case SpecialBlockType::Chocolate: return "CH";
        case SpecialBlockType::Unbreakable: return "UB";
        }
    }
    if (const auto* fruit = dynamic_cast<const CollectableTile*>(tile)) {
        return fruit->type == CollectableType::Cherry ? "ch" : "wm";
    }
    return "..";
}

} // namespace

std::vector<std::vector<std::string>> PictureTokens(std::string_view picture) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(picture)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] == ';') continue;
        std::istringstream words(line);
        std::vector<std::string> row;
        std::string word;
        while (words >> word) row.push_back(word);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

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
        if (!blank && line[first] == ';') continue;
        if (blank) {
            if (seenCells) inElements = true;
            continue;
        }
        seenCells = true;
        (inElements ? elements : cells) += line + "\n";
    }
}

std::string LevelJsonFromPicture(std::string_view cells, std::string_view elements, const LevelPictureOptions& options) {
    const auto rows = PictureTokens(cells);
    const auto elementRows = PictureTokens(elements);
    if (rows.empty()) throw LevelPictureError("the cells picture is empty");
    const std::size_t height = rows.size();
    const std::size_t width = rows[0].size();
    if (!elementRows.empty() && elementRows.size() != height) {
        throw LevelPictureError("the elements picture has " + std::to_string(elementRows.size()) +
                                " rows, the cells picture " + std::to_string(height));
    }
    ordered_json tiles = ordered_json::array();
    for (std::size_t y = 0; y < height; ++y) {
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
            std::string element = "None";
            if (!elementRows.empty() && !ElementName(elementRows[y][x], element)) {
                throw LevelPictureError(Where("elements", y, x, elementRows[y][x]) + " is no element");
            }
            // An empty cell keeps no element record of its own kind, but takes one as any cell.
            cell["elementType"] = element;
            tiles.push_back(std::move(cell));
        }
    }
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
                          {"availableBoosters",
                           {{"Bomb", options.boostersAvailable},
                            {"Lollipop", options.boostersAvailable},
                            {"Switch", options.boostersAvailable},
                            {"ColorBomb", options.boostersAvailable}}}};
    return level.dump();
}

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
