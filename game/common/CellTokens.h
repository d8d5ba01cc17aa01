#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/Enums.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// The tokens of the board notation (BoardNotation.h) for a level's cell records, read from
// the piece table (kTileRows): "B", "R-", "**", "MM", "ch"... Besides the table's, ".." is a
// playable cell that starts empty, "##" a hole and "??" a candy the board draws.

// The token of a cell record; null is an empty cell.
std::string CellToken(const LevelTile* record);
// The cell record a token stands for; null when it stands for none.
std::unique_ptr<LevelTile> CellFromToken(std::string_view token);
// The name of the level record's type ("CandyTile", "SpecialCandyTile", ...) that holds a
// piece of the row, with the row's name as its `type`; null for cell elements and
// background cells, which no record holds.
const char* LevelRecordType(const TileRow& row);

// The elements picture: "." none, then the table's ("H", "I", "S1", "S2").
std::string ElementToken(ElementType type);
std::optional<ElementType> ElementFromToken(std::string_view token);

} // namespace Tavrel::Game::Common
