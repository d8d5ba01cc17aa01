/*
 * Plays the level map with taps, drags, the wheel and the back key, and checks its buttons,
 * avatar, scrolling, popups and bars. A test usually writes preferences or level texts first and
 * then calls Enter, because the map builds its buttons and places its avatar from them on entry.
 * Enter may be called again to return to the map, and it then replaces the scene pointer that the
 * other helpers use. Time is a manual clock at sixty steps a second. Two plain tests at the end
 * check number formatting and a screen-shape rule without a world.
 */
#include <gtest/gtest.h>

#include <set>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/MapArt.h"
#include "core/Popup.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Screenshot.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScrollRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/LivesSystem.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/common/SceneNames.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/StartGamePopup.h"
#include "game/scenes/LevelScene.h"
#include "game/ui/BuyCoinsBar.h"
#include "game/ui/BuyLivesBar.h"
#include "game/ui/LevelAvatar.h"
#include "game/ui/LevelButton.h"
#include "game/ui/MapCamera.h"
#include "game/ui/NextMapEcript.h"

namespace Tavrel::Tests {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Game::Popups::StartGamePopup;
using Game::Scenes::LevelScene;
using Game::UI::LevelButton;

// The real level map, headless, on a manual clock, with a profile of its own, driven by taps,
// drags, the wheel and the back key at the widgets' places on a 1080 x 1920 screen.
class LevelSceneTest : public ::testing::Test {
protected:
    LevelSceneTest() : scope(world) {
        // mkdtemp writes the unique name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/m3_level_scene_XXXXXX";
        if (mkdtemp(pattern)) profileDir = pattern;
        world.SetPreferences(std::make_unique<PreferenceStore>(profileDir));
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
        // Scenes and shops that may not be registered: plain stand-ins that can be told apart.
        for (const char* path : {Game::Popups::kBuyLivesPopupPath, Game::Popups::kBuyCoinsPopupPath}) {
            // A registered popup is kept; the plain one fills in only where there is none, so the
            // tests can rely on the path and on the popup's name.
            if (world.resources.HasTemplate(path)) continue;
            world.resources.RegisterTemplate(path, [](GameObject& root) {
                root.AddComponent<RectTransform>()->size = {1080.0f, 1920.0f};
                root.AddComponent<Core::Popup>();
            });
        }
        // The back key leads to the home scene, so a scene has to exist under that name, even an
        // almost empty one.
        if (!world.HasScene(Game::Common::kHomeScene)) world.RegisterScene(Game::Common::kHomeScene, [](World& w) { w.CreateObject("Home"); });
        // The pointer positions written out in the tests assume this size: {540, 960} is the
        // middle of the screen.
        world.platform.screenWidth = 1080;
        world.platform.screenHeight = 1920;
    }
    ~LevelSceneTest() override {
        // Lets go of the preference store while its folder still exists, before the folder is
        // removed.
        world.SetPreferences(nullptr);
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(profileDir, ec);
    }

    // Loads the map and looks up its scene object. After a second call, pointers to buttons or
    // popups from the previous map no longer hold and have to be fetched again.
    void Enter() {
        world.LoadScene("LevelScene");
        world.Step(dt);  // built at the end of this frame
        world.Step(dt);  // Start
        scene = world.FindObjectOfType<LevelScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(world.ActiveSceneName(), "LevelScene");
    }
    // Asks the same function as the map does. Gaps count: with levels 1 to 100 and an added 102
    // the result is 102.
    int Shipped() const { return LevelScene::ShippedLevelCount(world.resources); }
    // Level `id` as a copy of shipped level 1 with other goals.
    void SetLevel(int id, const char* goals) {
        // Works on a parsed copy and stores it as a text resource, so the level file itself is not
        // touched.
        auto level = nlohmann::json::parse(*world.resources.LoadText("Levels/1"));
        level["id"] = id;
        level["goals"] = nlohmann::json::parse(goals);
        world.resources.SetText("Levels/" + std::to_string(id), level.dump());
    }
    // Dereferences the instance, so the game manager has to exist already; the first entered scene
    // makes it.
    Game::Common::PuzzleMatchManager& Manager() { return *Game::Common::PuzzleMatchManager::Instance(world); }
    PreferenceStore& Prefs() { return world.Prefs(); }
    // Needs an entered map and a level that has a button. The message names the level, as several
    // tests call this in loops.
    LevelButton& Button(int level) {
        LevelButton* button = scene->FindLevelButton(level);
        EXPECT_NE(button, nullptr) << "no button for level " << level;
        return *button;
    }
    Game::UI::LevelAvatar& Avatar() { return *scene->avatar.Get(); }
    // Where the avatar should stand over a level, in the content's space.
    Vec2 Above(int level) { return Content::MapArt::LevelPosition(level) + Vec2{0.0f, Game::UI::kMapUnit}; }
    // A local position, in the same space as Above, so the two can be compared however far the map
    // is scrolled.
    Vec2 AvatarPlace() { return Avatar().GetTransform().localPosition; }
    // Falls as the view climbs the map, because the content slides down under a fixed window.
    float ContentY() { return scene->scrollView->transform.localPosition.y; }

