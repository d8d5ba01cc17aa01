/*
 * Checks that buying and spending coins change the profile's balance, stop at zero and reach the
 * current subscribers.
 */
#include "game/common/CoinsSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/EconomyFixture.h"

namespace Tavrel::Tests {
namespace {

using CoinsSystemTest = EconomyFixture;

TEST_F(CoinsSystemTest, SpendingStopsAtZeroAndEveryChangeIsAnnounced) {
    // Spending 500 of 300 ends at 0, not -200, and spending 1 from an empty balance still
    // announces 0.
    const struct {
        int balance;
        int spend;
        int after;
    } cases[] = {{300, 120, 180}, {300, 300, 0}, {300, 500, 0}, {0, 1, 0}};
    Launch();
    std::vector<int> heard;
    Coins().Subscribe([&](int balance) { heard.push_back(balance); });
    for (const auto& c : cases) {
        Profile().SetCoins(c.balance);
        // Drops anything heard from SetCoins, so that just the call to SpendCoins is counted.
        heard.clear();
        Coins().SpendCoins(c.spend);
        EXPECT_EQ(Profile().Coins(), c.after) << c.balance << " - " << c.spend;
        EXPECT_EQ(heard, std::vector<int>{c.after});
    }
}

TEST_F(CoinsSystemTest, BuyingAddsAndListenersComeAndGo) {
    Launch();
    std::vector<int> first, second;
    const auto a = Coins().Subscribe([&](int balance) { first.push_back(balance); });
    EXPECT_TRUE(first.empty());  // no call on subscribing
    Coins().Subscribe([&](int balance) { second.push_back(balance); });

    Coins().BuyCoins(200);
    // Launch leaves 300 coins, so buying 200 gives 500; spending 50 then gives 450, which only the
    // second listener hears.
    EXPECT_EQ(Profile().Coins(), 500);
    Coins().Unsubscribe(a);
    Coins().SpendCoins(50);
    EXPECT_EQ(first, std::vector<int>{500});
    EXPECT_EQ(second, (std::vector<int>{500, 450}));
}

} // namespace
} // namespace Tavrel::Tests
