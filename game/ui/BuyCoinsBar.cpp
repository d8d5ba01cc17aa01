/*
 * Keeps a coin label in step with the coins system: Start shows the present balance and
 * subscribes, and OnDestroy ends the subscription. A press on the button opens the coin shop on
 * the linked scene.
 */
#include "game/ui/BuyCoinsBar.h"

#include "core/BaseScene.h"
#include "core/Popup.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/ui/PopupPaths.h"

namespace Tavrel::Game::UI {

std::string BuyCoinsBar::FormatN0(long long amount) {
    const bool negative = amount < 0;
    // Negating in unsigned arithmetic gives the right size even for the lowest long long, whose
    // positive value does not fit the signed type.
    unsigned long long value = negative ? 0ULL - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
    std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 12345 has five digits, so
        // it comes before index 2, giving 12,345.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void BuyCoinsBar::Start() {
    Common::PuzzleMatchManager* manager = Common::PuzzleMatchManager::Instance(GetWorld());
    Common::CoinsSystem* coins = manager ? manager->coinsSystem : nullptr;
    // Shown before subscribing, so the label is right without waiting for a change; with no coins
    // system it reads 0.
    OnCoinsChanged(coins ? coins->Coins() : 0);
    if (!coins) return;
    Engine::Handle<BuyCoinsBar> self(this);
    subscribedTo = coins;
    listener = coins->Subscribe([self](int balance) {
        if (BuyCoinsBar* bar = self.Get()) bar->OnCoinsChanged(balance);
    });
}

void BuyCoinsBar::OnDestroy() {
    // The handle is empty if the coins system went first, and then there is nothing to unsubscribe
    // from.
    if (Common::CoinsSystem* coins = subscribedTo.Get()) coins->Unsubscribe(listener);
    subscribedTo = nullptr;
}

void BuyCoinsBar::OnCoinsChanged(int balance) {
    if (Engine::Text* text = numCoinsText.Get()) text->text = FormatN0(balance);
}

void BuyCoinsBar::OnBuyButtonPressed() {
    if (Core::BaseScene* scene = levelScene.Get()) scene->OpenPopup(kBuyCoinsPopupPath);
}

} // namespace Tavrel::Game::UI
