/*
 * Plays the home scene of the fully registered game through queued pointer and back-key input,
 * then checks the widgets, the popups and the saved preferences. EnterHome has to run before the
 * helpers that read popups, because it fills the scene pointer they go through. Tap, BackKey and
 * RunFor advance a manual clock in fixed steps, so animations and button locks run out without
 * real waiting. Popups are read from the back of the scene's currentPopups list, where the newest
 * one sits. The preferences live in a folder named after the process and the test, so tests do not
 * see one another's progress.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "core/ServiceRegistry.h"
#include "content/HomeSceneLayout.h"
#include "core/AnimatedButton.h"
#include "core/BackgroundMusic.h"
#include "core/Popup.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Screenshot.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "engine/World.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/HomeScene.h"
#include "game/ui/LoadingBar.h"

namespace Tavrel::Tests {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Game::Common::PlayerProfile;
using Game::Popups::AlertPopup;
using Game::Popups::SettingsPopup;
using Game::Scenes::HomeScene;

// Stands in for the platform's game services and counts the requests, so a test can tell that a
// button press really reached the interface.
class ScreenServices : public Core::IGameServicesPlatform {
public:
    int leaderboards = 0, achievements = 0;
    // The comma operator counts first and then returns true, which tells the caller that the
    // screen opened.
    bool ShowLeaderboardUI() override { return ++leaderboards, true; }
    bool ShowAchievementsUI() override { return ++achievements, true; }
};

// Searches depth first below the given transform, whose own name is not compared. A child's whole
// subtree is looked through before its next sibling, so with duplicate names the first one in that
// order wins. The result is null when nothing matches.
GameObject* FindDeep(Transform& from, std::string_view name) {
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        Transform* child = from.GetChild(i);
        if (child->gameObject->name == name) return child->gameObject;
        if (GameObject* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

// The whole game's content with a profile of its own, entered on the home scene and driven
// by taps on a manual clock.
class HomeSceneTest : public ::testing::Test {
protected:
    // One step is a thirtieth of a second, so RunFor(1.5) takes about 45 steps.
    static constexpr float dt = 1.0f / 30.0f;

    // The scope is built from the world, so the world has to stay declared before it: members are
    // initialised in the order of their declaration.
    HomeSceneTest() : scope(world) {
        profileDir = fs::temp_directory_path() /
                     ("m3_home_scene_" + std::to_string(::getpid()) + "_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run with the same process id and test name may have left, so the
        // profile starts empty.
        fs::remove_all(profileDir);
        world.SetPreferences(std::make_unique<PreferenceStore>(profileDir));
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
    }
    ~HomeSceneTest() override { fs::remove_all(profileDir); }

    // LoadScene takes effect as the world steps, so the scene object is looked up after one step
    // and not directly after the call.
    void EnterHome() {
        world.LoadScene(Content::kFirstScene);
        world.Step(dt);
        scene = world.FindObjectOfType<HomeScene>();
        ASSERT_NE(scene, nullptr);
        RunFor(1.5);  // everything has flown in
    }
    // Advances the clock by whole steps until the given time has passed.
    void RunFor(double seconds) {
        // The small tolerance in the loop keeps rounding in the summed time from leaving the clock
        // a hair short of the end and adding a whole extra step.
        const double end = world.clock.time + seconds;
        while (world.clock.time < end - 1e-6) world.Step(dt);
    }
    // Taps at the widget's centre point on the screen instead of calling its handler, so the press
    // takes the same way through the input code as a player's. It needs an object named Canvas in
    // the active scene.
    void Tap(GameObject* widget) {
        ASSERT_NE(widget, nullptr);
        const auto* canvas = world.Find("Canvas")->GetComponent<Canvas>();
        // The pointer queue takes screen coordinates while the widget knows its place on the
        // canvas, hence the conversion.
        const Vec2 at = canvas->CanvasToScreen(widget->GetComponent<RectTransform>()->CanvasPosition());
        world.input.QueuePointerDown(at);
        // Press and release are queued in separate steps, so that the button sees one frame with
        // the pointer down and another with it up.
        world.Step(dt);
        world.input.QueuePointerUp(at);
        world.Step(dt);
        RunFor(0.6);  // the action, and the button's short lock
    }
    void Tap(const char* name) { Tap(world.Find(name)); }
    // One step delivers the key, and the 0.8 s after it let a popup finish opening or closing
    // before the test looks.
    void BackKey() {
        world.input.QueueBackKey();
        world.Step(dt);
        RunFor(0.8);
    }
    template <class T>
    T* Top() const {
        // An empty list and an empty last entry both count as no popup on top, and both give null.
        if (scene->currentPopups.empty() || !scene->currentPopups.back()) return nullptr;
        return scene->currentPopups.back()->GetComponent<T>();
    }
    // Returns null when no popup opened, so callers that need the settings assert on the result.
    SettingsPopup* OpenSettings() {
        Tap("SettingsButton");
        return Top<SettingsPopup>();
    }
    // Needs an open popup. The search starts at the top popup, so a widget with the same name in
    // the scene or in a popup underneath is not picked up.
    GameObject* InPopup(const char* name) { return FindDeep(scene->currentPopups.back()->transform, name); }
    PreferenceStore& Prefs() { return world.Prefs(); }

    fs::path profileDir;
    World world;
    // Declared after the world, so it is destroyed before the world it refers to.
    World::Scope scope;
    // Set by EnterHome and not owned here; it belongs to the loaded scene and must not be used
    // once another scene has replaced that one.
    HomeScene* scene = nullptr;
};

// Follows one scene switch from the press to the end: the overlay appears at once, the back key is
// ignored meanwhile, the map becomes the active scene, and then the overlay hides.
TEST_F(HomeSceneTest, TheGameStartsHereAndPlayGoesToTheMapBehindTheLoadingBar) {
    EXPECT_STREQ(Content::kFirstScene, "HomeScene");
    EnterHome();
    EXPECT_LT(world.platform.sleepTimeout, 0);  // the screen never dims
    auto* bar = Game::UI::LoadingBar::Instance(world);
    ASSERT_NE(bar, nullptr);

    Tap("PlayButton");
    EXPECT_TRUE(bar->IsSwitching());
    EXPECT_TRUE(bar->Overlay()->ActiveSelf());
    world.input.QueueBackKey();  // too late to ask about quitting
    world.Step(dt);
    EXPECT_TRUE(scene->currentPopups.empty());
    // Waits for at most five seconds of game time, so a switch that never happens fails the test
    // instead of hanging it.
    ASSERT_TRUE(world.RunUntil([&] { return world.ActiveSceneName() != "HomeScene"; }, 5.0, dt));
    EXPECT_EQ(world.ActiveSceneName(), "LevelScene");
    // The active scene can change while the bar is still finishing, so the end of the switch is
    // waited for separately.
    ASSERT_TRUE(world.RunUntil([&] { return !bar->IsSwitching(); }, 5.0, dt));
    EXPECT_FALSE(bar->Overlay()->ActiveSelf());
    EXPECT_EQ(Game::UI::LoadingBar::Instance(world), bar);  // the same bar, kept across the switch
}

TEST_F(HomeSceneTest, TheBackKeyAsksBeforeQuittingAndClosesAnOpenPopupFirst) {
    EnterHome();
    BackKey();
    AlertPopup* alert = Top<AlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleText->text, "Quit");
    EXPECT_EQ(alert->bodyText->text, "Do you really want to Quit?");
    // The member names run against the labels here. The button captioned No gets its caption
    // through btnText, while noButton is the one that confirms, as the last tap of this test
    // shows.
    EXPECT_TRUE(alert->noButton->ActiveSelf());
    EXPECT_EQ(alert->btnText->text, "No");
    BackKey();
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_FALSE(world.platform.QuitRequested());

    // With the settings open, the back key closes them and asks nothing.
    ASSERT_NE(OpenSettings(), nullptr);
    BackKey();
    EXPECT_TRUE(scene->currentPopups.empty());
    // Gives an alert that might open late the time to appear before its absence is checked.
    RunFor(1.0);
    EXPECT_EQ(world.FindObjectOfType<AlertPopup>(), nullptr);

    // Yes on the quit question ends the game.
    BackKey();
    // A fresh alert is on top by now, since the first one was closed, so the pointer from the
    // start of the test is not used again.
    Tap(Top<AlertPopup>()->noButton.Get());
    EXPECT_TRUE(world.platform.QuitRequested());
}

// Runs both switches through a full round, on to off and back. At each stage the stored value, the
// off mark and, for the music, the mute flag of the audio source have to agree.
TEST_F(HomeSceneTest, SoundAndMusicButtonsFlipTheirSwitchAtOnceAndShowIt) {
    EnterHome();
    auto* music = Core::BackgroundMusic::Instance(world);
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->audioSource->IsPlaying());
    // Nothing has been stored for the sound in this new profile, so the hidden mark also shows
    // that sound is on by default.
    EXPECT_FALSE(scene->soundOffMark->ActiveSelf());

    Tap("SoundButton");
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 0);
    EXPECT_TRUE(scene->soundOffMark->ActiveSelf());
    Tap("MusicButton");
    EXPECT_EQ(Prefs().GetInt("music_enabled"), 0);
    EXPECT_TRUE(music->audioSource->mute);
    EXPECT_TRUE(music->audioSource->IsPlaying());  // muted, not stopped
    EXPECT_TRUE(scene->musicOffMark->ActiveSelf());

    // The same buttons switch back on, which shows that they toggle and do not merely turn things
    // off.
    Tap("SoundButton");
    Tap("MusicButton");
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 1);
    EXPECT_EQ(Prefs().GetInt("music_enabled"), 1);
    EXPECT_FALSE(music->audioSource->mute);
    EXPECT_FALSE(scene->soundOffMark->ActiveSelf());
    EXPECT_FALSE(scene->musicOffMark->ActiveSelf());
}

TEST_F(HomeSceneTest, GameServiceScreensOpenThroughTheInterfaceOrSayTheyAreNotAvailable) {
    EnterHome();
    for (const char* button : {"LeaderboardButton", "AchievementsButton"}) {
        SCOPED_TRACE(button);
        Tap(button);
        AlertPopup* alert = Top<AlertPopup>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->titleText->text, std::string(button) == "LeaderboardButton" ? "Leaderboard" : "Achievements");
        EXPECT_EQ(alert->bodyText->text, HomeScene::kNotAvailableText);
        // Closes the alert before the next round, so that the second button is tapped on an
        // uncovered screen and Top cannot return the first button's alert.
        BackKey();
    }
    // The test keeps its own shared pointer, so the counters can still be read after the registry
    // has received the object.
    auto services = std::make_shared<ScreenServices>();
    // The services arrive while the scene is already running, so the buttons have to look them up
    // at the press and not once on entry.
    Core::ServiceRegistry::Of(world).SetGameServices(services);
    Tap("LeaderboardButton");
    Tap("AchievementsButton");
    EXPECT_EQ(services->leaderboards, 1);
    EXPECT_EQ(services->achievements, 1);
    EXPECT_TRUE(scene->currentPopups.empty());
}

TEST_F(HomeSceneTest, TheCoinsBarShowsTheBalanceAndOpensTheCoinShopHere) {
    EnterHome();
    GameObject* coinsBar = world.Find("CoinsBar");
    ASSERT_NE(coinsBar, nullptr);
    // A new player starts with some coins, so a label still reading 0 would mean that the balance
    // never reached it.
    EXPECT_NE(FindDeep(coinsBar->transform, "NumCoins")->GetComponent<Text>()->text, "0");
    // Searching from CoinsBar ties the button to this bar, whatever other object has the same
    // name.
    Tap(FindDeep(coinsBar->transform, "BuyButton"));
    ASSERT_FALSE(scene->currentPopups.empty());
    EXPECT_EQ(scene->currentPopups.back()->name, "BuyCoinsPopup");
}

TEST_F(HomeSceneTest, SettingsShowTheProfileAndApplyEachChoiceAtOnce) {
    EnterHome();
    // Written after the scene was entered but before the popup opens, so the popup has to read the
    // preferences on opening. A stored 1 selects the boy and 0 the girl.
    Prefs().SetInt("avatar_selected", 1);
    Prefs().SetInt("music_enabled", 0);
    SettingsPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(InPopup("Boy")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(InPopup("Girl")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(settings->soundSlider->Value(), 1.0f);
    EXPECT_EQ(settings->musicSlider->Value(), 0.0f);

    // The girl is written the moment she is chosen; closing keeps her.
    Tap(InPopup("Girl"));
    EXPECT_EQ(Prefs().GetInt("avatar_selected"), 0);
    // A tap flips a switch, wherever it lands on it.
    Tap(InPopup("SoundSlider"));
    EXPECT_EQ(settings->soundSlider->Value(), 0.0f);
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 0);
    Tap(InPopup("SoundSlider"));
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 1);
    // Moves the slider from code without a tap, which shows that the preference follows the value
    // itself and not the pointer event.
    settings->soundSlider->SetValue(0.0f);
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 0);
    settings->musicSlider->SetValue(1.0f);
    EXPECT_EQ(Prefs().GetInt("music_enabled"), 1);
    EXPECT_FALSE(Core::BackgroundMusic::Instance(world)->audioSource->mute);
    Tap(InPopup("CloseButton"));
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_EQ(Prefs().GetInt("avatar_selected"), 0);
    EXPECT_TRUE(scene->soundOffMark->ActiveSelf());  // the home buttons follow

    // Save writes the choices again and closes.
    settings = OpenSettings();
    Tap(InPopup("Boy"));
    Tap(InPopup("SaveButton"));
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_EQ(Prefs().GetInt("avatar_selected"), 1);
    // The sound was switched off before the popup was closed, so the 0 here shows that saving kept
    // that choice and did not restore a default.
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 0);
}

TEST_F(HomeSceneTest, ResetProgressClearsTheStarsOfEveryShippedLevelAndNothingElse) {
    // At least forty levels ship, the player has stars on 35 of them.
    for (int level = 1; level <= 40; ++level) {
        // Fills only the gaps, so shipped files keep their content. An empty object is enough,
        // because these levels are counted here and not played.
        if (!world.resources.TextExists("Levels/" + std::to_string(level))) world.resources.SetText("Levels/" + std::to_string(level), "{}");
    }
    EnterHome();
    PlayerProfile profile(world);
    for (int level = 1; level <= 35; ++level) {
        profile.SetLevelStars(level, 2);
        // Gives each level a score of its own, for example 1035 for level 35, so a later check can
        // tell that it was kept.
        profile.SetLevelScore(level, 1000 + level);
    }
    profile.SetNextLevel(36);
    profile.SetCoins(777);
    Game::Common::PuzzleMatchManager::Instance(world)->lastSelectedLevel = 35;
    EXPECT_GE(SettingsPopup::ShippedLevelCount(world), 40);

    SettingsPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    GameObject* reset = InPopup("ResetProgressButton");
    // Remembered before the tap, because the grey state is recognised by a different texture.
    const auto before = reset->GetComponent<Image>()->texture;
    Tap(reset);
    // Asks for the key and not for the value: the reset has to remove the entries, and a stored
    // zero would not pass.
    for (int level = 1; level <= 40; ++level) EXPECT_FALSE(Prefs().HasKey(PlayerProfile::LevelStarsKey(level))) << level;
    // With nothing stored the raw value is 0, while NextLevel still reports level 1 as the one to
    // play.
    EXPECT_EQ(profile.StoredNextLevel(), 0);
    EXPECT_EQ(profile.NextLevel(), 1);
    EXPECT_EQ(Game::Common::PuzzleMatchManager::Instance(world)->lastSelectedLevel, 0);
    EXPECT_EQ(profile.LevelScore(35), 1035);
    EXPECT_EQ(profile.Coins(), 777);

    // The button turns grey and stays dead until the popup opens again.
    EXPECT_NE(reset->GetComponent<Image>()->texture, before);
    EXPECT_FALSE(settings->resetProgressButton->interactable);
    // Stars are put back so that a second reset would be noticed: had the dead button worked, the
    // 3 would be gone.
    profile.SetLevelStars(1, 3);
    Tap(reset);
    EXPECT_EQ(profile.LevelStars(1), 3);
    Tap(InPopup("CloseButton"));
    // Lets the closing popup leave the list before the settings are opened afresh.
    RunFor(0.6);
    OpenSettings();
    EXPECT_TRUE(Top<SettingsPopup>()->resetProgressButton->interactable);
}

TEST_F(HomeSceneTest, HelpAboutAndRate) {
    EnterHome();
    OpenSettings();
    Tap(InPopup("HelpButton"));
    AlertPopup* alert = Top<AlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleText->text, "Help");
    EXPECT_EQ(alert->bodyText->text, "Do you need help?");
    BackKey();
    ASSERT_NE(Top<SettingsPopup>(), nullptr);  // the alert went, the settings stay

    Tap(InPopup("InfoButton"));
    alert = Top<AlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleText->text, "About");
    EXPECT_EQ(alert->bodyText->text, Content::kAboutText);
    EXPECT_NE(std::string(Content::kAboutText).find('\n'), std::string::npos);  // two lines
    BackKey();

    Tap(InPopup("RateButton"));
    // Exactly one address was opened, so Help and About, which were tapped before, opened none.
    ASSERT_EQ(world.platform.OpenedURLs().size(), 1u);
    EXPECT_EQ(world.platform.OpenedURLs()[0], Content::kStoreAddress);
}

// The loading overlay in the middle of a switch and the settings after a reset, saved as
// pictures for a look by eye (M3_SCREENSHOT_DIR picks the folder; the temporary folder by default).
TEST_F(HomeSceneTest, ScreenshotsOfTheLoadingOverlayAndTheSettingsAfterAReset) {
    const char* env = std::getenv("M3_SCREENSHOT_DIR");
    const fs::path dir = env ? fs::path(env) : fs::temp_directory_path();
    std::string error;
    EnterHome();
    OpenSettings();
    Tap(InPopup("ResetProgressButton"));
    EXPECT_TRUE(SaveScreenshot(world, (dir / "m3_settings_after_reset.png").string(), 540, 960, &error)) << error;
    Tap(InPopup("CloseButton"));
    RunFor(0.6);

    auto* bar = Game::UI::LoadingBar::Instance(world);
    // Presses the button directly, because Tap would run the clock 0.6 s past the release, later
    // than the 0.4 s at which the picture is wanted.
    world.FindObjectOfType<HomeScene>()->gameObject->GetWorld().Find("PlayButton")->GetComponent<Core::AnimatedButton>()->Press();
    RunFor(0.4);
    // Strictly between 0 and 1 proves that the picture below catches the bar in the middle of a
    // switch.
    EXPECT_GT(bar->Progress(), 0.0f);
    EXPECT_LT(bar->Progress(), 1.0f);
    EXPECT_TRUE(SaveScreenshot(world, (dir / "m3_loading_bar.png").string(), 540, 960, &error)) << error;
}

} // namespace
} // namespace Tavrel::Tests
