#pragma once

#include "core/Multicast.h"
#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace Tavrel::Game::Popups {

// The coin packs of the configuration, one row each, in the configuration's order. A row's
// button starts a store purchase; the purchase layer adds the coins once the store confirms,
// and the balance here follows with a shower of coins.
class BuyCoinsPopup : public Core::Popup {
public:

    // Rows go under it, one below the other from its top, `rowSpacing` apart; it grows to hold
    // them (it may sit in a scroll area).
    Engine::Handle<Engine::GameObject> iapItemsParent;
    // The template of one row (an object with an IapRow).
    Engine::TemplateBuilder iapRowPrefab;
    Engine::Handle<Engine::Text> numCoinsText;
    Engine::Handle<Engine::ParticleSystem> coinsParticles;
    float rowSpacing = 16.0f;
    // Shown instead of rows when the configuration sells no packs (optional).
    Engine::Handle<Engine::GameObject> noItemsText;

    void Start() override;
    void OnDestroy() override;

    void OnCloseButtonPressed();
    // Adds coins without any purchase (nothing binds it in this game).
    void OnBuyButtonPressed(int numCoins);
    // A new balance: the text, the coins, the sound.
    void OnCoinsUpdated(int balance);

private:
    void StackRows();

    Core::ListenerId coinsListener{};
};

} // namespace Tavrel::Game::Popups
