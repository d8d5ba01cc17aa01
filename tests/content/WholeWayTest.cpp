#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/MapArt.h"
#include "core/BaseScene.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LevelScene.h"
#include "game/ui/LevelAvatar.h"
#include "game/ui/LevelButton.h"
#include "support/LevelFiles.h"

namespace Tavrel::Tests {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

// A five by five level won by one move: the blue at (2, 1) dragged down onto the green at
// (2, 2) lines up three blues in the middle row.
std::string OneMoveLevel() {
    Game::Common::LevelPictureOptions level;
    level.limit = 1;
    level.goalsJson = ScoreGoalJson(1);
    level.colors = {"Blue", "Green", "Red", "Yellow"};
    level.score1 = 1;
    level.score2 = 2;
    level.score3 = 3;
    level.awardSpecialCandies = false;
    level.boostersAvailable = false;
    return Game::Common::LevelJsonFromPicture(R"(
        R G Y R G
        G Y B Y R
        B B G R Y
        Y R Y G B
        G Y R B G
    )", "", level);
}

// The whole way a new player goes, through taps and a drag on a 1080 x 1920 screen on the
// manual clock: the title screen, the map, the start popup, level 1 won on the board, and
// back on the map the avatar walking on to level 2.
class WholeWayTest : public ::testing::Test {
protected:
    WholeWayTest() : scope(world) {
        char pattern[] = "/tmp/m3_whole_way_XXXXXX";
        if (mkdtemp(pattern)) profileDir = pattern;
        world.SetPreferences(std::make_unique<PreferenceStore>(profileDir));
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
        world.resources.SetText("Levels/1", OneMoveLevel());
        world.platform.screenWidth = 1080;
        world.platform.screenHeight = 1920;
    }
    ~WholeWayTest() override {
        world.SetPreferences(nullptr);
        std::error_code ec;
        fs::remove_all(profileDir, ec);
    }

    // The topmost shown object of that name, in the current scene or its popups.
    GameObject* Shown(const char* name) { return world.Find(name); }
    Vec2 ScreenOf(const GameObject& object) {
        const auto* rect = object.GetComponent<RectTransform>();
        return rect->GetCanvas()->CanvasToScreen(rect->CanvasPosition());
    }
    void TapAt(Vec2 at) {
        world.input.QueuePointerDown(at);
        world.Step(dt);
        world.input.QueuePointerUp(at);
        world.Step(dt);
    }
    // Waits for the widget to be there (popups and scenes take a moment), then taps it.
    void Tap(const char* name) {
        ASSERT_TRUE(world.RunUntil([&] { return Shown(name) != nullptr; }, 10.0, dt)) << "no " << name;
        RunFor(0.6);  // let it finish flying in
        GameObject* target = Shown(name);
        ASSERT_NE(target, nullptr) << name << " went away";
        TapAt(ScreenOf(*target));
    }
    bool WaitForScene(const char* name) {
        return world.RunUntil([&] { return world.ActiveSceneName() == name && world.FindObjectOfType<Core::BaseScene>(); }, 15.0, dt);
    }
    void RunFor(double seconds) {
        const double end = world.clock.time + seconds;
        while (world.clock.time < end - 1e-6) world.Step(dt);
    }
    Vec2 Cell(Game::Common::GameBoard& board, int x, int y) {
        return Camera::Main(world)->WorldToScreen(board.tilePositions.at(static_cast<std::size_t>(x + y * board.level.width)));
    }

    const float dt = 1.0f / 60.0f;
    fs::path profileDir;
    World world;
    World::Scope scope;
};

TEST_F(WholeWayTest, HomeMapStartPopupAWinOnTheBoardAndTheAvatarWalksToLevelTwo) {
    world.LoadScene(Content::kFirstScene);
    ASSERT_TRUE(WaitForScene("HomeScene"));
    Tap("PlayButton");
    ASSERT_TRUE(WaitForScene("LevelScene"));

    // Level 1 is current; its button opens the start popup, whose Play starts the level.
    auto* map = world.FindObjectOfType<Game::Scenes::LevelScene>();
    ASSERT_NE(map, nullptr);
    Game::UI::LevelButton* first = map->FindLevelButton(1);
    ASSERT_NE(first, nullptr);
    RunFor(1.0);  // the loading bar goes
    TapAt(ScreenOf(*first->buttonImage->gameObject));
    ASSERT_TRUE(world.RunUntil([&] { return !map->currentPopups.empty(); }, 5.0, dt));
    EXPECT_EQ(map->currentPopups.back()->name, "StartGamePopup");
    Tap("PlayButton");
    ASSERT_TRUE(WaitForScene("GameScene"));

    // The goals, then the tip about score goals, then play.
    auto* game = world.FindObjectOfType<Game::Scenes::GameScene>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 3 && !game->gameStarted; ++i) {
        world.RunUntil([&] { return game->gameStarted || Shown("OkButton"); }, 10.0, dt);
        if (GameObject* ok = Shown("OkButton"); ok && !game->gameStarted) {
            RunFor(0.6);
            if ((ok = Shown("OkButton"))) TapAt(ScreenOf(*ok));
        }
    }
    ASSERT_TRUE(world.RunUntil([&] { return game->gameStarted && game->currentPopups.empty(); }, 10.0, dt));
    auto* board = world.FindObjectOfType<Game::Common::GameBoard>();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->level.width, 5);
    world.input.QueuePointerDown(Cell(*board, 2, 1));
    world.Step(dt);
    world.input.QueuePointerMove(Cell(*board, 2, 2));
    world.Step(dt);
    world.input.QueuePointerUp(Cell(*board, 2, 2));
    world.Step(dt);

    // Won: the win popup's way out leads back to the map.
    ASSERT_TRUE(world.RunUntil([&] {
        return !game->currentPopups.empty() && game->currentPopups.back() && game->currentPopups.back()->name == "WinPopup";
    }, 20.0, dt));
    EXPECT_EQ(world.Prefs().GetInt("next_level"), 2);
    Tap("ExitButton");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    // The map starts on the frame after it is built.
    world.Step(dt);
    const double start = world.clock.time;
    map = world.FindObjectOfType<Game::Scenes::LevelScene>();
    ASSERT_NE(map, nullptr);
    Game::UI::LevelAvatar* avatar = map->avatar.Get();
    ASSERT_NE(avatar, nullptr);
    auto above = [](int level) { return Content::MapArt::LevelPosition(level) + Vec2{0.0f, Game::UI::kMapUnit}; };
    EXPECT_NEAR(avatar->GetTransform().localPosition.y, above(1).y, 0.5f);
    EXPECT_FALSE(map->IsScrollable());
    EXPECT_EQ(map->FindLevelButton(2)->ShownState(), Game::UI::LevelButton::State::Current);
    EXPECT_EQ(map->FindLevelButton(1)->ShownState(), Game::UI::LevelButton::State::Played);
    RunFor(0.45);
    EXPECT_NEAR(avatar->GetTransform().localPosition.y, above(1).y, 0.5f);
    RunFor(0.5 + 0.8 + 0.05 - (world.clock.time - start));
    EXPECT_NEAR(avatar->GetTransform().localPosition.x, above(2).x, 0.5f);
    EXPECT_NEAR(avatar->GetTransform().localPosition.y, above(2).y, 2.0f);
    EXPECT_TRUE(avatar->floating);
    EXPECT_TRUE(map->IsScrollable());
}

} // namespace
} // namespace Tavrel::Tests
