/*
 * Tests easing curves, tweens and their sequences, the random number generator, and the question
 * of when the next frame is needed. The tween tests advance a world by chosen amounts and compare
 * positions, reported values and callbacks with results worked out by hand. The frame time tests
 * ask the world for its next due time after adding or cancelling tweens, without drawing anything.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/Random.h"
#include "engine/Tween.h"

using namespace Tavrel::Engine;

namespace {

// The case at 1.5 shows that progress is clamped: squaring it would give 2.25, but 1 is expected.
TEST(EaseTest, CurvesHitTheirKnownValues) {
    struct Case { Ease ease; float t; float expected; };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f}, {Ease::InQuad, 0.5f, 0.25f},   {Ease::InQuad, 0.1f, 0.01f},
        {Ease::OutQuad, 0.5f, 0.75f}, {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutBounce, 1.0f, 1.0f}, {Ease::OutBack, 1.0f, 1.0f},  {Ease::InQuad, 1.5f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;
        // Each listed curve must also start at 0.
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-5f);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots on purpose
}

struct TweenTest : ::testing::Test {
    World world;
    GameObject* obj = world.CreateObject("o");
};

TEST_F(TweenTest, MoveFollowsItsCurveAndCompletesOnTime) {
    int completed = 0;
    // At half time the squared curve gives 0.25, so x is 2.5; at 0.75 it gives 0.5625. The end
    // position is compared exactly, so the tween has to land on its target and not merely near it.
    world.tweens.Move(obj, {10, 0}, 1.0f).SetEase(Ease::InQuad).OnComplete([&] { ++completed; });
    world.Step(0.5f);
    EXPECT_NEAR(obj->transform.Position().x, 2.5f, 1e-4f);
    world.Step(0.25f);
    EXPECT_NEAR(obj->transform.Position().x, 10.0f * 0.5625f, 1e-4f);
    EXPECT_EQ(completed, 0);
    world.Step(0.25f);
    EXPECT_EQ(obj->transform.Position(), (Vec2{10, 0}));
    EXPECT_EQ(completed, 1);
    // A step after the end must not call the callback a second time.
    world.Step(0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ValueTweensReportEveryStepAndDelaysHoldThemBack) {
    std::vector<float> seen;
    // The delay ends at 0.5 s, where the start value 0 is reported. The later steps reach half and
    // full time and report 50 and 100.
    world.tweens.Value(0, 100, 1.0f, [&](float v) { seen.push_back(v); }).SetDelay(0.5f);
    world.Step(0.25f);
    EXPECT_TRUE(seen.empty());
    world.Step(0.25f);
    world.Step(0.5f);
    world.Step(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0, 50, 100}));
}

TEST_F(TweenTest, CancelledTweensAndTweensOfDestroyedObjectsEndQuietly) {
    int completed = 0;
    int id = world.tweens.Move(obj, {10, 0}, 1.0f).OnComplete([&] { ++completed; }).Id();
    world.Step(0.5f);
    // Cancelling leaves the object where it was, at half of the way, and runs no callback.
    world.tweens.Cancel(id);
    EXPECT_FALSE(world.tweens.IsTweening(id));
    world.Step(1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(obj->transform.Position().x, 5.0f, 1e-4f);

    world.tweens.Move(obj, {0, 0}, 1.0f).OnComplete([&] { ++completed; });
    // This tween has an empty function and moves nothing; obj is passed along so that destroying
    // the object ends it too.
    world.tweens.Value(0, 1, 1.0f, {}, obj).OnComplete([&] { ++completed; });
    world.Destroy(obj);
    world.Step(2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.tweens.Count(), 0u);
}

TEST_F(TweenTest, SequencesRunStepsInOrderOnExactTimes) {
    std::vector<std::pair<std::string, double>> log;
    auto stamp = [&](std::string what) { log.emplace_back(std::move(what), world.clock.time); };
    // The move is made on its own and then handed to the sequence; its own callback still has to
    // fire.
    auto move = world.tweens.Move(obj, {1, 0}, 0.5f).OnComplete([&] { stamp("moved"); });
    world.tweens.Sequence()
        .Append(move)
        .AppendDelay(0.25f)
        .AppendCallback([&] { stamp("called"); })
        .Append(world.tweens.Scale(obj, {2, 2}, 0.25f))
        .OnComplete([&] { stamp("done"); });
    // The steps follow one another: the move ends at 0.5 s, the delay at 0.75 s and the scaling at
    // 1.0 s.
    EXPECT_TRUE(world.RunUntilIdle());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, "moved");
    EXPECT_NEAR(log[0].second, 0.5, 1e-6);
    EXPECT_NEAR(log[1].second, 0.75, 1e-6);
    EXPECT_NEAR(log[2].second, 1.0, 1e-6);
    EXPECT_EQ(obj->transform.localScale, (Vec2{2, 2}));
}

TEST_F(TweenTest, PingPongLoopsComeBack) {
    // Two loops back and forth make one way out and one way back. The object is at 4 after 1 s, at
    // 2 after 1.5 s and home after 2 s, when the tween is removed.
    world.tweens.MoveLocal(obj, {4, 0}, 1.0f).SetLoops(2, true);
    world.Step(1.0f);
    EXPECT_NEAR(obj->transform.localPosition.x, 4.0f, 1e-4f);
    world.Step(0.5f);
    EXPECT_NEAR(obj->transform.localPosition.x, 2.0f, 1e-4f);
    world.Step(0.5f);
    EXPECT_NEAR(obj->transform.localPosition.x, 0.0f, 1e-4f);
    EXPECT_EQ(world.tweens.Count(), 0u);
}

TEST(RandomTest, RangesAreHalfOpenSeedableAndFair) {
    // Equal seeds must give equal sequences, which the loop checks draw by draw.
    Random a(42), b(42);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) {
        int v = a.Range(0, 3);
        ASSERT_EQ(v, b.Range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    // Each value is expected 10000 times with a standard deviation of about 82, so 400 is a wide
    // margin.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
    // An empty or reversed range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    // The distance between these bounds is 4294967295, more than an int can hold, so the range
    // cannot be computed in int arithmetic.
    int lo = a.Range(-2147483647 - 1, 2147483647);
    (void)lo;
    for (int i = 0; i < 1000; ++i) {
        float f = a.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // Unlike the int range, the upper end is allowed here, since rounding a float can land on
        // it.
        ASSERT_LE(f, 2.0f);
    }
}

} // namespace

namespace {

// What the window's loop asks before it sleeps: when must the next frame be drawn?
TEST(FrameTimeTest, MotionKeepsFramesComingAndWaitsSleepUntilTheirTime) {
    World world;
    GameObject* obj = world.CreateObject("o");
    world.Step(0.01f);
    EXPECT_FALSE(world.NextFrameTime().has_value()) << "nothing moves or is scheduled";

    world.tweens.DelayedCall(2.0f, [] {});
    ASSERT_TRUE(world.NextFrameTime().has_value());
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time + 2.0, 1e-6) << "a call moves nothing until it is due";

    world.tweens.Move(obj, {1, 0}, 1.0f).SetDelay(0.5f);
    // The earliest need wins: this move starts in 0.5 s, before the call that is due in 2 s.
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time + 0.5, 1e-6) << "a delayed move starts later";
    world.Step(0.6f);
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time, 1e-6) << "a move in progress needs every frame";

    world.tweens.CancelAll();
    // A loop count of -1 never ends. It needs every frame drawn, but counting it as a pending
    // event would keep a run until idle from ever finishing.
    world.tweens.Rotate(obj, 360.0f, 1.0f).SetLoops(-1);
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time, 1e-6) << "a looping tween moves forever";
    EXPECT_FALSE(world.NextEventTime().has_value()) << "yet running until idle ignores it";
    world.tweens.CancelAll();

    world.RequestAnimationFrame();
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time, 1e-6);
    // The step uses up the request, so the world can sleep again afterwards.
    world.Step(0.01f);
    EXPECT_FALSE(world.NextFrameTime().has_value()) << "a request lasts one frame";
}

} // namespace