    // Converts through the canvas the widget itself belongs to, so it works for the map as well as
    // for widgets in popups.
    Vec2 ScreenOf(const GameObject& object) {
        const auto* rect = object.GetComponent<RectTransform>();
        return rect->GetCanvas()->CanvasToScreen(rect->CanvasPosition());
    }
    // Aims at the button's picture, not at the root object, whose place may differ.
    Vec2 ScreenOf(LevelButton& button) { return ScreenOf(*button.buttonImage->gameObject); }
    void Tap(Vec2 at) {
        world.input.QueuePointerDown(at);
        world.Step(dt);
        world.input.QueuePointerUp(at);
        world.Step(dt);
        // Leaves time for the press to take effect and for a popup to open.
        RunFor(0.3);
    }
    // Sends the movement in equal parts, one per frame, as a finger would. The default 8 moves
    // with press and release take 10 steps, about 0.17 s, and nothing is waited for afterwards.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        world.input.QueuePointerDown(from);
        world.Step(dt);
        for (int i = 1; i <= steps; ++i) {
            // Interpolates from the start each time, so rounding does not add up: on a pull of 600
            // units the first move is at 75 and the last at exactly 600.
            world.input.QueuePointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            world.Step(dt);
        }
        world.input.QueuePointerUp(to);
        world.Step(dt);
    }
    // A span that is zero or negative takes no step at all. Tests that subtract the time already
    // used rely on that.
    void RunFor(double seconds) {
        const double end = world.clock.time + seconds;
        while (world.clock.time < end - 1e-6) world.Step(dt);
    }
    // Gives an empty string when no popup is open, so a comparison fails with a readable message
    // and does not crash.
    std::string TopPopupName() const {
        if (scene->currentPopups.empty() || !scene->currentPopups.back()) return "";
        return scene->currentPopups.back()->name;
    }
    void Save(const std::string& name) {
        // M3_SCREENSHOT_DIR chooses the folder for the pictures; without it they go to the
        // temporary one.
        const char* folder = std::getenv("M3_SCREENSHOT_DIR");
        const fs::path path = fs::path(folder ? folder : fs::temp_directory_path().string()) / name;
        std::string error;
        EXPECT_TRUE(SaveScreenshot(world, path.string(), 540, 960, &error)) << error;
    }

    const float dt = 1.0f / 60.0f;
    fs::path profileDir;
    World world;
    // Has to follow the world in this list, since it is built from it and must go first.
    World::Scope scope;
    LevelScene* scene = nullptr;
};

// Checks the object's own active flag, not whether its parents are active. The text names the
// widget in the failure message, because one test calls this for many widgets.
void ExpectShown(const GameObject* object, bool shown, const char* what) {
    ASSERT_NE(object, nullptr) << what;
    EXPECT_EQ(object->ActiveSelf(), shown) << what;
}

