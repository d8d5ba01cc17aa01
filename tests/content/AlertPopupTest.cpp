/*
 * Drives the alert popup the way a player does, inside a small world with a camera, a canvas, one
 * scene button and a bare scene. The fixture opens alerts through the scene, turns widget
 * positions into screen taps and steps the clock in frames of 1/30 s, so the tests see opening,
 * closing, the quit question, the coin reward and the blocking of taps below. Two further tests
 * save screenshots and read pixels back, and make profile writes fail to see that the player is
 * told once and no value is lost.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "content/PopupTemplates.h"
#include "content/UiKit.h"
#include "core/AnimatedButton.h"
#include "core/BaseScene.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Canvas.h"
#include "engine/ParticleSystem.h"
#include "engine/PixelOps.h"
#include "engine/Resources.h"
#include "engine/Screenshot.h"
#include "engine/TextureArt.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/scenes/ProfileSaveNotice.h"

namespace Tavrel::Tests {
namespace {

using namespace Engine;
using Game::Popups::AlertPopup;

// A folder of its own for a profile, removed after the world that used it.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
        // array and not a string literal. If it fails, path stays empty and the destructor removes
        // nothing.
        char pattern[] = "/tmp/m3_alert_XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~TempDir() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
};

// A plain scene (a camera, a canvas with a backdrop and a button of its own) with the
// popup templates registered, driven by taps at widgets' screen positions.
class AlertPopupTest : public ::testing::Test {
protected:
    AlertPopupTest() : scope(world) {
        Content::RegisterPopupTemplates(world.resources);
        auto* camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->gameObject->tag = "MainCamera";
        camera->backgroundColor = Color::Hex(0x5B2A86);
        canvas = UIFactory::CreateCanvas(world);
        canvas->gameObject->name = "Canvas";
        UIFactory::CreateImage(canvas->gameObject, "Backdrop", {1080, 1920}, {},
                               TextureArt::LinearGradient(8, 256, Color::Hex(0x7FD3FF), Color::Hex(0xB06CE8)));
        sceneButton = Content::UiKit::PrimaryButton(canvas->gameObject, "Play", "Play", {420, 150}, {0, -600});
        sceneButton->onClick.AddListener([this] { ++sceneClicks; });
        scene = world.CreateObject("Scene")->AddComponent<Core::BaseScene>();
        scene->canvas = canvas;
        world.Step(dt);
    }

    // The callback fills the alert while it is being opened; the result is the top popup a second
    // later, or null when no popup is open or the top one is not an alert.
    AlertPopup* OpenAlert(const std::string& title, const std::string& text, bool darken = true) {
        scene->OpenPopup<AlertPopup>(Game::Popups::kAlertPopupPath, [title, text](AlertPopup& alert) {
            alert.SetTitle(title);
            alert.SetText(text);
        }, darken);
        RunFor(1.0f);  // arrives and finishes opening
        return scene->currentPopups.empty() ? nullptr : scene->currentPopups.back()->GetComponent<AlertPopup>();
    }
    // The game manager, for what the alert reads from the game configuration.
    void AddGameManager(const std::string& configuration) {
        world.SetPreferences(std::make_unique<PreferenceStore>(profile.path / "profile"));
        world.resources.SetText("game_configuration", configuration);
        world.Instantiate(&Game::Common::PuzzleMatchManager::BuildObject, "PuzzleMatchManager");
    }
    void TapOn(const GameObject& widget) {
        // The input queue takes screen positions while widgets know their place on the canvas,
        // hence the conversion. Press and release go into separate frames, so a tap lasts two
        // steps.
        const Vec2 at = canvas->CanvasToScreen(widget.GetComponent<RectTransform>()->CanvasPosition());
        world.input.QueuePointerDown(at);
        world.Step(dt);
        world.input.QueuePointerUp(at);
        world.Step(dt);
    }
    void RunFor(float seconds) {
        // The small tolerance absorbs rounding in the summed steps: 0.2 s is six frames of 1/30 s,
        // and a sum that lands a hair below 0.2 would otherwise add a seventh.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }

    const float dt = 1.0f / 30.0f;
    // Declaration order matters here. Members are destroyed in reverse, so the scope ends first,
    // then the world with its preference store, and the folder is deleted last.
    TempDir profile;
    World world;
    World::Scope scope;
    Canvas* canvas = nullptr;
    Core::BaseScene* scene = nullptr;
    Core::AnimatedButton* sceneButton = nullptr;
    int sceneClicks = 0;
};

TEST_F(AlertPopupTest, TheOpenerFillsTitleAndTextAndOkClosesIt) {
    AlertPopup* alert = OpenAlert("Help", "Do you need help?");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleText->text, "Help");
    EXPECT_EQ(alert->bodyText->text, "Do you need help?");
    EXPECT_EQ(alert->btnText->text, "OK");
    EXPECT_FALSE(alert->noButton->ActiveSelf());
    EXPECT_FALSE(alert->rewardGroup->ActiveSelf());
    EXPECT_FALSE(alert->coinsParticles->gameObject->ActiveSelf());

    // A handle can be asked after the object is gone, where a plain pointer would dangle. The
    // popup leaves the scene's list within 0.2 s of the tap, but its object is checked for
    // destruction only after another 0.6 s.
    Handle<GameObject> popup = alert->gameObject;
    TapOn(*alert->okBtn->gameObject);
    RunFor(0.2f);
    EXPECT_TRUE(scene->currentPopups.empty());
    RunFor(0.6f);
    EXPECT_FALSE(popup);
}

TEST_F(AlertPopupTest, TheCloseButtonAndTheBackKeyCloseItToo) {
    AlertPopup* alert = OpenAlert("About", "Made with sugar.");
    TapOn(*alert->gameObject->transform.Find("Frame")->Find("CloseButton")->gameObject);
    RunFor(0.2f);
    EXPECT_TRUE(scene->currentPopups.empty());
    RunFor(1.0f);

    // The first alert was closed by its button, so a second one is opened for the back key. That
    // key takes the popup off the list within a single step.
    OpenAlert("About", "Made with sugar.");
    world.input.QueueBackKey();
    world.Step(dt);
    EXPECT_TRUE(scene->currentPopups.empty());
}

TEST_F(AlertPopupTest, QuitShowsBothAnswersAndYesEndsTheGame) {
    AlertPopup* alert = OpenAlert("Quit", "Do you really want to Quit?", false);
    EXPECT_EQ(alert->titleText->text, "Quit");
    // With this title the usual label turns from "OK" into "No", and the extra button is the one
    // that ends the game: tapping noButton requests the quit.
    EXPECT_EQ(alert->btnText->text, "No");
    ASSERT_TRUE(alert->noButton->ActiveSelf());
    EXPECT_FALSE(world.platform.QuitRequested());
    TapOn(*alert->noButton);
    RunFor(0.2f);
    EXPECT_TRUE(world.platform.QuitRequested());
}

TEST_F(AlertPopupTest, ARewardShowsTheCoinsOfTheConfiguration) {
    AlertPopup* alert = OpenAlert("Reward", "Thanks for watching!");
    EXPECT_TRUE(alert->rewardGroup->ActiveSelf());
    ASSERT_TRUE(alert->coinsParticles);
    EXPECT_TRUE(alert->coinsParticles->gameObject->ActiveSelf());
    EXPECT_EQ(alert->rewardedCountText->text, "+0");  // no game manager in this scene
    scene->CloseCurrentPopup();
    RunFor(1.0f);

    AddGameManager(R"({"rewardedAdCoins": 25})");
    alert = OpenAlert("Reward", "Thanks for watching!");
    EXPECT_EQ(alert->rewardedCountText->text, "+25");
    // Remembers where the coins stand next to a text, to compare with the alert that has none.
    const Engine::Vec2 besideText = alert->rewardGroup->transform.localPosition;
    scene->CloseCurrentPopup();
    RunFor(1.0f);

    // After a video the reward comes without a text: the coins fill the empty plate.
    alert = OpenAlert("Reward", "");
    EXPECT_EQ(alert->rewardGroup->transform.localPosition, alert->bodyText->gameObject->transform.localPosition);
    EXPECT_NE(alert->rewardGroup->transform.localPosition, besideText);
    EXPECT_GT(alert->rewardGroup->transform.localScale.x, 1.0f);
}

TEST_F(AlertPopupTest, TheSceneBelowTakesNoTapsWhileTheAlertIsOpenEvenWithoutDarkening) {
    for (bool darken : {true, false}) {
        SCOPED_TRACE(darken);
        OpenAlert("Help", "Do you need help?", darken);
        TapOn(*sceneButton->gameObject);
        RunFor(0.3f);
        EXPECT_EQ(sceneClicks, 0);
        scene->CloseCurrentPopup();
        RunFor(1.0f);
    }
    // The same tap counts once no alert is open. This shows that the zeros above come from the
    // popup blocking the button and not from taps that missed it.
    TapOn(*sceneButton->gameObject);
    RunFor(0.3f);
    EXPECT_EQ(sceneClicks, 1);
}

// The alert as the player sees it, saved as a picture for a look by eye
// (M3_SCREENSHOT_DIR picks the folder; the temporary folder by default).
TEST_F(AlertPopupTest, AScreenshotShowsTheFramedAlertOverTheScene) {
    AddGameManager(R"({"rewardedAdCoins": 50})");
    OpenAlert("Reward", "You earned coins for watching the video!");
    const char* dir = std::getenv("M3_SCREENSHOT_DIR");
    const auto path = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) /
                      "m3_alert_popup.png";
    std::string error;
    ASSERT_TRUE(SaveScreenshot(world, path.string(), 1080, 1920, &error)) << error;

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The conversion may hand back the loaded surface itself, so the two pointers are compared
    // before freeing; otherwise the same surface could be freed twice.
    SDL_Surface* argb = PixelOps::ToArgb(loaded);
    auto at = [&](int x, int y) {
        // The pitch is the length of a row in bytes and can be larger than the width times four,
        // so the row is found in bytes first and only then read as 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        return PixelOps::Unpack(row[x]);
    };
    EXPECT_GE(PixelOps::CountColours(argb, 50), 50);  // shading, outlines, letters
    // Beside the frame the scene is darkened; the frame itself is candy pink.
    const Color outside = at(40, 1800);
    EXPECT_LT(outside.r + outside.g + outside.b, 0.8f);
    // 540 is the middle of the 1080 wide picture, so this samples x = 140 at half height, near the
    // left edge of the frame.
    const Color frame = at(540 - 400, 960);
    EXPECT_GT(frame.r, frame.g + 0.2f);
    if (argb != loaded) SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);

    // The quit question, opened without darkening as the home scene does.
    scene->CloseCurrentPopup();
    RunFor(1.0f);
    OpenAlert("Quit", "Do you really want to Quit?", false);
    EXPECT_TRUE(SaveScreenshot(world, (path.parent_path() / "m3_alert_quit.png").string(), 540, 960, &error)) << error;
}

// The disk is "full" while this lives: a file-size limit of one byte fails every write.
struct FullDisk {
    rlimit before{};
    FullDisk() {
        // By default this signal ends the process when a write passes the file-size limit.
        // Ignored, it lets the write return an error, which is the case the test needs.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        // Lowers the soft limit alone and keeps the hard one, because a process without privileges
        // may raise its soft limit again only up to the hard limit.
        const rlimit full{1, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        // The limit is restored before the signal's default action, so no write can meet the low
        // limit while the signal would still end the process.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_DFL);
    }
};

TEST_F(AlertPopupTest, AProfileThatCannotBeSavedIsShownOnceWhilePlayGoesOnAndLaterWritesStoreIt) {
    world.SetPreferences(std::make_unique<PreferenceStore>(profile.path / "profile"));
    world.System<Game::Scenes::ProfileSaveNotice>();
    // Written while the disk still has room; this 300 is the value expected in the file after the
    // later writes fail.
    world.Prefs().SetInt("num_coins", 300);
    {
        FullDisk full;
        world.Prefs().SetInt("num_coins", 250);
        world.Step(dt);
        // A second failing write in a later frame, which must not open a second alert.
        world.Prefs().SetInt("num_lives", 4);
        RunFor(1.0f);
    }
    ASSERT_EQ(scene->currentPopups.size(), 1u) << "shown once, not once per failed write";
    auto* alert = scene->currentPopups.back()->GetComponent<AlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleText->text, Game::Scenes::ProfileSaveNotice::kTitle);
    const std::string file = (profile.path / "profile" / "profile.db").string();
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // and leaves the rest of the message, the system's reason, open.
    EXPECT_EQ(alert->bodyText->text.rfind("Your progress could not be saved: " + file + ": cannot save", 0), 0u)
        << alert->bodyText->text;
    // Play goes on with the values in memory; nothing stored before is lost.
    EXPECT_EQ(world.Prefs().GetInt("num_coins"), 250);
    // A second store opened on the same folder reads what is on disk, not the first store's
    // memory: the file still says 300 while the game plays on with 250.
    EXPECT_EQ(PreferenceStore(profile.path / "profile").GetInt("num_coins"), 300);
    // The next write, with room on the disk again, stores everything that waited.
    world.Prefs().SetInt("num_lives", 3);
    EXPECT_TRUE(world.Prefs().WriteError().empty());
    // Opened afresh for the same reason. Only num_lives was set after the limit was lifted, so
    // finding 250 coins here proves that the earlier failed value was written along with it.
    PreferenceStore reopened(profile.path / "profile");
    EXPECT_EQ(reopened.GetInt("num_coins"), 250);
    EXPECT_EQ(reopened.GetInt("num_lives"), 3);
}

} // namespace
} // namespace Tavrel::Tests
