#pragma once

#include <functional>

#include "core/Multicast.h"
#include "engine/Component.h"

namespace Tavrel::Game::Common {

// The coin balance. It lives only in the profile ("num_coins"); this behaviour, on the game
// manager's object, is the one writer, and tells every coin display when it changes.
class CoinsSystem : public Engine::Behaviour {
public:
    using CoinsListener = std::function<void(int balance)>;

    Core::Multicast<int> onCoinsUpdated;

    // The stored balance (0 without a profile).
    int Coins() const;

    // Every gain of coins: purchases, the wheel, rewarded videos, rewards.
    void BuyCoins(int amount);
    // Never refuses and never goes below 0: callers compare the balance with the price first.
    void SpendCoins(int amount);

    // Listeners are not called on subscribing, only on changes.
    Core::ListenerId Subscribe(CoinsListener listener);
    void Unsubscribe(Core::ListenerId listener);

private:
    void Store(long long balance);
};

} // namespace Tavrel::Game::Common
