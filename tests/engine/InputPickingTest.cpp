/*
 * Drives a fresh World per test and checks what game code sees of pointer input, collider picking,
 * trigger exits and opened addresses. Input is queued first and becomes visible when Step runs, so
 * each assertion on a frame's flags follows the Step that produced them. The picking tests place
 * objects and query the physics at once, with no Step between. The trigger test needs steps,
 * because an exit is the difference between two frames.
 */
#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

TEST(InputTest, EachFrameSeesOnePressThenTheDragAndRelease) {
    World world;
    world.input.QueuePointerDown({10, 10});
    world.input.QueuePointerMove({50, 10});
    world.input.QueuePointerUp({50, 10});
    world.input.QueueBackKey();

    // The first frame stops at the press, although a move and a release are already queued. Taking
    // them all at once would put the press at {50, 10} and lose the held state.
    world.Step(0.016f);
    EXPECT_TRUE(world.input.PointerPressedThisFrame());
    EXPECT_TRUE(world.input.PointerHeld());
    EXPECT_EQ(world.input.PointerPosition(), (Vec2{10, 10}));  // the press is seen where it happened
    EXPECT_FALSE(world.input.BackKeyPressedThisFrame());

    // The move, the release and the back key all arrive in this one frame, since no new press
    // stands between them.
    world.Step(0.016f);
    EXPECT_FALSE(world.input.PointerPressedThisFrame());
    EXPECT_EQ(world.input.PointerPosition(), (Vec2{50, 10}));
    EXPECT_TRUE(world.input.PointerReleasedThisFrame());
    EXPECT_FALSE(world.input.PointerHeld());
    EXPECT_TRUE(world.input.BackKeyPressedThisFrame());

    world.Step(0.016f);
    EXPECT_FALSE(world.input.PointerReleasedThisFrame());
    EXPECT_FALSE(world.input.BackKeyPressedThisFrame());
}

TEST(InputTest, StrayReleasesAndRepeatedPressesAreIgnored) {
    World world;
    // No press came before this release, so it must not show up as one. The second press further
    // down arrives while the pointer is still held and must not count as a new press.
    world.input.QueuePointerUp({1, 1});
    world.Step(0.016f);
    EXPECT_FALSE(world.input.PointerReleasedThisFrame());
    world.input.QueuePointerDown({1, 1});
    world.Step(0.016f);
    world.input.QueuePointerDown({2, 2});
    world.Step(0.016f);
    EXPECT_FALSE(world.input.PointerPressedThisFrame());
    EXPECT_TRUE(world.input.PointerHeld());
}

// Gives a test object a sortingOrder, which picking compares, without drawing anything of its own.
struct Drawn : Renderer {};

GameObject* Piece(World& w, const char* name, Vec2 at, int order, Vec2 size = {1, 1}) {
    GameObject* o = w.CreateObject(name);
    o->transform.localPosition = at;
    o->AddComponent<Drawn>()->sortingOrder = order;
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
}

TEST(PickingTest, TheTopmostColliderAtAPointWins) {
    World world;
    GameObject* low = Piece(world, "low", {0, 0}, 0, {3, 3});
    GameObject* high = Piece(world, "high", {0.5f, 0}, 5);
    GameObject* later = Piece(world, "later", {-0.5f, 0}, 0);
    // "high" spans x 0 to 1 and "low" spans -1.5 to 1.5, so both cover 0.6 and the order of 5
    // decides.
    ASSERT_NE(world.physics.OverlapPoint({0.6f, 0}), nullptr);
    EXPECT_EQ(world.physics.OverlapPoint({0.6f, 0})->gameObject, high);
    // Equal order: the one made last is on top.
    EXPECT_EQ(world.physics.OverlapPoint({-0.8f, 0})->gameObject, later);
    EXPECT_EQ(world.physics.OverlapPoint({1.4f, 1.4f})->gameObject, low);
    EXPECT_EQ(world.physics.OverlapPoint({5, 5}), nullptr);
    high->SetActive(false);
    EXPECT_EQ(world.physics.OverlapPoint({0.6f, 0})->gameObject, low);
    auto all = world.physics.OverlapPointAll({-0.2f, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject, low);  // equal orders keep their order
}

TEST(PickingTest, CollidersFollowScaleAndParents) {
    World world;
    GameObject* parent = world.CreateObject("p");
    parent->transform.localPosition = {10, 10};
    parent->transform.localScale = {2, 2};
    GameObject* child = world.CreateObject("c", parent);
    child->AddComponent<CircleCollider2D>()->radius = 0.5f;
    // The parent's scale of 2 turns the radius of 0.5 into 1 around {10, 10}: a point 0.9 away
    // hits and one 1.1 away misses.
    EXPECT_NE(world.physics.OverlapPoint({10.9f, 10}), nullptr);
    EXPECT_EQ(world.physics.OverlapPoint({11.1f, 10}), nullptr);
}

TEST(TriggerTest, ExitsAreReportedToBothObjectsWhenTheyComeApart) {
    struct Watcher : Behaviour {
        int exits = 0;
        std::string lastOther;
        void OnTriggerExit2D(Collider2D& other) override {
            ++exits;
            lastOther = other.gameObject->name;
        }
    };
    World world;
    GameObject* area = world.CreateObject("area");
    auto* box = area->AddComponent<BoxCollider2D>();
    box->size = {4, 4};
    box->isTrigger = true;
    auto* areaWatch = area->AddComponent<Watcher>();
    GameObject* mover = world.CreateObject("mover");
    mover->AddComponent<BoxCollider2D>();
    auto* moverWatch = mover->AddComponent<Watcher>();

    // This step lets the overlap be noticed while the two are together; without it there would be
    // nothing to exit from.
    world.Step(0.016f);
    mover->transform.localPosition = {1, 0};
    world.Step(0.016f);
    EXPECT_EQ(areaWatch->exits, 0);
    mover->transform.localPosition = {10, 0};
    world.Step(0.016f);
    EXPECT_EQ(areaWatch->exits, 1);
    EXPECT_EQ(areaWatch->lastOther, "mover");
    EXPECT_EQ(moverWatch->exits, 1);
    // Staying apart reports nothing more, so the count holds at 1.
    world.Step(0.016f);
    EXPECT_EQ(areaWatch->exits, 1);
}

TEST(PlatformTest, OnlyWebAndStoreAddressesAreOpened) {
    Platform p;
    std::vector<std::string> opened;
    p.urlOpener = [&](const std::string& u) { opened.push_back(u); return true; };
    EXPECT_TRUE(p.OpenURL("https://example.com/game"));
    EXPECT_TRUE(p.OpenURL("market://details?id=x"));
    EXPECT_FALSE(p.OpenURL("file:///etc/passwd"));
    // An allowed scheme is not enough: the quote and spaces in the rest get it refused too. The
    // final count shows that refused addresses never reach the opener.
    EXPECT_FALSE(p.OpenURL("https://x.com/\"; rm -rf ~"));
    EXPECT_FALSE(p.OpenURL("javascript:alert(1)"));
    EXPECT_EQ(opened.size(), 2u);
}

} // namespace
