/*
 * Reads one booster record from JSON by key; "GemPrices" is capitalised, unlike the other keys.
 */
#include "game/common/BoosterItem.h"

#include "core/JsonReader.h"

namespace Tavrel::Game::Common {

void ReadJson(Core::JsonReader& reader, BoosterItem& item) {
    reader.Field("description", item.description);
    reader.Field("count", item.count);
    reader.Field("GemPrices", item.GemPrices);
}

} // namespace Tavrel::Game::Common