TEST_F(LevelSceneTest, ButtonsShowCurrentPlayedAndLockedWithTheStarsOfTheProfile) {
    // Splits the map at level 4: lower levels count as played, level 4 is the current one and
    // higher ones are locked.
    Prefs().SetInt("next_level", 4);
    Prefs().SetInt("level_stars_1", 3);
    Prefs().SetInt("level_stars_2", 0);  // played with no star: none yellow
    Prefs().SetInt("level_stars_3", 2);
    Enter();
    // Passing true includes inactive objects. Buttons on map segments that still sleep would
    // otherwise be missing from the count.
    EXPECT_EQ(scene->scrollView->GetComponentsInChildren<LevelButton>(true).size(), static_cast<std::size_t>(Shipped()));

    struct Case {
        int level;
        LevelButton::State state;
        int yellowStars;  // -1: the stars are hidden
    };
    // Level 2 was played with zero stars and shows three grey ones, whereas levels 4 and 5 show no
    // stars at all; 0 and -1 keep these two cases apart.
    const Case cases[] = {{1, LevelButton::State::Played, 3}, {2, LevelButton::State::Played, 0},
                          {3, LevelButton::State::Played, 2}, {4, LevelButton::State::Current, -1},
                          {5, LevelButton::State::Locked, -1}, {30, LevelButton::State::Locked, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelButton& button = Button(c.level);
        EXPECT_EQ(button.ShownState(), c.state);
        EXPECT_EQ(button.numLevelTextBlue->text, std::to_string(c.level));
        ExpectShown(button.numLevelTextBlue->gameObject, c.state == LevelButton::State::Current, "blue number");
        ExpectShown(button.numLevelTextPink->gameObject, c.state == LevelButton::State::Played, "pink number");
        ExpectShown(button.shineAnimation.Get(), c.state == LevelButton::State::Current, "shine");
        int yellow = 0;
        for (const auto* star : {&button.star1, &button.star2, &button.star3}) {
            ExpectShown(star->Get(), c.yellowStars >= 0, "star");
            // The texture is compared even for hidden stars, so a locked level must not carry
            // yellow ones unseen.
            if ((*star)->GetComponent<Image>()->texture == button.yellowStarSprite) ++yellow;
        }
        // Turns the -1 for hidden stars into an expected count of 0.
        EXPECT_EQ(yellow, std::max(c.yellowStars, 0));
    }
}

TEST_F(LevelSceneTest, AFreshPlayerSeesLevelOneCurrentWithTheAvatarOneUnitAboveItFloating) {
    Enter();
    EXPECT_EQ(Button(1).ShownState(), LevelButton::State::Current);
    EXPECT_EQ(Button(2).ShownState(), LevelButton::State::Locked);
    EXPECT_TRUE(scene->IsScrollable());
    EXPECT_TRUE(Avatar().floating);
    EXPECT_NEAR(AvatarPlace().x, Above(1).x, 0.01f);
    // Height gets a wider tolerance than the sideways place, because the avatar may already have
    // begun to bob.
    EXPECT_NEAR(AvatarPlace().y, Above(1).y, 1.0f);
    // The bob stays within a few units of its place and does move.
    float low = AvatarPlace().y, high = low;
    // 240 steps are four seconds, enough to see both the low and the high point of the bob.
    for (int i = 0; i < 240; ++i) {
        world.Step(dt);
        low = std::min(low, AvatarPlace().y);
        high = std::max(high, AvatarPlace().y);
    }
    EXPECT_GT(high - low, 5.0f);
    EXPECT_LT(high - low, 40.0f);
    // The floating moves it up and down only, so the sideways place has to be as exact as before.
    EXPECT_NEAR(AvatarPlace().x, Above(1).x, 0.01f);
}

TEST_F(LevelSceneTest, AfterAFirstWinTheAvatarWalksFromTheWonLevelToTheNextWhileScrollingWaits) {
    Enter();  // the first scene makes the game manager
    Prefs().SetInt("next_level", 4);
    // Together these values describe a first win: level 3 was just played, and winning it unlocked
    // level 4.
    Manager().lastSelectedLevel = 3;
    Manager().unlockedNextLevel = true;
    Enter();
    // Taken after Enter has run the frame in which the scene starts, so the times below count from
    // there.
    const double start = world.clock.time;
    EXPECT_FALSE(scene->IsScrollable());
    EXPECT_FALSE(Avatar().floating);
    // The walk has not begun, so the avatar still stands over the level that was won.
    EXPECT_NEAR(AvatarPlace().x, Above(3).x, 0.01f);
    EXPECT_NEAR(AvatarPlace().y, Above(3).y, 0.01f);

    // Nothing moves for half a second, and a drag does not scroll meanwhile.
    const float contentBefore = ContentY();
    Drag({540, 1000}, {540, 1500});
    // The drag has already used about 0.17 s, so only the rest of the 0.45 s is run. That stays
    // just short of the half second after which the walk begins.
    RunFor(0.45 - (world.clock.time - start));
    EXPECT_NEAR(AvatarPlace().y, Above(3).y, 0.01f);
    EXPECT_FLOAT_EQ(ContentY(), contentBefore);

    // Half way through the 0.8 s walk it is half way there, on a straight line.
    RunFor(0.5 + 0.4 - (world.clock.time - start));
    const Vec2 middle = (Above(3) + Above(4)) * 0.5f;
    // The tolerance of 15 units allows for the avatar being a frame or so away from the exact
    // half-way time.
    EXPECT_NEAR(AvatarPlace().x, middle.x, 15.0f);
    EXPECT_NEAR(AvatarPlace().y, middle.y, 15.0f);
    EXPECT_FALSE(scene->IsScrollable());

    // 0.05 s more than the wait and the walk together, so the last frame of the walk is over.
    RunFor(0.5 + 0.8 + 0.05 - (world.clock.time - start));
    EXPECT_NEAR(AvatarPlace().x, Above(4).x, 0.5f);
    // Wider than the sideways tolerance because the bobbing has started again.
    EXPECT_NEAR(AvatarPlace().y, Above(4).y, 2.0f);
    EXPECT_TRUE(Avatar().floating);
    EXPECT_TRUE(scene->IsScrollable());

    // The map does not clear the win: coming back repeats the walk.
    Enter();
    EXPECT_NEAR(AvatarPlace().y, Above(3).y, 0.01f);
    EXPECT_FALSE(scene->IsScrollable());
}

TEST_F(LevelSceneTest, EveryLevelPlayedLeavesTheAvatarAboveTheLastLevelAndTheMapScrollable) {
    const int last = Shipped();
    // One past the last level means that no level is current, so the avatar has no button of its
    // own to stand on.
    Prefs().SetInt("next_level", last + 1);
    Enter();
    EXPECT_EQ(Button(last).ShownState(), LevelButton::State::Played);
    EXPECT_TRUE(scene->IsScrollable());
    EXPECT_NEAR(AvatarPlace().y, Above(last).y, 1.0f);
}

TEST_F(LevelSceneTest, AddingALevelFileAddsAButtonAndAMissingFileOpensTheAlert) {
    const int shipped = Shipped();
    // Leaves a hole at shipped + 1. The count goes by the highest number, so the missing level
    // still gets a button.
    world.resources.SetText("Levels/" + std::to_string(shipped + 2), *world.resources.LoadText("Levels/1"));
    world.resources.SetText("Levels/notes", "{}");
    // A name with a leading zero is no level number, and neither is a word, so these two files
    // must not change the count.
    world.resources.SetText("Levels/07", "{}");
    EXPECT_EQ(Shipped(), shipped + 2);
    Prefs().SetInt("next_level", shipped + 1);
    Enter();
    ASSERT_EQ(Button(shipped + 1).ShownState(), LevelButton::State::Current);
    EXPECT_EQ(Button(shipped + 2).ShownState(), LevelButton::State::Locked);
    // The missing level is the current one and can be pressed. Since its file is not there, an
    // alert opens in place of the start popup.
    Tap(ScreenOf(Button(shipped + 1)));
    ASSERT_EQ(TopPopupName(), "AlertPopup");
    auto* alert = scene->currentPopups.back()->GetComponent<Game::Popups::AlertPopup>();
    EXPECT_EQ(alert->bodyText->text, "This level does not exist.");
}

// The hundred shipped levels each get a button, in order along the path, and the map goes
// through the five moods of the game's backdrops, one per twenty levels.
TEST_F(LevelSceneTest, TheMapHasAButtonForEveryShippedLevelAcrossFiveMoods) {
    ASSERT_GE(Shipped(), 100);
    Enter();
    for (int level = 1; level <= Shipped(); ++level) {
        ASSERT_NE(scene->FindLevelButton(level), nullptr) << level;
        EXPECT_EQ(scene->FindLevelButton(level)->numLevel, level);
    }
    // Asking for a level past the end gives null and not the last button.
    EXPECT_EQ(scene->FindLevelButton(Shipped() + 1), nullptr);
    std::set<std::string> moods;
    for (int block = 0; block < 5; ++block) {
        // Block 0 covers levels 1 to 20, and block 4 covers 81 to 100.
        const auto& first = Content::MapArt::MoodForLevel(block * 20 + 1);
        // Compares addresses: the first and the last level of a block have to share one mood
        // object, not just equal values.
        EXPECT_EQ(&first, &Content::MapArt::MoodForLevel(block * 20 + 20)) << "one mood for the whole block";
        moods.insert(first.name);
    }
    // Five different names in the set rule out two blocks sharing a mood.
    EXPECT_EQ(moods.size(), 5u);
}

TEST_F(LevelSceneTest, ALockedButtonDoesNothingAndTheCurrentOneWithNoLivesOpensTheLivesShop) {
    Prefs().SetInt("next_level", 2);
    Enter();
    Tap(ScreenOf(Button(3)));
    EXPECT_TRUE(scene->currentPopups.empty());

    // Set after the map was entered, so the number of lives has to be read when the button is
    // pressed.
    Prefs().SetInt("num_lives", 0);
    Tap(ScreenOf(Button(2)));
    EXPECT_EQ(TopPopupName(), "BuyLivesPopup");
    // Exactly one popup: the shop opens instead of the start popup, not on top of it.
    ASSERT_EQ(scene->currentPopups.size(), 1u);
}

TEST_F(LevelSceneTest, ThePlayedAndCurrentButtonsOpenTheStartPopupAndPlayLeavesForTheGameScene) {
    Prefs().SetInt("next_level", 3);
    Prefs().SetInt("level_stars_1", 2);
    Enter();
    Tap(ScreenOf(Button(1)));
    ASSERT_EQ(TopPopupName(), "StartGamePopup");
    auto* popup = scene->currentPopups.back()->GetComponent<StartGamePopup>();
    EXPECT_EQ(popup->numLevel, 1);
    EXPECT_EQ(popup->levelText->text, "Level 1");
    // Two stars are stored for level 1, so the first two pictures are the enabled ones and the
    // third is not.
    EXPECT_EQ(popup->star1Image->texture, popup->enabledStarSprite);
    EXPECT_EQ(popup->star2Image->texture, popup->enabledStarSprite);
    EXPECT_NE(popup->star3Image->texture, popup->enabledStarSprite);

    // The close button closes it; the current level's button opens it again.
    Tap(ScreenOf(*popup->gameObject->transform.Find("Frame")->Find("CloseButton")->gameObject));
    // The popup stays in the list until its closing is over, so the check waits.
    RunFor(0.6);
    EXPECT_TRUE(scene->currentPopups.empty());
    Tap(ScreenOf(Button(3)));
    ASSERT_EQ(TopPopupName(), "StartGamePopup");
    // Fetched again, because the earlier pointer belonged to the popup that has been closed.
    popup = scene->currentPopups.back()->GetComponent<StartGamePopup>();
    Tap(ScreenOf(*popup->playButton.Get()));
    // The chosen level is handed to the game manager, which outlives the change of scene.
    EXPECT_EQ(Manager().lastSelectedLevel, 3);
    // The scene changes some time after the press, so the test polls for up to five seconds of
    // game time.
    ASSERT_TRUE(world.RunUntil([this] { return world.ActiveSceneName() == "GameScene"; }, 5.0, dt));
}

TEST_F(LevelSceneTest, TheStartPopupShowsTheScoreAloneOrBesideTheGoalsWithPlayAtItsTwoPlaces) {
    // The three levels cover the layouts: a score goal alone, candies with a score goal, and
    // candies without one.
    SetLevel(1, R"([{"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 1500}])");
    SetLevel(5, R"([{"$type": "Tavrel.Game.Common.CollectCandyGoal", "candyType": "Blue", "amount": 25},
                    {"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 4000}])");
    SetLevel(2, R"([{"$type": "Tavrel.Game.Common.CollectCandyGoal", "candyType": "Red", "amount": 20},
                    {"$type": "Tavrel.Game.Common.CollectCandyGoal", "candyType": "Green", "amount": 15}])");
    Prefs().SetInt("next_level", 9);
    Enter();
    struct Case {
        int level;
        bool scoreOnly, scoreBeside;
        int goalDisplays;
        bool playLow;
    };
    // A goal display is made for a candy goal but not for the score goal. Level 5 therefore has
    // one display with the score beside it, and it is the only case with Play at its low place.
    const Case cases[] = {{1, true, false, 0, false}, {5, false, true, 1, true}, {2, false, false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Opened directly, so the check does not depend on where the level's button happens to be
        // on the screen.
        scene->OpenStartGamePopup(c.level);
        RunFor(0.5);
        ASSERT_EQ(TopPopupName(), "StartGamePopup");
        auto* popup = scene->currentPopups.back()->GetComponent<StartGamePopup>();
        ExpectShown(popup->scoreGoalOnlyItem.Get(), c.scoreOnly, "score alone");
        ExpectShown(popup->scoreGoalGroup.Get(), c.scoreBeside, "score beside the goals");
        EXPECT_EQ(popup->goalGroup->transform.ChildCount(), static_cast<std::size_t>(c.goalDisplays));
        // The popup holds two markers for the Play button, and the goals decide which of them it
        // moves to.
        const auto& marker = c.playLow ? popup->playButtonPositionScore : popup->playButtonPositionNoScore;
        EXPECT_NEAR(popup->playButton->transform.Position().y, marker->transform.Position().y, 0.01f);
        // The frame ends just under Play in both heights (no empty strip below it), its top edge
        // is the panel's (under the ribbon) and it stays centred where the popup places it.
        ExpectShown(popup->tallBackground.Get(), c.playLow, "tall frame");
        ExpectShown(popup->shortBackground.Get(), !c.playLow, "short frame");
        const auto& shown = c.playLow ? popup->tallBackground : popup->shortBackground;
        const Engine::Rect frame = shown->GetComponent<Engine::RectTransform>()->CanvasBounds();
        const Engine::Rect play = popup->playButton->GetComponent<Engine::RectTransform>()->CanvasBounds();
        const Engine::Rect panel = popup->frame->GetComponent<Engine::RectTransform>()->CanvasBounds();
        const float shadow = 50.0f;  // the frame's picture has this room round it for its shadow
        // The visible lower edge is 50 units inside the picture, so the gap runs from there to the
        // underside of Play and has to be about 20 units.
        EXPECT_NEAR(play.min.y - (frame.min.y + shadow), 20.0f, 1.0f);
        EXPECT_NEAR(frame.max.y - shadow, panel.max.y, 1.0f);
        // The middle of the picture lies at 40 in canvas units for both heights, so the taller
        // frame grows evenly in both directions around it.
        EXPECT_NEAR((frame.min.y + frame.max.y) * 0.5f, 40.0f, 1.0f);
        if (c.scoreOnly) {
            EXPECT_EQ(popup->scoreGoalOnlyItemText->text, "1500");
        }
        if (c.scoreBeside) {
            EXPECT_EQ(popup->scoreGoalAmountText->text, "4000");
        }
        Save("level_scene_start_popup_" + std::to_string(c.level) + ".png");
        // Closed and waited out before the next case, so the popup on top is the one just opened.
        popup->Close();
        RunFor(0.6);
    }
}

