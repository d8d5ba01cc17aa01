#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/IapItem.h"
#include "game/popups/Fwd.h"

namespace Tavrel::Game::Popups {

// One coin pack in the coin shop: the pile of coins, how many, the badges and the price as
// the configuration writes it. Its button asks the store for the pack.
class IapRow : public Engine::Behaviour {
public:
    Engine::Handle<Engine::GameObject> mostPopular;
    Engine::Handle<Engine::GameObject> bestValue;
    Engine::Handle<Engine::GameObject> discount;
    Engine::Handle<Engine::Text> discountText;
    Engine::Handle<Engine::Text> numCoinsText;
    Engine::Handle<Engine::Text> priceText;
    Engine::Handle<Engine::Image> coinsImage;
    // Indexed by CoinIcon, from a few coins to a chest.
    std::array<std::shared_ptr<Engine::Texture>, 6> coinIcons{};
    // The row's card, golden for a pack with a badge (optional).
    Engine::Handle<Engine::Image> cardImage;
    std::shared_ptr<Engine::Texture> cardSprite;
    std::shared_ptr<Engine::Texture> highlightedCardSprite;
    // Set by the shop that made the row.
    Engine::Handle<BuyCoinsPopup> buyCoinsPopup;

    // State
    Common::IapItem cachedItem;

    void Fill(const Common::IapItem& item);
    void OnPurchaseButtonPressed();
};

} // namespace Tavrel::Game::Popups
