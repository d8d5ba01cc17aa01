#include "game/common/BoardPicture.h"

#include <memory>
#include <vector>

#include "game/common/LevelValidator.h"

namespace Tavrel::Game::Common {

namespace {

constexpr char kColorLetters[] = {'B', 'G', 'O', 'P', 'R', 'Y'};

// The same tokens as ElementToken of BoardNotation.h, kept here so the reader stands alone.
const char* ElementTokenOf(ElementType type) {
    switch (type) {
    case ElementType::None: return ".";
    case ElementType::Honey: return "H";
    case ElementType::Ice: return "I";
    case ElementType::Syrup1: return "S1";
    case ElementType::Syrup2: return "S2";
    }
    return "?";
}

using Rows = std::vector<std::vector<std::string>>;

Rows Tokens(std::string_view picture) {
    Rows rows;
    std::vector<std::string> row;
    std::string token;
    const auto endToken = [&] {
        if (!token.empty()) row.push_back(std::move(token));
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
    endToken();
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

int ColorIndex(char letter) {
    for (int i = 0; i < 6; ++i)
        if (kColorLetters[i] == letter) return i;
    return -1;
}

std::unique_ptr<LevelTile> CellFromToken(const std::string& token) {
    if (token == "..") return std::make_unique<LevelTile>();
    if (token == "##") return std::make_unique<HoleTile>();
    if (token == "??") {
        auto candy = std::make_unique<CandyTile>();
        candy->type = CandyType::RandomCandy;
        return candy;
    }
    if (token == "**") {
        auto bomb = std::make_unique<SpecialCandyTile>();
        bomb->type = SpecialCandyType::ColorBomb;
        return bomb;
    }
    const auto block = [](SpecialBlockType type) {
        auto tile = std::make_unique<SpecialBlockTile>();
        tile->type = type;
        return tile;
    };
    if (token == "MM") return block(SpecialBlockType::Marshmallow);
    if (token == "CH") return block(SpecialBlockType::Chocolate);
    if (token == "UB") return block(SpecialBlockType::Unbreakable);
    const auto fruit = [](CollectableType type) {
        auto tile = std::make_unique<CollectableTile>();
        tile->type = type;
        return tile;
    };
    if (token == "ch") return fruit(CollectableType::Cherry);
    if (token == "wm") return fruit(CollectableType::Watermelon);
    const int color = token.empty() ? -1 : ColorIndex(token[0]);
    if (color < 0 || token.size() > 2) return nullptr;
    if (token.size() == 1) {
        auto candy = std::make_unique<CandyTile>();
        candy->type = static_cast<CandyType>(color);
        return candy;
    }
    int kind = -1;  // 0 horizontal striped, 1 vertical striped, 2 wrapped
    if (token[1] == '-') kind = 0;
    if (token[1] == '|') kind = 1;
    if (token[1] == '@') kind = 2;
    if (kind < 0) return nullptr;
    auto special = std::make_unique<SpecialCandyTile>();
    special->type = static_cast<SpecialCandyType>(kind * 6 + color);
    return special;
}

std::optional<ElementType> ElementFromToken(const std::string& token) {
    for (ElementType type : {ElementType::None, ElementType::Honey, ElementType::Ice, ElementType::Syrup1,
                             ElementType::Syrup2}) {
        if (token == ElementTokenOf(type)) return type;
    }
    return std::nullopt;
}

std::string CellToken(const LevelTile* record) {
    if (!record) return "..";
    if (dynamic_cast<const HoleTile*>(record)) return "##";
    if (const auto* candy = dynamic_cast<const CandyTile*>(record)) {
        const int value = static_cast<int>(candy->type);
        return value >= 0 && value < 6 ? std::string(1, kColorLetters[value]) : "??";
    }
    if (const auto* special = dynamic_cast<const SpecialCandyTile*>(record)) {
        const int value = static_cast<int>(special->type);
        if (value < 0 || value >= 18) return "**";
        static constexpr char kKinds[] = {'-', '|', '@'};
        return std::string{kColorLetters[value % 6], kKinds[value / 6]};
    }
    if (const auto* block = dynamic_cast<const SpecialBlockTile*>(record)) {
        switch (block->type) {
        case SpecialBlockType::Marshmallow: return "MM";
        case SpecialBlockType::Chocolate: return "CH";
        case SpecialBlockType::Unbreakable: return "UB";
        }
        return "UB";
    }
    if (const auto* fruit = dynamic_cast<const CollectableTile*>(record)) {
        return fruit->type == CollectableType::Cherry ? "ch" : "wm";
    }
    return "..";
}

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

std::string Place(std::size_t row, std::size_t column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

} // namespace

bool ReadBoardPicture(std::string_view cells, std::string_view elements, Level& level, std::string& error) {
    const Rows rows = Tokens(cells);
    const Rows elementRows = Tokens(elements);
    const std::size_t height = rows.size();
    const std::size_t width = height > 0 ? rows[0].size() : 0;
    if (height > static_cast<std::size_t>(kMaxBoardSide) || width > static_cast<std::size_t>(kMaxBoardSide)) {
        error = "a board can be at most " + std::to_string(kMaxBoardSide) + " cells each way";
        return false;
    }
    if (!elementRows.empty() && elementRows.size() != height) {
        error = "the elements have " + std::to_string(elementRows.size()) + " rows, the cells " + std::to_string(height);
        return false;
    }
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
            tiles.push_back(std::move(cell));
        }
    }
    level.width = static_cast<int>(width);
    level.height = static_cast<int>(height);
    level.tiles = std::move(tiles);
    return true;
}

std::string CellsPicture(const Level& level) { return Picture(level, CellToken); }

std::string LevelElementsPicture(const Level& level) {
    return Picture(level, [](const LevelTile* record) {
        return std::string(ElementTokenOf(record ? record->elementType : ElementType::None));
    });
}

} // namespace Tavrel::Game::Common