TEST_F(LevelSceneTest, ABrokenLevelFileShowsItsFaultInTheStartPopupWithoutPlay) {
    // This is valid JSON with a word where a number belongs, so the fault shows when the level is
    // read and not when the text is parsed.
    world.resources.SetText("Levels/2", R"({"id": 2, "width": "wide"})");
    Prefs().SetInt("next_level", 2);
    Enter();
    Tap(ScreenOf(Button(2)));
    ASSERT_EQ(TopPopupName(), "StartGamePopup");
    auto* popup = scene->currentPopups.back()->GetComponent<StartGamePopup>();
    ExpectShown(popup->playButton.Get(), false, "play");
    ExpectShown(popup->errorText->gameObject, true, "error");
    // The message has to name the level file, so whoever sees it knows where to look.
    EXPECT_NE(popup->errorText->text.find("Levels/2"), std::string::npos) << popup->errorText->text;
}

TEST_F(LevelSceneTest, TheBackKeyClosesOnlyTheTopPopupAndWithoutOneGoesHome) {
    Enter();
    Tap(ScreenOf(Button(1)));
    ASSERT_EQ(TopPopupName(), "StartGamePopup");
    world.input.QueueBackKey();
    // Long enough for the popup to close. The active scene is checked as well, because the same
    // key press must not also leave the map.
    RunFor(0.7);
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_EQ(world.ActiveSceneName(), "LevelScene");

    world.input.QueueBackKey();
    world.Step(dt);
    RunFor(0.3);
    EXPECT_EQ(world.ActiveSceneName(), "LevelScene");  // the switch takes its time
    // The second press had no popup to close, so it starts the way home, which ends after the fade
    // of the scene change.
    ASSERT_TRUE(world.RunUntil([this] { return world.ActiveSceneName() == Game::Common::kHomeScene; }, 3.0, dt));
}

