#pragma once

#include <string>
#include <string_view>

#include "core/Fwd.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// One coin pack of the coin shop.
struct IapItem {
    std::string storeId;             // product identifier at the purchase service
    int numCoins = 0;                // coins granted
    int discount = 0;                // percentage on the badge; 0 or less shows none
    bool mostPopular = false;        // badge
    bool bestValue = false;          // badge
    CoinIcon coinIcon = CoinIcon::VerySmall;
    std::string price;               // shown as written
};

constexpr std::string_view JsonTypeName(const IapItem*) { return "Tavrel.Game.Common.IapItem"; }
void ReadJson(Core::JsonReader& reader, IapItem& item);

} // namespace Tavrel::Game::Common
