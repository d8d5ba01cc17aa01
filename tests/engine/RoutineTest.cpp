/*
 * Tests coroutines that wait on the world's clock and are resumed as the world is stepped. A small
 * behaviour records the time and frame number whenever one of its routines gets past a wait, and
 * the tests compare these records with hand-counted frames. Some step the world by fixed amounts,
 * others let it run until nothing is left to do or a limit is reached. The remaining ones cover
 * stopping, fast-forwarding and errors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

class Timed : public Behaviour {
public:
    std::vector<double> stamps;
    std::vector<std::uint64_t> frames;
    // Both lists grow together, so entry i of each belongs to the same mark.
    void Mark() {
        stamps.push_back(GetWorld().clock.time);
        frames.push_back(GetWorld().clock.frameCount);
    }
    // Leaves two marks: one at once when started, one after the wait.
    Routine WaitThenMark(float seconds) {
        Mark();
        co_await WaitForSeconds{seconds};
        Mark();
    }
    // Waits before marking, so starting it leaves no mark and n frames leave n.
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            Mark();
        }
    }
    Routine Inner() {
        co_await WaitForSeconds{0.25f};
        Mark();
    }
    // Leaves three marks: one from each inner run and its own, which falls in the same frame as
    // the second.
    Routine Outer() {
        co_await Inner();
        co_await Inner();
        Mark();
    }
    Routine Forever() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            Mark();
        }
    }
};

// world has to be declared before timed, since members are initialised in order and the second is
// made from the first.
struct RoutineTest : ::testing::Test {
    World world;
    Timed* timed = world.CreateObject("t")->AddComponent<Timed>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(RoutineTest, AWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
    timed->StartCoroutine(timed->WaitThenMark(0.5f));
    ASSERT_EQ(timed->stamps.size(), 1u);  // runs at once up to its first wait
    // 29 frames of 1/60 s reach about 0.483 s, just short of the wait; the 30th reaches 0.5 s.
    for (int i = 0; i < 29; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(timed->stamps.size(), 1u);
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(timed->stamps.size(), 2u);
    EXPECT_NEAR(timed->stamps[1], 0.5, 1e-6);

    // With coarse frames it resumes on the first frame past the time.
    timed->stamps.clear();
    timed->StartCoroutine(timed->WaitThenMark(0.25f));
    // The frames end 0.2 s and 0.4 s after the start, so a wait of 0.25 s resumes at 0.4 s.
    Frames(2, 0.2f);
    ASSERT_EQ(timed->stamps.size(), 2u);
    EXPECT_NEAR(timed->stamps[1] - timed->stamps[0], 0.4, 1e-6);
}

TEST_F(RoutineTest, AZeroWaitAndANextFrameWaitResumeOnTheNextFrame) {
    timed->StartCoroutine(timed->WaitThenMark(0.0f));
    timed->StartCoroutine(timed->EveryFrame(3));
    Frames(3);
    // The 0 is the mark made at the start. Frame 1 holds the end of the zero wait and the first of
    // the three frame marks, then frames 2 and 3 hold the others.
    EXPECT_EQ(timed->frames, (std::vector<std::uint64_t>{0, 1, 1, 2, 3}));
}

TEST_F(RoutineTest, NestedRoutinesRunInSequence) {
    timed->StartCoroutine(timed->Outer());
    Frames(6);
    ASSERT_EQ(timed->stamps.size(), 3u);
    // With frames of 0.1 s the first 0.25 s wait ends at 0.3. The second is counted from there, is
    // due at 0.55 and ends at 0.6, where the outer routine goes on without losing a frame.
    EXPECT_NEAR(timed->stamps[0], 0.3, 1e-6);
    EXPECT_NEAR(timed->stamps[1], 0.6, 1e-6);
    EXPECT_NEAR(timed->stamps[2], 0.6, 1e-6);
}

TEST_F(RoutineTest, RoutinesStopByHandleWhenHiddenAndWithTheirObject) {
    RoutineHandle h = timed->StartCoroutine(timed->Forever());
    Frames(3);
    EXPECT_EQ(timed->stamps.size(), 3u);
    timed->StopCoroutine(h);
    EXPECT_FALSE(world.scheduler.IsRunning(h));
    Frames(3);
    EXPECT_EQ(timed->stamps.size(), 3u);

    timed->StartCoroutine(timed->Forever());
    // Hiding the object has to stop the routine already running on it, so the count stays at 3.
    timed->gameObject->SetActive(false);
    Frames(3);
    EXPECT_EQ(timed->stamps.size(), 3u);
    // A hidden object starts nothing.
    EXPECT_FALSE(timed->StartCoroutine(timed->Forever()));

    timed->gameObject->SetActive(true);
    timed->StartCoroutine(timed->Forever());
    // The routine is still running when its object is destroyed, and the scheduler must let go of
    // it.
    world.Destroy(timed->gameObject);
    Frames(3);
    EXPECT_EQ(world.scheduler.Count(), 0u);
}

TEST_F(RoutineTest, RunUntilIdleJumpsToEachWakeUp) {
    timed->StartCoroutine(timed->WaitThenMark(3.0f));
    timed->StartCoroutine(timed->Outer());
    EXPECT_TRUE(world.RunUntilIdle());
    // Stepping at 60 frames a second would take 180 frames for these 3 seconds; jumping from
    // wake-up to wake-up needs far fewer.
    EXPECT_LT(world.clock.frameCount, 20u);
    ASSERT_EQ(timed->stamps.size(), 5u);
    EXPECT_NEAR(timed->stamps.back(), 3.0, 1e-6);
    EXPECT_EQ(world.scheduler.Count(), 0u);
}

TEST_F(RoutineTest, RunUntilStopsAtTheTimeLimitForEndlessRoutines) {
    timed->StartCoroutine(timed->Forever());
    // False means the time limit came before the world was idle. The tolerance below allows for
    // overshooting by one wait of 0.1 s.
    EXPECT_FALSE(world.RunUntilIdle(2.0));
    EXPECT_NEAR(world.clock.time, 2.0, 0.11);
    // About 20 marks exist after 2 seconds, so the condition comes true near 2.5 seconds, well
    // inside the limit.
    bool reached = world.RunUntil([&] { return timed->stamps.size() >= 25; }, 10.0);
    EXPECT_TRUE(reached);
}

// A skipped animation: asked for in the middle of a frame, the routines run on at the end of
// that same frame, at the clock times they would have had, and nothing is presented meanwhile.
TEST_F(RoutineTest, AFastForwardRunsTheRoutinesOnAtTheEndOfTheFrameWithoutPresentingThem) {
    // Asks for the fast-forward from inside Update and notes whether the world still counts as
    // presented right then. Its own routine notes the same at each whole second, to show what a
    // routine sees while time is skipped.
    struct Skipper : Behaviour {
        Timed* timed = nullptr;
        bool skip = false;
        bool presentedInFrame = false;
        std::vector<bool> presentedAtMarks;
        Routine Watch() {
            for (;;) {
                co_await WaitForSeconds{1.0f};
                presentedAtMarks.push_back(GetWorld().Presented());
            }
        }
        void Update() override {
            if (!skip) return;
            skip = false;
            // Five stamps mean that both routines are finished: three marks from Outer and two
            // from WaitThenMark.
            GetWorld().FastForward([this] { return timed->stamps.size() >= 5; });
            presentedInFrame = GetWorld().Presented();
        }
    };
    auto* skipper = world.CreateObject("s")->AddComponent<Skipper>();
    skipper->timed = timed;
    timed->StartCoroutine(timed->Outer());
    timed->StartCoroutine(timed->WaitThenMark(3.0f));
    skipper->StartCoroutine(skipper->Watch());
    Frames(1);
    skipper->skip = true;
    world.Step(0.1f);
    EXPECT_TRUE(skipper->presentedInFrame);  // the rest of the frame plays as usual
    EXPECT_TRUE(world.Presented());
    EXPECT_FALSE(world.FastForwarding());
    ASSERT_EQ(timed->stamps.size(), 5u);
    // Stamp 0 is the mark made at time 0, so stamp 3 is the end of Outer at 0.5 and stamp 4 the
    // end of the long wait. Time thus advances from wake-up to wake-up, not in steps of 0.1.
    EXPECT_NEAR(timed->stamps[3], 0.5, 0.02);
    EXPECT_NEAR(timed->stamps[4], 3.0, 0.02);
    EXPECT_NEAR(world.clock.time, 3.0, 0.02);
    EXPECT_EQ(skipper->presentedAtMarks, (std::vector<bool>{false, false, false}));

    // Switched off by hand, presentation stays off.
    world.SetPresented(false);
    world.Step(0.1f);
    EXPECT_FALSE(world.Presented());
}

TEST_F(RoutineTest, AnErrorEndsOnlyItsOwnRoutine) {
    struct Thrower : Behaviour {
        Routine Boom() {
            // Waiting first makes the exception come up while the world is stepped, not inside
            // StartCoroutine.
            co_await NextFrame{};
            throw std::runtime_error("boom");
        }
    };
    auto* thrower = world.CreateObject("x")->AddComponent<Thrower>();
    std::string reported;
    world.scheduler.onError = [&](const std::exception_ptr& e) {
        // An exception_ptr cannot be read directly; it has to be thrown again to get at the
        // message.
        try { std::rethrow_exception(e); } catch (const std::exception& ex) { reported = ex.what(); }
    };
    thrower->StartCoroutine(thrower->Boom());
    timed->StartCoroutine(timed->EveryFrame(2));
    Frames(2);
    EXPECT_EQ(reported, "boom");
    EXPECT_EQ(timed->stamps.size(), 2u);
}

} // namespace