TEST_F(LevelSceneTest, ADragThatScrollsPressesNoButtonAndTheWheelScrollsWithinTheEnds) {
    // Makes sure of at least 35 levels, so the map is tall enough for the long drag and the wheel.
    for (int level = 11; level <= 35; ++level) world.resources.SetText("Levels/" + std::to_string(level), *world.resources.LoadText("Levels/1"));
    Enter();
    // A new profile enters at level 1, so this is the lowest place of the map and serves as the
    // limit below.
    const float bottom = ContentY();
    // A drag that starts on level 1's button scrolls the map and opens nothing.
    const Vec2 on = ScreenOf(Button(1));
    // Screen heights grow downwards and the content's upwards, so pulling the finger 600 down
    // lowers the content and brings higher levels into view.
    Drag(on, on + Vec2{0.0f, 600.0f});
    RunFor(1.0);
    EXPECT_TRUE(scene->currentPopups.empty());
    // Asks for at least half of the pull, which leaves room for the distance used up before a
    // press counts as a drag and for the settling afterwards.
    EXPECT_LT(ContentY(), bottom - 300.0f);

    // The wheel: away from the player goes up the map, towards the player down it, and it
    // stops at the map's foot.
    const float before = ContentY();
    // Puts the pointer over the map first, since the wheel acts on what lies under it.
    world.input.QueuePointerMove({540, 960});
    world.input.QueueScroll(2.0f);
    world.Step(dt);
    // Two notches up move the content down by twice the scroll sensitivity, without any easing.
    EXPECT_NEAR(ContentY(), before - 2.0f * scene->scrollRect->scrollSensitivity, 0.5f);
    // Forty notches are more than the way back, so the last ones push against the end. The content
    // has to stop there without going past it.
    for (int i = 0; i < 40; ++i) {
        world.input.QueueScroll(-1.0f);
        world.Step(dt);
    }
    EXPECT_FLOAT_EQ(ContentY(), bottom);

    // With a popup open the wheel does not reach the map.
    Tap(ScreenOf(Button(1)));
    ASSERT_FALSE(scene->currentPopups.empty());
    // Scrolls up this time, because the map already rests at its foot and a downward turn would
    // prove nothing.
    world.input.QueueScroll(3.0f);
    world.Step(dt);
    EXPECT_FLOAT_EQ(ContentY(), bottom);
}

