#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/GameSceneLayout.h"
#include "engine/Camera.h"
#include "engine/PixelOps.h"
#include "engine/PreferenceStore.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "game/common/LevelTips.h"
#include "game/scenes/GameScene.h"
#include "support/LevelFiles.h"

namespace Tavrel::Tests {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Game::Common::GameBoard;
using Game::Scenes::GameScene;

// Five wide, seven high, no line yet; dragging the red at (2, 5) down onto the yellow at
// (2, 6) lines up three reds in the bottom row, far from the board's top edge.
constexpr const char* kBoard = R"(
    G B Y G B
    B Y G B Y
    G B Y G B
    B Y G B Y
    G B Y G B
    B Y R B Y
    R R Y G R
)";

std::string LevelJson() {
    Game::Common::LevelPictureOptions level;
    level.limit = 5;
    level.goalsJson = ScoreGoalJson(100000);
    level.colors = {"Blue", "Green", "Red", "Yellow"};
    level.score1 = 1;
    level.score2 = 2;
    level.score3 = 3;
    level.awardSpecialCandies = false;
    return Game::Common::LevelJsonFromPicture(kBoard, "", level);
}

// The real game scene, headless, on a manual clock, drawn offscreen at a window's size.
class GameScreenFit : public ::testing::Test {
protected:
    GameScreenFit() : scope(world) {
        profileDir = fs::temp_directory_path() /
                     ("m3_screen_fit_" + std::to_string(::getpid()) + "_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(profileDir);
        world.SetPreferences(std::make_unique<PreferenceStore>(profileDir));
        for (const auto& tip : Game::Common::AllLevelTips()) world.Prefs().SetInt(tip.key, 1);
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
        world.resources.SetText("Levels/1", LevelJson());
    }
    ~GameScreenFit() override { fs::remove_all(profileDir); }

    // Enters the level in a window of that size and waits until play begins.
    void Play(int width, int height) {
        world.platform.screenWidth = width;
        world.platform.screenHeight = height;
        world.LoadScene(Content::kGameSceneName);
        world.Step(dt);
        board = world.FindObjectOfType<GameBoard>();
        scene = world.FindObjectOfType<GameScene>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 10.0, dt));
        RunFor(0.5);
    }
    void RunFor(double seconds) {
        const double end = world.clock.time + seconds;
        while (world.clock.time < end - 1e-6) world.Step(dt);
    }
    Vec2 Cell(int x, int y) {
        return Camera::Main(world)->WorldToScreen(board->tilePositions.at(static_cast<std::size_t>(x + y * board->level.width)));
    }
    void Drag(int x1, int y1, int x2, int y2) {
        world.input.QueuePointerDown(Cell(x1, y1));
        world.Step(dt);
        world.input.QueuePointerMove(Cell(x2, y2));
        world.Step(dt);
        world.input.QueuePointerUp(Cell(x2, y2));
        world.Step(dt);
    }
    // The board's cells on screen, in pixels (y down).
    Rect BoardOnScreen() {
        const Rect cells = *board->CellBounds();
        Camera* camera = Camera::Main(world);
        const Vec2 a = camera->WorldToScreen({cells.min.x, cells.max.y});
        const Vec2 b = camera->WorldToScreen({cells.max.x, cells.min.y});
        return {a, b};
    }
    static std::uint32_t Pixel(const OffscreenTarget& t, int x, int y) {
        const SDL_Surface* s = t.Surface();
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    }

    const float dt = 1.0f / 60.0f;
    World world;
    World::Scope scope;
    fs::path profileDir;
    GameBoard* board = nullptr;
    GameScene* scene = nullptr;
};

// Refilled candies start above the top row and fall in: the band above the board, one cell
// high, must look the same while they are up there as before the move.
TEST_F(GameScreenFit, NoCandyPixelsAboveTheBoardsTopEdgeWhileNewCandiesFallIn) {
    constexpr int kWidth = 540, kHeight = 960;
    Play(kWidth, kHeight);
    OffscreenTarget before(kWidth, kHeight), during(kWidth, kHeight);
    ASSERT_TRUE(before.Render(world));

    Drag(2, 5, 2, 6);
    const float top = board->CellBounds()->max.y;
    auto anyPieceAbove = [&] {
        for (const auto& tile : board->tiles) {
            if (tile && tile->transform.Position().y > top) return true;
        }
        return false;
    };
    ASSERT_TRUE(world.RunUntil(anyPieceAbove, 2.0, dt)) << "the move refills from above";
    ASSERT_TRUE(during.Render(world));

    const Rect cells = BoardOnScreen();
    const float cell = cells.Size().x / 5.0f;
    const int x0 = std::max(0, int(cells.min.x)), x1 = std::min(kWidth, int(cells.max.x));
    const int y1 = int(cells.min.y) - 1, y0 = std::max(0, int(cells.min.y - cell));
    ASSERT_LT(y0, y1);
    int changed = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) changed += Pixel(before, x, y) != Pixel(during, x, y);
    }
    EXPECT_EQ(changed, 0) << "pixels changed in the band above the board";
}

} // namespace
} // namespace Tavrel::Tests
