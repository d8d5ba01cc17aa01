/*
 * Fills one coin pack from JSON by handing the reader each key with the member of the same name,
 * in the struct's own order.
 */
#include "game/common/IapItem.h"

#include "core/JsonReader.h"

namespace Tavrel::Game::Common {

void ReadJson(Core::JsonReader& reader, IapItem& item) {
    reader.Field("storeId", item.storeId);
    reader.Field("numCoins", item.numCoins);
    reader.Field("discount", item.discount);
    reader.Field("mostPopular", item.mostPopular);
    reader.Field("bestValue", item.bestValue);
    reader.Field("coinIcon", item.coinIcon);
    reader.Field("price", item.price);
}

} // namespace Tavrel::Game::Common