TEST_F(LevelSceneTest, SegmentsWakeAsTheScrollSensorPassesThemAndNeverSleepAgain) {
    // Fills up to level 45, so the map has the five segments or more that the checks below need.
    for (int level = Shipped() + 1; level <= 45; ++level) world.resources.SetText("Levels/" + std::to_string(level), *world.resources.LoadText("Levels/1"));
    Enter();
    auto segments = scene->scrollView->GetComponentsInChildren<Game::UI::NextMapEcript>(true);
    ASSERT_EQ(segments.size(), static_cast<std::size_t>(Content::MapArt::SegmentCount(Shipped())));
    ASSERT_GE(segments.size(), 5u);
    // Captures the list by reference, so after the second Enter it looks at the new map's segments
    // without being written again.
    auto shown = [&](std::size_t i) { return segments[i]->gameObject->ActiveSelf(); };
    // From the foot of the map: the sensor, a screen above the view, is in the second segment.
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    // The sensor in the second segment has woken its neighbour, the third; from the fourth on they
    // still sleep.
    for (std::size_t i = 3; i < segments.size(); ++i) EXPECT_FALSE(shown(i)) << i;

    // Scrolling up the map: the fourth wakes once the sensor leaves the third, while the view
    // is still a screen below it.
    for (int frame = 0; frame < 100 && !shown(3); ++frame) {
        // Moves the content directly by 50 units a frame, so the sensor meets the segments one
        // after another. The limit of 100 frames ends the loop if nothing wakes.
        scene->scrollView->transform.localPosition.y -= 50.0f;
        world.Step(dt);
    }
    ASSERT_TRUE(shown(3));
    // The canvas is 1920 high around its middle, so the view's top lies 960 above it. At the foot
    // the content stands at -960, which gives 960 + 960 = 1920, the top of the first screen.
    const float viewTop = 960.0f - ContentY();  // in the content's space
    EXPECT_LT(viewTop, Content::MapArt::SegmentBottom(3) - 800.0f);
    EXPECT_GT(viewTop, Content::MapArt::SegmentBottom(2));
    EXPECT_FALSE(shown(4));
    // Jumps back to the foot of the map to show that a segment, once awake, stays awake.
    scene->scrollView->transform.localPosition.y = -960.0f;
    world.Step(dt);
    EXPECT_TRUE(shown(3));

    // Entering far up the map shows every segment below the view as well.
    Prefs().SetInt("next_level", 38);
    Enter();
    // The second Enter built new objects, so the list has to be fetched again.
    segments = scene->scrollView->GetComponentsInChildren<Game::UI::NextMapEcript>(true);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(shown(i)) << i;
    // Waking goes no further than the neighbourhood of the sensor, so the topmost segment sleeps
    // even here.
    EXPECT_FALSE(shown(segments.size() - 1));
    EXPECT_EQ(Button(38).ShownState(), LevelButton::State::Current);
    // Level 38 is in the middle of the screen.
    EXPECT_NEAR(ScreenOf(Button(38)).y, 960.0f, 2.0f);
}

