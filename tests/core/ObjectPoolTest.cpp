/*
 * Exercises pooled objects against a real World, and the shuffle on its own. The fixture builds
 * one pool whose template adds a Counter, and the pool tests move copies through GetObject,
 * ReturnObject and Reset, then compare the pool's instances list with the active state of the
 * copies. The timed test swaps the template and steps the world clock instead.
 */
#include <gtest/gtest.h>

#include "core/AutoKillPooled.h"
#include "core/ListShuffle.h"
#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "engine/World.h"

using namespace Tavrel::Engine;
using namespace Tavrel::Core;

namespace {

struct Counter : Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

struct PoolTest : ::testing::Test {
    // Declared before pool, since members are initialised in order and MakePool already creates an
    // object in this world.
    World world;
    ObjectPool* pool = MakePool();
    ObjectPool* MakePool() {
        auto* p = world.CreateObject("pool")->AddComponent<ObjectPool>();
        p->templateBuilder = [](GameObject& root) { root.AddComponent<Counter>(); };
        return p;
    }
};

TEST_F(PoolTest, AnEmptyPoolMakesACopyUnderItselfAndHandsItOutActive) {
    // Off the origin, so a copy that merely inherited the pool's place would show (5, 5) instead
    // of (0, 0).
    pool->gameObject->transform.localPosition = {5, 5};
    GameObject* a = pool->GetObject();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->transform.Parent(), &pool->gameObject->transform);
    EXPECT_EQ(a->transform.Position(), (Vec2{0, 0}));  // parented keeping its world position
    ASSERT_NE(a->GetComponent<PooledObject>(), nullptr);
    EXPECT_EQ(a->GetComponent<PooledObject>()->pool.Get(), pool);
    EXPECT_TRUE(pool->instances.empty());
}

TEST_F(PoolTest, ReturnedCopiesAreReusedLastInFirstOutAndNeverListedTwice) {
    GameObject* a = pool->GetObject();
    GameObject* b = pool->GetObject();
    pool->ReturnObject(a);
    pool->ReturnObject(b);
    pool->ReturnObject(b);
    EXPECT_EQ(pool->instances.size(), 2u);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pool->GetObject(), b);
    EXPECT_EQ(pool->GetObject(), a);
    EXPECT_NE(pool->GetObject(), a);  // empty again: a third copy
    // Shown and hidden handlers run when the copy is made, and on every hand-out and return.
    auto* counter = a->GetComponent<Counter>();
    // Enables and disables of a, step by step: made 1 and 1, handed out 2 and 1, returned 2 and 2,
    // handed out again 3 and 2.
    EXPECT_EQ(counter->enables, 3);
    EXPECT_EQ(counter->disables, 2);
}

TEST_F(PoolTest, ResetReturnsEveryCopyInUseAtAnyDepthAndLeavesTheRest) {
    GameObject* a = pool->GetObject();
    GameObject* b = pool->GetObject();
    GameObject* c = pool->GetObject();
    pool->ReturnObject(c);
    // b becomes a grandchild of the pool, and c is already back, so Reset has to add two entries
    // to reach three.
    GameObject* holder = world.CreateObject("holder", pool->gameObject);
    b->transform.SetParent(&holder->transform);
    pool->Reset();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pool->instances.size(), 3u);
    EXPECT_TRUE(holder->ActiveSelf());
}

TEST_F(PoolTest, DestroyedCopiesAreSkipped) {
    GameObject* a = pool->GetObject();
    pool->ReturnObject(a);
    world.Destroy(a);
    GameObject* b = pool->GetObject();
    EXPECT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(PoolTest, AutoKillReturnsAnEffectOnTheFirstFrameAtOrAfterItsTime) {
    pool->templateBuilder = [](GameObject& root) { root.AddComponent<AutoKillPooled>()->time = 2.0f; };
    GameObject* fx = pool->GetObject();
    const float dt = 1.0f / 60.0f;
    // 119 frames make about 1.98 s, just short of the 2 s limit; the 120th reaches it.
    for (int i = 0; i < 119; ++i) world.Step(dt);
    EXPECT_TRUE(fx->ActiveSelf());
    world.Step(dt);
    EXPECT_FALSE(fx->ActiveSelf());
    // Shown again later, it counts from zero again.
    EXPECT_EQ(pool->GetObject(), fx);
    // Half of the 2 s; a timer kept from the first showing would already have expired.
    for (int i = 0; i < 60; ++i) world.Step(dt);
    EXPECT_TRUE(fx->ActiveSelf());
    // Fast-forwarding the clock stops in time for it.
    EXPECT_TRUE(world.RunUntilIdle(10.0));
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST(ListShuffleTest, ShufflesKeepEveryElementOnceAndBothOrdersOfTwoAreEquallyLikely) {
    ListShuffle::Seed(7);
    int swapped = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<int> two{1, 2};
        ListShuffle::Shuffle(two);
        if (two[0] == 2) ++swapped;
    }
    // A fair shuffle deviates by about 71 (the root of 20000 / 4), so 400 leaves more than five
    // deviations of room.
    EXPECT_NEAR(swapped, 10000, 400);
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8, 9};
    ListShuffle::Shuffle(many);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<int> none, one{3};
    ListShuffle::Shuffle(none);
    ListShuffle::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{3});
}

} // namespace
