#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SceneRun.h"
#include "engine/Camera.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "game/scenes/GameScene.h"
#include "tests/support/LevelFiles.h"

namespace Tavrel::Tests {
namespace {

using App::SceneRun;
using App::SceneRunOptions;
using Game::Common::BoosterType;
using Game::Common::LevelPictureOptions;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Dragging the red at (2, 3) up onto (2, 2) lines up three reds in row 2, the horizontal
// striped red at (1, 2) among them: its beam sweeps the whole row. Row 4 holds no special.
constexpr const char* kStripedRow = R"(
    G  B  Y  G  B  Y
    B  Y  G  B  Y  G
    R  R- G  Y  G  B
    Y  G  R  B  Y  G
    G  Y  B  G  B  Y
    B  G  Y  Y  G  B
)";

// Takes pictures of the game scene in play as a window would draw it.
class BoardFxPictureTest : public ::testing::Test {
protected:
    void Start(const std::string& cells, const std::string& elements = {}) {
        LevelPictureOptions level;
        level.limit = 20;
        level.colors = {"Blue", "Green", "Red", "Yellow"};
        level.goalsJson = ScoreGoalJson(100000);
        SceneRunOptions options;
        options.levelText = Game::Common::LevelJsonFromPicture(cells, elements, level);
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.presented = true;
        run = std::make_unique<SceneRun>(options);
        target = std::make_unique<Engine::OffscreenTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->IsValid()) << target->Error();
        ASSERT_TRUE(run->RunUntilSettled(10.0));
    }

    // Renders the frame and reads the pixel at window point p.
    void Render() { ASSERT_TRUE(target->Render(run->World())); }
    SDL_Color PixelAt(Engine::Vec2 p) const {
        SDL_Surface* s = target->Surface();
        const int x = std::clamp(static_cast<int>(p.x), 0, s->w - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, s->h - 1);
        std::uint32_t value = 0;
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        SDL_Color c;
        SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
        return c;
    }
    // The beam's core: white tinted towards the candy's colour (red here), brighter than any candy.
    static bool NearWhite(SDL_Color c) { return c.r > 215 && c.g > 110 && c.b > 110; }
    // How many cells of row `y` show a beam-bright pixel on the row's middle line, between
    // their centre and their left edge (where no candy's gloss sits).
    int WhiteCellsOnRow(int y) const {
        int white = 0;
        const int width = run->Board().level.width;
        for (int x = 0; x < width; ++x) {
            const Engine::Vec2 centre = run->CellOnScreen(x, y);
            const Engine::Vec2 left = run->CellOnScreen(x > 0 ? x - 1 : x + 1, y);
            const float step = (centre.x - left.x) * 0.5f;
            bool found = false;
            for (int i = 1; i <= 4 && !found; ++i) found = NearWhite(PixelAt({centre.x - step * 0.2f * i, centre.y}));
            white += found;
        }
        return white;
    }

    std::unique_ptr<SceneRun> run;
    std::unique_ptr<Engine::OffscreenTarget> target;
};

TEST_F(BoardFxPictureTest, AStripedCandysBeamLightsItsWholeRowAndNoOther) {
    Start(kStripedRow);
    Render();
    const int before = WhiteCellsOnRow(2);
    run->Drag(2, 3, 2, 2);
    // The swap takes a quarter of a second; the beam has swept the row a fifth of one later.
    run->StepFrames(0.48);
    Render();
    EXPECT_LE(before, 1);
    EXPECT_EQ(WhiteCellsOnRow(2), run->Board().level.width);
    EXPECT_LE(WhiteCellsOnRow(4), 1);
}

} // namespace
} // namespace Tavrel::Tests
