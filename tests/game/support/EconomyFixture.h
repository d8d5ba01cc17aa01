#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DateTimeTicks.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/LivesSystem.h"
#include "game/common/Loader.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"

namespace Tavrel::Tests {

// The game's economy on a clock we control: a fresh profile in a temporary folder, a small
// configuration (5 lives, one every 30 minutes), and a wall clock that follows the world's
// clock plus whatever time the test spends "away". Launch() enters a first scene with a
// Loader; CloseApp() ends the world and keeps the profile, as quitting the game does.
class EconomyFixture : public ::testing::Test {
protected:
    using TimePoint = std::chrono::system_clock::time_point;
    using TimeSpan = Game::Common::LivesSystem::TimeSpan;

    static constexpr const char* kConfiguration =
        R"({"maxLives": 5, "timeToNextLife": 1800, "livesRefillCost": 120, "initialCoins": 300})";

    std::filesystem::path dir;
    std::unique_ptr<Engine::World> world;
    TimePoint start = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{12};
    std::chrono::seconds away{0};  // wall time that passed while the game was not running frames

    void SetUp() override {
        char pattern[] = "/tmp/m3_economy_XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        OpenApp();
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dir);
    }

    // A new run of the game over the same profile; the wall clock goes on where it was.
    void OpenApp(const std::string& configuration = kConfiguration) {
        const TimePoint now = world ? Now() : start;
        world.reset();
        world = std::make_unique<Engine::World>();
        world->MakeCurrent();
        world->SetPreferences(std::make_unique<Engine::PreferenceStore>(dir / "profile"));
        world->resources.SetText("game_configuration", configuration);
        start = now;
        away = std::chrono::seconds(0);
        world->platform.nowOverride = [this] { return Now(); };
    }
    // Closes the game for `closed` and opens it again.
    void Relaunch(std::chrono::seconds closed) {
        away += closed;
        OpenApp();
    }

    TimePoint Now() const {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(world->clock.time)) +
               away;
    }

    // The first scene: a Loader makes the manager at once; its systems start on the first frame.
    void EnterFirstScene() { world->CreateObject("Scene")->AddComponent<Game::Common::Loader>(); }
    void Launch() {
        EnterFirstScene();
        Frame();
    }
    void Frame(float dt = 1.0f / 60) { world->Step(dt); }

    Game::Common::PuzzleMatchManager& Manager() { return *Game::Common::PuzzleMatchManager::Instance(*world); }
    Game::Common::LivesSystem& LivesSys() { return *Manager().livesSystem; }
    Game::Common::CoinsSystem& Coins() { return *Manager().coinsSystem; }
    Game::Common::PlayerProfile Profile() { return Game::Common::PlayerProfile(*world); }

    // A stored profile as an earlier run left it: lives and the due moment `dueIn` from now.
    void StoreLives(int lives, std::chrono::seconds dueIn) {
        Profile().SetLives(lives);
        Profile().SetNextLifeTime(Core::DateTimeTicks::ToText(Now() + dueIn));
    }
    // The stored due moment in seconds from now, to the nearest (the form keeps 100 ns).
    long long StoredDueIn() {
        const auto due = Core::DateTimeTicks::Parse(Profile().NextLifeTime());
        EXPECT_TRUE(due) << due.error;
        return std::chrono::round<std::chrono::seconds>(due.time.value_or(Now()) - Now()).count();
    }
};

// What a lives bar would have been told, in order: "update 1200s 3", "finished 5".
struct LivesCalls {
    std::vector<std::string> calls;
    Game::Common::LivesSystem::Subscription subscription;

    void SubscribeTo(Game::Common::LivesSystem& lives) {
        subscription = lives.Subscribe(
            [this](Game::Common::LivesSystem::TimeSpan left, int n) {
                calls.push_back("update " + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(left).count()) +
                                "s " + std::to_string(n));
            },
            [this](int n) { calls.push_back("finished " + std::to_string(n)); });
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

} // namespace Tavrel::Tests
