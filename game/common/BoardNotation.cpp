#include "game/common/BoardNotation.h"

#include "engine/GameObject.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelTile.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

namespace {

constexpr char kColorLetters[] = {'B', 'G', 'O', 'P', 'R', 'Y'};

std::string Join(const std::vector<std::string>& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += '\n';
        out += rows[i];
    }
    return out;
}

} // namespace

std::string PieceToken(const Engine::GameObject* tile) {
    if (!tile) return "..";
    if (tile->GetComponent<ColorBomb>()) return "**";
    if (const auto* candy = tile->GetComponent<Candy>()) {
        std::string token(1, kColorLetters[static_cast<int>(candy->color)]);
        if (const auto* striped = tile->GetComponent<StripedCandy>()) {
            token += striped->direction == StripeDirection::Horizontal ? "-" : "|";
        } else if (tile->GetComponent<WrappedCandy>()) {
            token += "@";
        }
        return token;
    }
    if (tile->GetComponent<Marshmallow>()) return "MM";
    if (tile->GetComponent<Chocolate>()) return "CH";
    if (tile->GetComponent<Unbreakable>()) return "UB";
    if (const auto* fruit = tile->GetComponent<Collectable>()) {
        return fruit->type == CollectableType::Cherry ? "ch" : "wm";
    }
    return "?!";
}

std::string ElementToken(ElementType type) {
    switch (type) {
    case ElementType::None: return ".";
    case ElementType::Honey: return "H";
    case ElementType::Ice: return "I";
    case ElementType::Syrup1: return "S1";
    case ElementType::Syrup2: return "S2";
    }
    return "?";
}

std::vector<std::string> BoardRows(const GameBoard& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.level.height; ++y) {
        std::string row;
        for (int x = 0; x < board.level.width; ++x) {
            if (x > 0) row += ' ';
            row += dynamic_cast<const HoleTile*>(board.level.TileAt(x, y)) ? "##" : PieceToken(board.GetTile(x, y));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> ElementRows(const GameBoard& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.level.height; ++y) {
        std::string row;
        for (int x = 0; x < board.level.width; ++x) {
            if (x > 0) row += ' ';
            const LevelTile* record = board.level.TileAt(x, y);
            row += ElementToken(record ? record->elementType : ElementType::None);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string BoardPicture(const GameBoard& board) { return Join(BoardRows(board)); }

std::string ElementsPicture(const GameBoard& board) { return Join(ElementRows(board)); }

} // namespace Tavrel::Game::Common
