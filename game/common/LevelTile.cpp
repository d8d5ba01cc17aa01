/*
 * Reads the JSON fields of each kind of cell record: the shared element first, then the kind's own
 * type where it has one.
 */
#include "game/common/LevelTile.h"

#include "core/JsonReader.h"

namespace Tavrel::Game::Common {

void ReadJson(Core::JsonReader& reader, LevelTile& tile) { reader.Field("elementType", tile.elementType); }

void ReadJson(Core::JsonReader& reader, CandyTile& tile) {
    // The cast selects the LevelTile overload; without it this function would call itself without
    // end. The other subclasses do the same.
    ReadJson(reader, static_cast<LevelTile&>(tile));
    reader.Field("type", tile.type);
}

void ReadJson(Core::JsonReader& reader, SpecialCandyTile& tile) {
    ReadJson(reader, static_cast<LevelTile&>(tile));
    reader.Field("type", tile.type);
}

void ReadJson(Core::JsonReader& reader, SpecialBlockTile& tile) {
    ReadJson(reader, static_cast<LevelTile&>(tile));
    reader.Field("type", tile.type);
}

void ReadJson(Core::JsonReader& reader, CollectableTile& tile) {
    ReadJson(reader, static_cast<LevelTile&>(tile));
    reader.Field("type", tile.type);
}

void ReadJson(Core::JsonReader& reader, HoleTile& tile) { ReadJson(reader, static_cast<LevelTile&>(tile)); }

} // namespace Tavrel::Game::Common
