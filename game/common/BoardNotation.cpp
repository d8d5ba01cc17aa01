/*
 * Draws the live board as text. The row functions walk the level's height and width and turn each
 * cell into a token, and the picture functions join those rows into one string.
 */
#include "game/common/BoardNotation.h"

#include "game/common/GameBoard.h"
#include "game/common/LevelTile.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Game::Common {

namespace {

// Newlines go between rows only, so there is no trailing one, and an empty list gives an empty
// string.
std::string Join(const std::vector<std::string>& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += '\n';
        out += rows[i];
    }
    return out;
}

} // namespace

// A null tile is an empty cell; a piece without a row in the piece table shows as "?!".
std::string PieceToken(const Engine::GameObject* tile) {
    if (!tile) return "..";
    const TileRow* row = TileRowOf(*tile);
    return row ? row->token : "?!";
}

std::vector<std::string> BoardRows(const GameBoard& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.level.height; ++y) {
        std::string row;
        for (int x = 0; x < board.level.width; ++x) {
            if (x > 0) row += ' ';
            // The hole test comes first, so a hole is drawn as ## whatever GetTile would give. A
            // cell without a level record is drawn by its piece.
            row += (board.level.TileAt(x, y) && board.level.TileAt(x, y)->IsHole()) ? "##" : PieceToken(board.GetTile(x, y));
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
            // A cell without a record is written as having no element.
            row += ElementToken(record ? record->elementType : ElementType::None);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string BoardPicture(const GameBoard& board) { return Join(BoardRows(board)); }

std::string ElementsPicture(const GameBoard& board) { return Join(ElementRows(board)); }

} // namespace Tavrel::Game::Common
