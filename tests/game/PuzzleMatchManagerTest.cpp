/*
 * Checks how the manager brings up the player's stored economy: first-run values, later launches,
 * scene changes, and configurations that load or fail. A launch fills the profile store from the
 * configuration, and the tests then read it back through the profile and drive the coins and lives
 * systems hanging on the manager's object. State lives in the store, so what a test writes there
 * before relaunching is what the next launch finds. The last tests use the profile directly, for
 * its key spelling and for what a progress reset clears.
 */
#include "game/common/PuzzleMatchManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/EconomyFixture.h"

namespace Tavrel::Tests {
namespace {

using Game::Common::BoosterType;
using Game::Common::IIapManager;
using Game::Common::PlayerProfile;
using Game::Common::PuzzleMatchManager;

using PuzzleMatchManagerTest = EconomyFixture;

TEST_F(PuzzleMatchManagerTest, FirstLaunchWritesTheDefaultsInOrderAndNothingElse) {
    using Defaults = std::vector<std::pair<std::string_view, int>>;
    // The comparison is of a vector of pairs, so the order of the keys counts as well as their
    // values.
    EXPECT_EQ(PlayerProfile::FirstRunDefaults(5, 300),
              (Defaults{{"num_lives", 5}, {"num_coins", 300}, {"sound_enabled", 1}, {"music_enabled", 1}}));

    Launch();
    const PlayerProfile profile = Profile();
    EXPECT_EQ(profile.Lives(), 5);
    EXPECT_EQ(profile.Coins(), 300);
    EXPECT_TRUE(profile.SoundEnabled());
    EXPECT_TRUE(profile.MusicEnabled());
    // These getters answer with a fallback while their keys are absent, which the loop below
    // confirms: level 1 is next although next_level was never written.
    EXPECT_EQ(profile.NextLevel(), 1);
    EXPECT_EQ(profile.LevelStars(1), 0);
    for (std::string_view key : {"next_level", "next_life_time", "avatar_selected", "Spin", "Spinned"})
        EXPECT_FALSE(profile.Store().HasKey(key)) << key;
    for (int b = 0; b < 4; ++b) EXPECT_FALSE(profile.HasBoosterStock(static_cast<BoosterType>(b)));
    EXPECT_EQ(Manager().lastSelectedLevel, 0);
    EXPECT_FALSE(Manager().unlockedNextLevel);
    EXPECT_EQ(Manager().livesSystem->gameObject, Manager().gameObject);
    EXPECT_EQ(Manager().coinsSystem->gameObject, Manager().gameObject);
}

TEST_F(PuzzleMatchManagerTest, ALaterLaunchKeepsWhatIsStoredEvenAtZero) {
    Launch();
    Profile().SetLives(0);
    Profile().SetCoins(0);
    Profile().SetSoundEnabled(false);
    // Deleting differs from storing zero or false: the launch decides by whether the key exists,
    // so sound stays off while music comes back on.
    Profile().Store().DeleteKey("music_enabled");

    Relaunch(std::chrono::seconds(0));
    Launch();
    EXPECT_EQ(Profile().Coins(), 0);
    EXPECT_FALSE(Profile().SoundEnabled());
    EXPECT_TRUE(Profile().MusicEnabled());  // only the absent key is filled in again
    // Zero lives with a due moment never written: nothing to count down from.
    EXPECT_EQ(Profile().Lives(), 0);
}

TEST_F(PuzzleMatchManagerTest, LaterScenesWithTheirOwnLoaderOrManagerKeepTheFirstManager) {
    // This scene brings two rivals at once, a Loader and a ready-made manager, so both ways of
    // ending up with a second manager are tried.
    world->RegisterScene("LevelScene", [](Engine::World& w) {
        w.CreateObject("Scene")->AddComponent<Game::Common::Loader>();
        w.Instantiate(&PuzzleMatchManager::BuildObject, "PuzzleMatchManager");  // a copy of its own
    });
    Launch();
    PuzzleMatchManager* first = &Manager();
    // Both listeners are attached before the scene change; they hear the later calls only if the
    // same coins and lives systems survive it.
    std::vector<int> heard;
    Coins().Subscribe([&](int balance) { heard.push_back(balance); });
    LivesCalls bar;
    bar.SubscribeTo(LivesSys());
    // The result is dropped here, so that the check at the end is about the calls made after the
    // scene change.
    bar.Take();

    world->LoadScene("LevelScene");
    Frame();
    Frame();
    EXPECT_EQ(&Manager(), first);
    EXPECT_EQ(world->FindObjectsOfType<PuzzleMatchManager>().size(), 1u);
    // From the launch values, 300 + 10 gives the 310 heard once, and 5 - 1 gives the 4 lives in
    // the single update.
    Coins().BuyCoins(10);
    LivesSys().RemoveLife();
    EXPECT_EQ(heard, std::vector<int>{310});
    EXPECT_EQ(bar.Take(), std::vector<std::string>{"update 1800s 4"});
}

TEST_F(PuzzleMatchManagerTest, AConfigurationThatCannotBeReadIsReportedNotThrown) {
    const struct {
        const char* name;
        const char* text;  // nullptr: no resource at all
    } cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"maxLives\": 5,"},
        {"wrong type", R"({"maxLives": "five"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null pointer cannot be turned into a string, so the missing case opens with an empty
        // text and then removes the resource.
        OpenApp(c.text ? c.text : "");
        if (!c.text) world->resources.RemoveText("game_configuration");
        // With the store emptied first, lives or coins found later could only have been written by
        // this launch.
        Profile().Store().DeleteAll();
        bool factoryCalled = false;
        world->RegisterScene("Home", [&](Engine::World& w) {
            auto* root = w.CreateObject("PuzzleMatchManager");
            PuzzleMatchManager::BuildObject(*root);
            root->GetComponent<PuzzleMatchManager>()->iapManagerFactory = [&](PuzzleMatchManager&) {
                factoryCalled = true;
                return std::unique_ptr<IIapManager>();
            };
        });
        world->LoadScene("Home");
        ASSERT_NO_THROW(Frame());
        // A second frame catches a failure that would surface one frame late.
        ASSERT_NO_THROW(Frame());
        EXPECT_FALSE(Manager().HasConfiguration());
        EXPECT_NE(Manager().ConfigurationError().find("game_configuration"), std::string::npos)
            << Manager().ConfigurationError();
        EXPECT_FALSE(Profile().HasLives());  // no first-run values from an unread configuration
        EXPECT_FALSE(Profile().HasCoins());
        EXPECT_FALSE(factoryCalled);
        // The lives system must stay callable even though no configuration ever reached it.
        EXPECT_NO_THROW(LivesSys().RemoveLife());
    }
}

TEST_F(PuzzleMatchManagerTest, TheShippedConfigurationLoadsAndMakesThePurchaseLayer) {
    // An empty implementation is enough: the factory needs some non-null object to hand over, so
    // that the manager can be seen keeping it.
    struct FakeIap : IIapManager {
        void StartPurchase(std::string_view) override {}
    };
    OpenApp();
    // The in-memory text goes first, so the configuration has to come from the assets folder added
    // next.
    world->resources.RemoveText("game_configuration");
    world->resources.AddRoot(M3_SOURCE_ASSETS);
    int made = 0;
    auto* root = world->CreateObject("PuzzleMatchManager");
    {
        // The factory is assigned inside this scope and before the first frame, so it is in place
        // when the manager starts up and asks for it.
        Engine::World::ConstructionScope scope(*world);
        PuzzleMatchManager::BuildObject(*root);
        root->GetComponent<PuzzleMatchManager>()->iapManagerFactory = [&](PuzzleMatchManager& m) {
            ++made;
            EXPECT_TRUE(m.HasConfiguration());  // it is made after the configuration is in
            return std::make_unique<FakeIap>();
        };
    }
    Frame();
    ASSERT_TRUE(Manager().HasConfiguration()) << Manager().ConfigurationError();
    EXPECT_TRUE(Manager().ConfigurationError().empty());
    EXPECT_GT(Manager().gameConfig.maxLives, 0);
    // Compared with the loaded configuration rather than fixed numbers, so rebalancing the shipped
    // file does not break the test.
    EXPECT_EQ(Profile().Lives(), Manager().gameConfig.maxLives);
    EXPECT_EQ(Profile().Coins(), Manager().gameConfig.initialCoins);
    EXPECT_EQ(made, 1);
    EXPECT_NE(Manager().iapManager, nullptr);
}

TEST_F(PuzzleMatchManagerTest, KeysAreSpelledAsTheProfileStoresThem) {
    // Stored values are found again by these exact strings; a changed spelling or booster number
    // would leave existing saves unread.
    EXPECT_EQ(PlayerProfile::LevelStarsKey(7), "level_stars_7");
    EXPECT_EQ(PlayerProfile::LevelScoreKey(12), "level_score_12");
    EXPECT_EQ(PlayerProfile::NumBoostersKey(BoosterType::Bomb), "num_boosters_0");
    EXPECT_EQ(PlayerProfile::NumBoostersKey(BoosterType::ColorBomb), "num_boosters_3");
}

TEST_F(PuzzleMatchManagerTest, ResettingProgressForgetsOnlyTheUnlockedLevelAndTheStars) {
    Launch();
    PlayerProfile profile = Profile();
    profile.SetNextLevel(9);
    // Levels 1, 17 and 30 lie in the default range of the reset, and 31 is the first one past it.
    for (int level : {1, 17, 30, 31}) profile.SetLevelStars(level, 3);
    profile.SetLevelScore(1, 4200);
    profile.SetBoosterStock(BoosterType::Switch, 2);
    profile.SetAvatarSelected(1);

    profile.ResetProgress();
    // The raw stored value reads 0 after the reset, while NextLevel turns that into level 1.
    EXPECT_EQ(profile.StoredNextLevel(), 0);
    EXPECT_EQ(profile.NextLevel(), 1);
    for (int level : {1, 17, 30}) EXPECT_FALSE(profile.Store().HasKey(PlayerProfile::LevelStarsKey(level)));
    EXPECT_EQ(profile.LevelStars(31), 3);
    EXPECT_EQ(profile.LevelScore(1), 4200);
    EXPECT_EQ(profile.BoosterStock(BoosterType::Switch), 2);
    EXPECT_EQ(profile.AvatarSelected(), 1);
    EXPECT_EQ(profile.Coins(), 300);
    EXPECT_EQ(profile.Lives(), 5);
    EXPECT_TRUE(profile.SoundEnabled());
}

TEST_F(PuzzleMatchManagerTest, ResettingWithMoreShippedLevelsClearsTheirStarsToo) {
    Launch();
    PlayerProfile profile = Profile();
    for (int level : {1, 30, 31, 45, 46}) profile.SetLevelStars(level, 2);
    // The last level cleared is the larger of 30 and the argument: 45 clears up to 45 and spares
    // 46, while 5 still clears up to 30, so level 12 goes too.
    profile.ResetProgress(45);  // 45 levels ship
    for (int level : {1, 30, 31, 45}) EXPECT_FALSE(profile.Store().HasKey(PlayerProfile::LevelStarsKey(level))) << level;
    EXPECT_EQ(profile.LevelStars(46), 2);
    profile.SetLevelStars(12, 1);
    profile.ResetProgress(5);  // fewer than 30 shipped: still 1 to 30
    EXPECT_FALSE(profile.Store().HasKey(PlayerProfile::LevelStarsKey(12)));
}

} // namespace
} // namespace Tavrel::Tests
