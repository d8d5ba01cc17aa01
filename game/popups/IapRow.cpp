/*
 * Shows one coin pack and starts its purchase. Fill keeps a copy of the pack in cachedItem, and
 * the button later sends that copy's storeId to the purchase manager, so a row must be filled
 * before its button is used.
 */
#include "game/popups/IapRow.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/BuyCoinsPopup.h"
#include "game/popups/NoMovesOrTimePopup.h"
#include "game/popups/PopupHelpers.h"

namespace Tavrel::Game::Popups {

void IapRow::Fill(const Common::IapItem& item) {
    cachedItem = item;
    if (Engine::Text* text = numCoinsText.Get()) text->text = NoMovesOrTimePopup::FormatCoins(item.numCoins);
    // A discount below 1 hides the badge; 20 is shown as 20%.
    if (item.discount < 1) {
        SetShown(discount, false);
    } else {
        SetShown(discount, true);
        if (Engine::Text* text = discountText.Get()) text->text = std::to_string(item.discount) + "%";
    }
    // A pack flagged both ways shows only the most-popular badge.
    SetShown(mostPopular, item.mostPopular);
    SetShown(bestValue, item.bestValue && !item.mostPopular);
    if (Engine::Image* card = cardImage.Get()) {
        const auto& sprite = item.mostPopular || item.bestValue ? highlightedCardSprite : cardSprite;
        if (sprite) card->texture = sprite;
    }
    // A negative value turns into a huge one in this cast, so the single size check below rejects
    // both ends. An empty icon slot leaves the image as it was.
    const auto icon = static_cast<std::size_t>(item.coinIcon);
    if (Engine::Image* image = coinsImage.Get(); image && icon < coinIcons.size() && coinIcons[icon]) {
        image->texture = coinIcons[icon];
    }
    // The price as configured, not one the store reports.
    if (Engine::Text* text = priceText.Get()) text->text = item.price;
}

// A row with no shop set can still buy. The button sound plays even when there is no purchase
// manager.
void IapRow::OnPurchaseButtonPressed() {
    // A row of a shop that is already closing asks for nothing.
    if (const BuyCoinsPopup* shop = buyCoinsPopup.Get(); shop && shop->IsClosing()) return;
    Engine::World& world = GetWorld();
    if (auto* manager = Common::PuzzleMatchManager::Instance(world); manager && manager->iapManager) {
        manager->iapManager->StartPurchase(cachedItem.storeId);
    }
    PlayPopupSound(world, Core::Sounds::Button);
}

} // namespace Tavrel::Game::Popups
