/*
 * Translates between a level's cell records and the short tokens of the board notation, in both
 * directions. Writing finds the record's class by dynamic_cast, then the piece table row that has
 * its type's name; reading finds the row by token and builds the record class its kind calls for.
 * LevelRecordType also decides which rows may match when writing. Elements take a separate pair of
 * functions that go by the row's number, not its name.
 */
#include "game/common/CellTokens.h"

#include "game/common/LevelTile.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Game::Common {

namespace {

// The row whose name is the value's name in the level files.
template <class E>
const TileRow* RowNamed(E value) {
    // A value without a name gives an empty string, which is never matched. Element and background
    // rows are passed over too, as no record holds them.
    const std::string_view name = Core::EnumName(value);
    for (const TileRow& row : kTileRows) {
        if (!name.empty() && name == row.name && LevelRecordType(row)) return &row;
    }
    return nullptr;
}

template <class R, class E>
std::unique_ptr<LevelTile> RecordOf(const TileRow& row) {
    // The row's name is turned back into E's own value, so a row that E does not name yields null
    // instead of a record with a wrong type.
    const auto type = Core::EnumFromName<E>(row.name);
    if (!type) return nullptr;
    auto record = std::make_unique<R>();
    record->type = *type;
    return record;
}

} // namespace

const char* LevelRecordType(const TileRow& row) {
    switch (row.kind) {
    case TileKind::Candy: return "CandyTile";
    case TileKind::HorizontalStriped:
    case TileKind::VerticalStriped:
    case TileKind::Wrapped:
    case TileKind::ColorBomb: return "SpecialCandyTile";
    case TileKind::SpecialBlock: return "SpecialBlockTile";
    case TileKind::Collectable: return "CollectableTile";
    case TileKind::Element:
    case TileKind::Background: break;
    }
    return nullptr;
}

std::string CellToken(const LevelTile* record) {
    if (!record) return "..";
    if (dynamic_cast<const HoleTile*>(record)) return "##";
    const TileRow* row = nullptr;
    if (const auto* candy = dynamic_cast<const CandyTile*>(record)) {
        row = RowNamed(candy->type);
        if (!row) return "??";
    } else if (const auto* special = dynamic_cast<const SpecialCandyTile*>(record)) {
        row = RowNamed(special->type);
        if (!row) return "**";
    } else if (const auto* block = dynamic_cast<const SpecialBlockTile*>(record)) {
        row = RowNamed(block->type);
        if (!row) return "UB";
    } else if (const auto* fruit = dynamic_cast<const CollectableTile*>(record)) {
        row = RowNamed(fruit->type);
    }
    return row ? row->token : "..";
}

std::unique_ptr<LevelTile> CellFromToken(std::string_view token) {
    // An empty cell is a plain LevelTile, not null, because null tells the caller that the token
    // is unknown.
    if (token == "..") return std::make_unique<LevelTile>();
    if (token == "##") return std::make_unique<HoleTile>();
    if (token == "??") {
        auto candy = std::make_unique<CandyTile>();
        candy->type = CandyType::RandomCandy;
        return candy;
    }
    const TileRow* row = FindTileRowByToken(token);
    if (!row) return nullptr;
    switch (row->kind) {
    case TileKind::Candy: return RecordOf<CandyTile, CandyType>(*row);
    case TileKind::HorizontalStriped:
    case TileKind::VerticalStriped:
    case TileKind::Wrapped:
    case TileKind::ColorBomb: return RecordOf<SpecialCandyTile, SpecialCandyType>(*row);
    case TileKind::SpecialBlock: return RecordOf<SpecialBlockTile, SpecialBlockType>(*row);
    case TileKind::Collectable: return RecordOf<CollectableTile, CollectableType>(*row);
    case TileKind::Element:
    case TileKind::Background: break;
    }
    return nullptr;
}

std::string ElementToken(ElementType type) {
    if (type == ElementType::None) return ".";
    const TileRow* row = FindTileRow(TileKind::Element, static_cast<int>(type));
    return row ? row->token : "?";
}

std::optional<ElementType> ElementFromToken(std::string_view token) {
    if (token == ".") return ElementType::None;
    const TileRow* row = FindTileRowByToken(token);
    // A piece's token is refused here even though the table knows it: "B" is no element.
    if (!row || row->kind != TileKind::Element) return std::nullopt;
    return static_cast<ElementType>(row->value);
}

} // namespace Tavrel::Game::Common
