/*
 * Tests how lives are lost, refilled and regained over time: five at most, one every 30 minutes,
 * with the moment the next one is due kept in the profile. A test may first store lives and a due
 * moment, then starts the game with Launch, or with StartWithBar to listen from the first frame
 * on. Stored values have to be in place before that, because time that passed while the game was
 * closed is credited at the start. Results are read from the profile, from the countdown and from
 * the calls that LivesCalls recorded. Time passes either in frames or, through away and Relaunch,
 * without them.
 */
#include "game/common/LivesSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/EconomyFixture.h"

namespace Tavrel::Tests {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Strings = std::vector<std::string>;

class LivesSystemTest : public EconomyFixture {
protected:
    // Subscribes a bar before the first frame, so it hears what the lives system does on start.
    LivesCalls StartWithBar() {
        EnterFirstScene();
        LivesCalls bar;
        bar.SubscribeTo(LivesSys());
        // Subscribing already triggers a call; dropping it here leaves only what the first frame
        // causes in the log the test reads.
        bar.Take();
        Frame(0.0f);
        return bar;
    }
    // Whole seconds: duration_cast cuts off any fraction.
    long long SecondsLeft() { return std::chrono::duration_cast<seconds>(LivesSys().timeSpan).count(); }
    // Runs frames until `done`, on a clock that would jump a minute at a time if let.
    void RunUntil(const std::function<bool()>& done, double maxSeconds = 4000) {
        // An ASSERT in a helper leaves only the helper, so after a failed wait the rest of the
        // test still runs. The default limit of 4000 leaves room for two periods of 1800 seconds.
        ASSERT_TRUE(world->RunUntil(done, maxSeconds, 60.0));
    }
};

TEST_F(LivesSystemTest, CreditsTheLivesEarnedWhileTheGameWasClosed) {
    // Five lives at most, one every 30 minutes.
    struct Case {
        const char* name;
        int lives;
        seconds dueIn;
        int livesAfter;
        Strings calls;
    };
    // A due moment that has been reached gives one life, plus one for each full 1800 s since then.
    // Two hours are 7200 / 1800 = 4 periods, so 2 + 1 + 4 = 7, cut to 5. Ten minutes late gives
    // one life and leaves 1800 - 600 = 1200 s. At 3599 s late there is one full period, so 2 + 1 +
    // 1 = 4 lives, and the next is due in 3600 - 3599 = 1 s.
    const Case cases[] = {
        {"due 2 hours ago: 2 + 4 + 1, capped", 2, -hours(2), 5, {"finished 5"}},
        {"due 10 minutes ago", 2, -minutes(10), 3, {"update 1200s 3"}},
        {"due 10 minutes ahead", 2, minutes(10), 2, {"update 600s 2"}},
        {"due right now", 2, seconds(0), 3, {"update 1800s 3"}},
        {"one second short of two periods", 2, -seconds(3599), 4, {"update 1s 4"}},
        {"one period over with 4 lives", 4, -minutes(30), 5, {"finished 5"}},
        {"full lives: nothing to do", 5, -hours(2), 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenApp();
        // Clears what the previous case stored, so that the start finds only the values written by
        // StoreLives.
        Profile().Store().DeleteAll();
        StoreLives(c.lives, c.dueIn);
        const std::string storedDue = Profile().NextLifeTime();
        LivesCalls bar = StartWithBar();
        EXPECT_EQ(Profile().Lives(), c.livesAfter);
        EXPECT_EQ(bar.Take(), c.calls);
        const bool counting = c.livesAfter < 5;
        EXPECT_EQ(LivesSys().runningCountdown, counting);
        if (counting) {
            // The stored moment and the visible countdown must agree, because a restart resumes
            // from the stored one.
            EXPECT_EQ(StoredDueIn(), SecondsLeft());
        } else {
            EXPECT_EQ(Profile().NextLifeTime(), storedDue);  // stopping leaves the due moment
        }
    }
}

TEST_F(LivesSystemTest, LosingALifeStartsAFullPeriodThatASecondLossDoesNotRestart) {
    Launch();
    ASSERT_EQ(Profile().Lives(), 5);
    EXPECT_FALSE(LivesSys().runningCountdown);

    LivesSys().RemoveLife();
    EXPECT_EQ(Profile().Lives(), 4);
    EXPECT_TRUE(LivesSys().runningCountdown);
    EXPECT_EQ(SecondsLeft(), 1800);
    EXPECT_EQ(StoredDueIn(), 1800);

    // Lets 600 of the 1800 seconds go by. If the second loss restarted the period, both values
    // below would be back at 1800, and each loss would push the next life further away.
    RunUntil([&] { return SecondsLeft() <= 1200; });
    LivesSys().RemoveLife();
    EXPECT_EQ(Profile().Lives(), 3);
    EXPECT_EQ(SecondsLeft(), 1200);
    EXPECT_EQ(StoredDueIn(), 1200);
}

TEST_F(LivesSystemTest, TheCountdownAddsALifeEachPeriodAndStopsAtTheCap) {
    Launch();
    // Two losses leave 3 lives, so the test sees one period that ends below the cap and one that
    // reaches it.
    LivesSys().RemoveLife();
    LivesSys().RemoveLife();
    LivesCalls bar;
    bar.SubscribeTo(LivesSys());
    bar.Take();

    // A clock allowed to leap a minute per frame still steps the countdown second by second.
    RunUntil([&] { return Profile().Lives() == 4; });
    EXPECT_NEAR(world->clock.time, 1800.0, 2.0);
    Strings calls = bar.Take();
    ASSERT_EQ(calls.size(), 1802u);  // 1800 steps, the finish with the old count, the new period
    EXPECT_EQ(calls.front(), "update 1799s 3");
    // At zero the end of the period is reported with the old count of 3; then the life is added
    // and a new period opens with 4.
    EXPECT_EQ(Strings(calls.end() - 3, calls.end()), (Strings{"update 0s 3", "finished 3", "update 1800s 4"}));
    EXPECT_EQ(StoredDueIn(), 1800);

    RunUntil([&] { return Profile().Lives() == 5; });
    calls = bar.Take();
    // At the cap no new period opens: "finished 4" closes the old one, and "finished 5" reports
    // the full count where "update 1800s" stood before.
    EXPECT_EQ(Strings(calls.end() - 3, calls.end()), (Strings{"update 0s 4", "finished 4", "finished 5"}));
    EXPECT_FALSE(LivesSys().runningCountdown);
    // Full lives ask for no more frames.
    EXPECT_FALSE(world->NextEventTime().has_value());
}

TEST_F(LivesSystemTest, CountdownTextShowsMinutesAndSecondsOnly) {
    // Whole hours are dropped, not turned into minutes: 61 minutes show as 01:00, and 3 h 5 min 7
    // s as 05:07. A negative span shows as 00:00.
    const struct {
        seconds left;
        const char* text;
    } cases[] = {
        {seconds(1200), "20:00"}, {seconds(59), "00:59"},  {seconds(0), "00:00"},
        {minutes(61), "01:00"},   {hours(3) + minutes(5) + seconds(7), "05:07"}, {seconds(-1), "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Game::Common::LivesSystem::CountdownText(c.left), c.text) << c.text;
}

TEST_F(LivesSystemTest, ComingBackToTheForegroundCreditsTheTimeAway) {
    // Leaving may be reported as lost focus or as a pause, and either signal alone has to be
    // enough.
    enum class Signal { Focus, Pause };
    for (Signal signal : {Signal::Focus, Signal::Pause}) {
        SCOPED_TRACE(signal == Signal::Focus ? "focus" : "pause");
        OpenApp();
        Profile().Store().DeleteAll();
        Launch();
        LivesSys().RemoveLife();
        LivesSys().RemoveLife();  // 3 lives, the next due in 30 minutes
        // The two calls take opposite flags: being gone means focus false but paused true.
        auto leave = [&](bool gone) {
            if (signal == Signal::Focus) {
                world->SetApplicationFocus(!gone);
            } else {
                world->SetApplicationPaused(gone);
            }
        };

        leave(true);
        EXPECT_TRUE(LivesSys().isGoneToBackground);
        away += minutes(40);  // no frames run while the game is away
        leave(false);
        EXPECT_FALSE(LivesSys().isGoneToBackground);
        // The next life was due in 30 minutes and 40 went by, so it came 10 minutes ago: 3 + 1 = 4
        // lives, and 1800 - 600 = 1200 s until the next.
        EXPECT_EQ(Profile().Lives(), 4);
        EXPECT_EQ(SecondsLeft(), 1200);

        // Regaining focus without losing it first changes nothing.
        away += minutes(25);
        // The 25 minutes are more than the 20 still to go, so if this call credited time, a fifth
        // life would appear.
        leave(false);
        EXPECT_EQ(Profile().Lives(), 4);
        EXPECT_EQ(SecondsLeft(), 1200);
    }
}

TEST_F(LivesSystemTest, LivesKeepRegeneratingAcrossARestartOfTheGame) {
    Launch();
    LivesSys().RemoveLife();
    LivesSys().RemoveLife();
    RunUntil([&] { return SecondsLeft() <= 1200; });  // 3 lives, the next due in 20 minutes

    // Closed with 20 minutes to go and opened again after 30, the game is 10 minutes past the due
    // moment: one life more and 1200 s left.
    Relaunch(minutes(30));
    Launch();
    EXPECT_EQ(Profile().Lives(), 4);
    EXPECT_EQ(SecondsLeft(), 1200);
}

TEST_F(LivesSystemTest, RefillingAtZeroLivesChargesCoinsAndTellsEveryBar) {
    StoreLives(0, minutes(10));
    Launch();
    LivesCalls first, second;
    first.SubscribeTo(LivesSys());
    second.SubscribeTo(LivesSys());
    // Emptied only after both have subscribed, because the second subscription also calls the
    // first bar.
    first.Take();
    second.Take();

    LivesSys().RefillLives();
    EXPECT_EQ(Profile().Lives(), 5);
    // The profile starts with 300 coins, and a refill from zero lives takes 120 in all.
    EXPECT_EQ(Profile().Coins(), 300 - 120);
    EXPECT_FALSE(LivesSys().runningCountdown);
    EXPECT_EQ(first.Take(), Strings{"finished 5"});
    EXPECT_EQ(second.Take(), Strings{"finished 5"});
}

TEST_F(LivesSystemTest, AddingTheLastLifeStopsTheCountdown) {
    Launch();
    LivesSys().RemoveLife();
    LivesSys().RemoveLife();
    LivesCalls bar;
    bar.SubscribeTo(LivesSys());
    bar.Take();

    LivesSys().AddLife();  // below the cap: the running countdown goes on
    // Adding a life below the cap makes no call of its own; only reaching five does.
    EXPECT_EQ(bar.Take(), Strings{});
    EXPECT_TRUE(LivesSys().runningCountdown);
    LivesSys().AddLife();
    EXPECT_EQ(Profile().Lives(), 5);
    EXPECT_EQ(bar.Take(), Strings{"finished 5"});
    EXPECT_FALSE(LivesSys().runningCountdown);
}

TEST_F(LivesSystemTest, LivesNeverGoBelowZero) {
    StoreLives(0, minutes(10));
    Launch();
    const long long left = SecondsLeft();
    // Makes sure the countdown is already partway through its period. At a full 1800 s, a
    // restarted countdown would look the same as one left alone.
    EXPECT_LT(left, 1800);
    LivesSys().RemoveLife();
    EXPECT_EQ(Profile().Lives(), 0);
    EXPECT_EQ(SecondsLeft(), left);  // the running countdown is not restarted
}

TEST_F(LivesSystemTest, ASubscriberHearsTheStateAtOnceAndSoDoTheOthers) {
    Launch();
    LivesCalls a, b, c;
    a.SubscribeTo(LivesSys());
    EXPECT_EQ(a.Take(), Strings{"finished 5"});
    b.SubscribeTo(LivesSys());
    EXPECT_EQ(a.Take(), Strings{"finished 5"});
    EXPECT_EQ(b.Take(), Strings{"finished 5"});

    LivesSys().RemoveLife();
    EXPECT_EQ(a.Take(), Strings{"update 1800s 4"});
    EXPECT_EQ(b.Take(), Strings{"update 1800s 4"});

    // After this, the one-second frame gives b its first "1799s" call, and the subscription of c
    // calls every remaining subscriber, which gives b the second and c its only one. The log of a
    // stays empty.
    LivesSys().Unsubscribe(a.subscription);
    Frame(1.0f);
    c.SubscribeTo(LivesSys());
    EXPECT_EQ(a.Take(), Strings{});
    EXPECT_EQ(b.Take(), (Strings{"update 1799s 4", "update 1799s 4"}));
    EXPECT_EQ(c.Take(), Strings{"update 1799s 4"});
}

TEST_F(LivesSystemTest, LivesBelowTheCapWithoutAReadableDueMomentStartCountingFromNow) {
    // A number that can be read, but whose moment at the far end of the date range is not accepted
    // as a due time. It covers refusal by value, while "garbage" is no number and the 23 digits do
    // not fit into 64 bits.
    const std::string year9999Utc = std::to_string(static_cast<std::int64_t>(
        static_cast<std::uint64_t>(Core::DateTimeTicks::MaxTicks) | Core::DateTimeTicks::KindUtc));
    for (const std::optional<std::string>& text :
         {std::optional<std::string>("garbage"), std::optional<std::string>("12345678901234567890123"),
          std::optional<std::string>(year9999Utc), std::optional<std::string>(""), std::optional<std::string>()}) {
        SCOPED_TRACE(text.value_or("(absent)"));
        OpenApp();
        Profile().Store().DeleteAll();
        Profile().SetLives(2);
        // An absent value is left unwritten, which keeps it apart from the case that stores an
        // empty text.
        if (text) Profile().SetNextLifeTime(*text);
        Launch();
        // Mended: no life credited for the unknown time, a full period from now.
        EXPECT_EQ(Profile().Lives(), 2);
        EXPECT_TRUE(LivesSys().runningCountdown);
        EXPECT_EQ(StoredDueIn(), 1800);
        // Only a text that is there and cannot be used is reported as an error; an absent or empty
        // one starts a new period without a message.
        EXPECT_EQ(LivesSys().NextLifeTimeError().empty(), !text || text->empty());

        // A second loss goes on with the running countdown.
        LivesSys().RemoveLife();
        EXPECT_EQ(Profile().Lives(), 1);
        EXPECT_EQ(StoredDueIn(), 1800);
        // And the game goes on regenerating after a restart.
        Relaunch(std::chrono::minutes(31));
        Launch();
        EXPECT_EQ(Profile().Lives(), 2);
    }
}

} // namespace
} // namespace Tavrel::Tests
