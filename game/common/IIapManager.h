#pragma once

#include <string_view>

namespace Tavrel::Game::Common {

// What the game asks of the purchase layer (which lives above the game, in services/): the
// coin shop starts the purchase of a coin pack by its store id. The layer grants the coins
// itself, through the coins system, once the store reports the purchase.
class IIapManager {
public:
    virtual ~IIapManager() = default;
    // Does nothing while the store is not ready.
    virtual void StartPurchase(std::string_view storeId) = 0;
};

} // namespace Tavrel::Game::Common