TEST_F(LevelSceneTest, TheLivesBarCountsDownAndOpensTheShopOnlyBelowFullAndTheCoinsBarFollowsTheBalance) {
    Enter();
    auto* lives = world.FindObjectOfType<Game::UI::BuyLivesBar>();
    auto* coins = world.FindObjectOfType<Game::UI::BuyCoinsBar>();
    ASSERT_NE(lives, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(lives->numLivesText->text, "5");
    EXPECT_EQ(lives->timeToNextLifeText->text, "Full");
    EXPECT_EQ(lives->buttonImage->texture, lives->disabledButtonSprite);
    // With full lives the button shows its disabled picture, and the tap must open nothing.
    Tap(ScreenOf(*lives->buttonImage->gameObject));
    EXPECT_TRUE(scene->currentPopups.empty());

    auto clock = [](int seconds) {
        char text[16];
        // Minutes wrap at the hour: 125 seconds give 02:05, and 3725 seconds give 02:05 as well.
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 60, seconds % 60);
        return std::string(text);
    };
    const int period = Manager().gameConfig.timeToNextLife;
    // No step follows before the checks, so the bar has to be told of the change at once and
    // cannot wait for its next update.
    Manager().livesSystem->RemoveLife();
    EXPECT_EQ(lives->numLivesText->text, "4");
    EXPECT_EQ(lives->timeToNextLifeText->text, clock(period));
    EXPECT_EQ(lives->buttonImage->texture, lives->enabledButtonSprite);
    // A little over two seconds, so the second tick has certainly passed and the third has not.
    RunFor(2.1);
    EXPECT_EQ(lives->timeToNextLifeText->text, clock(period - 2));
    Tap(ScreenOf(*lives->buttonImage->gameObject));
    EXPECT_EQ(TopPopupName(), "BuyLivesPopup");
    scene->CloseCurrentPopup();
    RunFor(0.6);

    // Buys just the difference, which brings the balance to 12345 whatever the player started
    // with.
    Manager().coinsSystem->BuyCoins(12345 - Manager().coinsSystem->Coins());
    EXPECT_EQ(coins->numCoinsText->text, "12,345");
    Tap(ScreenOf(*coins->gameObject->transform.Find("BuyButton")->gameObject));
    EXPECT_EQ(TopPopupName(), "BuyCoinsPopup");

    // The bars let go of the systems when the map goes.
    world.LoadScene(Game::Common::kHomeScene);
    world.Step(dt);
    world.Step(dt);
    // Both changes are announced after the bars are gone. A bar still listening would be called
    // although it no longer exists, so the test passes by getting through these two calls.
    Manager().coinsSystem->BuyCoins(1);
    Manager().livesSystem->RemoveLife();
}

