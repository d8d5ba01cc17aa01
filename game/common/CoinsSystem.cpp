/*
 * Changes the coin balance by reading it from the profile, adding or subtracting in 64 bits, and
 * passing the result to Store, which limits, saves and announces it. No copy is held here.
 */
#include "game/common/CoinsSystem.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/World.h"
#include "game/common/PlayerProfile.h"

namespace Tavrel::Game::Common {

int CoinsSystem::Coins() const {
    const Engine::World& world = GetWorld();
    return world.HasPreferences() ? PlayerProfile(world).Coins() : 0;
}

void CoinsSystem::BuyCoins(int amount) { Store(static_cast<long long>(Coins()) + amount); }

void CoinsSystem::SpendCoins(int amount) {
    // Spending 30 from a balance of 20 stores 0, not -10.
    Store(std::max(0LL, static_cast<long long>(Coins()) - amount));
}

Core::ListenerId CoinsSystem::Subscribe(CoinsListener listener) { return onCoinsUpdated.Add(std::move(listener)); }

void CoinsSystem::Unsubscribe(Core::ListenerId listener) { onCoinsUpdated.Remove(listener); }

void CoinsSystem::Store(long long balance) {
    // A balance past what the profile holds stops at its limit rather than wrapping.
    const int stored = static_cast<int>(std::clamp<long long>(balance, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max()));
    if (GetWorld().HasPreferences()) PlayerProfile(GetWorld()).SetCoins(stored);
    // Runs even without a profile: buying 50 then announces 50 while Coins() still gives 0.
    onCoinsUpdated.Invoke(stored);
}

} // namespace Tavrel::Game::Common