// Covers both sides of the first separator, a number with two separators, and a negative one,
// where the sign must not count as a digit.
TEST(BuyCoinsBarFormat, ShowsWholeNumbersWithThousandsSeparators) {
    EXPECT_EQ(Game::UI::BuyCoinsBar::FormatN0(0), "0");
    EXPECT_EQ(Game::UI::BuyCoinsBar::FormatN0(999), "999");
    EXPECT_EQ(Game::UI::BuyCoinsBar::FormatN0(1000), "1,000");
    EXPECT_EQ(Game::UI::BuyCoinsBar::FormatN0(1234567), "1,234,567");
    EXPECT_EQ(Game::UI::BuyCoinsBar::FormatN0(-4500), "-4,500");
}

// The rule divides height by width, rounds to whole hundredths and applies when the result is 178.
// The cases sit close to both edges of that value.
TEST(MapCameraRule, SizeFiveOnlyForAScreenOfAboutSixteenByNine) {
    struct Case {
        int width, height;
        bool applies;
    };
    // Height / width in hundredths, rounded with halves to the even digit.
    const Case cases[] = {
        {1080, 1920, true},   // 177.78 -> 178
        {1080, 1899, true},   // 175.83 -> 176
        {1080, 1895, false},  // 175.46 -> 175
        {1080, 1927, true},   // 178.43 -> 178
        {1080, 1928, false},  // 178.52 -> 179
        {200, 357, true},     // 178.5 -> 178, not 179
        {200, 359, false},    // 179.5 -> 180
        {200, 349, false},    // 174.5 -> 174
        {1080, 2400, false},
        {1920, 1080, false},
        {0, 1920, false},
    };
    for (const Case& c : cases) {
        // Includes a width of 0, for which the answer has to be no, and prints the size of the
        // case that fails.
        EXPECT_EQ(Game::UI::MapCamera::IsSixteenByNine(c.width, c.height), c.applies) << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace Tavrel::Tests
