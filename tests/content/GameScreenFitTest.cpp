#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/EmptyCellMarks.h"
#include "content/GameSceneLayout.h"
#include "content/GameScreenFit.h"
#include "engine/Canvas.h"
#include "engine/Sprite.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/PixelOps.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "game/common/LevelTips.h"
#include "game/popups/PopupPaths.h"
#include "game/scenes/GameScene.h"
#include "game/ui/ComplimentText.h"
#include "engine/Texture.h"
#include "engine/UIImage.h"
#include "core/BaseScene.h"
#include "game/popups/BuyCoinsPopup.h"
#include "content/support/GameSceneFixture.h"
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

std::string LevelJson(const char* picture = kBoard) {
    Game::Common::LevelPictureOptions level;
    level.limit = 5;
    level.goalsJson = ScoreGoalJson(100000);
    level.colors = {"Blue", "Green", "Red", "Yellow"};
    level.score1 = 1;
    level.score2 = 2;
    level.score3 = 3;
    level.awardSpecialCandies = false;
    return Game::Common::LevelJsonFromPicture(picture, "", level);
}

std::uint32_t Pixel(const OffscreenTarget& t, int x, int y) {
    const SDL_Surface* s = t.Surface();
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

struct Shape2 {
    int width, height;
};

// The whole game's content, drawn offscreen at a window's size.
class GameScreenFit : public GameSceneFixture {
protected:
    GameScreenFit() : GameSceneFixture("m3_screen_fit") {
        Content::RegisterAll(world);
        world.resources.SetText("Levels/1", LevelJson());
    }

    // Enters the level in a window of that size and waits until play begins.
    void Play(int width, int height) {
        world.platform.screenWidth = width;
        world.platform.screenHeight = height;
        LoadGameScene();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 10.0, dt));
        RunFor(0.5);
    }
    // The board's cells on screen, in pixels (y down).
    Rect BoardOnScreen() {
        const Rect cells = *board->CellBounds();
        Camera* camera = Camera::Main(world);
        const Vec2 a = camera->WorldToScreen({cells.min.x, cells.max.y});
        const Vec2 b = camera->WorldToScreen({cells.max.x, cells.min.y});
        return {a, b};
    }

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

// Where a HUD part is on screen, in pixels (y down).
Rect OnScreen(const GameObject* object) {
    const auto* rect = object->GetComponent<RectTransform>();
    const Canvas* canvas = rect->GetCanvas();
    const Rect r = rect->CanvasBounds();
    const Vec2 a = canvas->CanvasToScreen({r.min.x, r.max.y}), b = canvas->CanvasToScreen({r.max.x, r.min.y});
    return {a, b};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

int ColourDistance(std::uint32_t a, std::uint32_t b) {
    const Color x = PixelOps::Unpack(a), y = PixelOps::Unpack(b);
    return int(255.0f * (std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b)));
}

// One game, its window resized through the shapes players use: a phone at 9:16 and a tall
// one at 9:21, a square desktop window and a landscape one. After each resize the HUD's top
// panel meets the window's top edge (its own pink, not a band of anything else), the booster
// bar meets the bottom edge, and the board fills the room between them without touching
// either; the background covers the window.
TEST_F(GameScreenFit, TheHudTouchesTheTopAndTheBoostersTheBottomOfEveryWindowShape) {
    Play(540, 960);
    auto* fit = world.FindObjectOfType<Content::GameScreenFit>();
    ASSERT_NE(fit, nullptr);
    GameObject* topPanel = world.Find("TopPanel");
    GameObject* boosterBar = world.Find("BoosterBar");
    ASSERT_TRUE(topPanel && boosterBar);

    struct Shape {
        int width, height;
        bool sideways;
    };
    const Shape shapes[] = {{540, 960, false}, {450, 1050, false}, {800, 800, false}, {1280, 720, true}, {540, 960, false}};
    std::uint32_t panelPink = 0, barPurple = 0;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        world.platform.screenWidth = shape.width;
        world.platform.screenHeight = shape.height;
        world.Step(dt);
        EXPECT_EQ(fit->Plan().sideways, shape.sideways);
        OffscreenTarget picture(shape.width, shape.height);
        ASSERT_TRUE(picture.Render(world));

        const Rect hud = OnScreen(topPanel), bar = OnScreen(boosterBar), cells = BoardOnScreen();
        EXPECT_LE(hud.min.y, 0.5f) << "the HUD hangs from the top edge";
        EXPECT_GE(bar.max.y, float(shape.height) - 0.5f) << "the booster bar stands on the bottom edge";
        EXPECT_FALSE(Overlap(cells, hud));
        EXPECT_FALSE(Overlap(cells, bar));
        EXPECT_GE(cells.min.x, 0.0f);
        EXPECT_LE(cells.max.x, float(shape.width));
        EXPECT_GE(cells.min.y, 0.0f);
        EXPECT_LE(cells.max.y, float(shape.height));
        // The board fills its room one way or the other: within a tenth of the window.
        const float room = shape.sideways ? float(shape.height) : bar.min.y - hud.max.y;
        const float widthRoom = shape.sideways ? bar.min.x - hud.max.x : float(shape.width);
        EXPECT_TRUE(cells.Size().y > 0.8f * room || cells.Size().x > 0.85f * widthRoom)
            << cells.Size().x << "x" << cells.Size().y << " in " << widthRoom << "x" << room;

        // The pixels: the panel's pink in the window's top row, the bar's purple in its last.
        const int hudX = int(hud.Center().x), barX = int(bar.min.x + 0.15f * bar.Size().x);
        const std::uint32_t top = Pixel(picture, hudX, 1), bottom = Pixel(picture, barX, shape.height - 2);
        if (!panelPink) {
            panelPink = top;
            barPurple = bottom;
        }
        EXPECT_LT(ColourDistance(top, panelPink), 40) << "the top row is the HUD's panel";
        EXPECT_LT(ColourDistance(bottom, barPurple), 40) << "the bottom row is the booster bar";

        // The background covers everything the camera sees.
        const auto* backdrop = world.Find("Background")->GetComponent<Sprite>();
        const Rect seen = Camera::Main(world)->VisibleWorldRect();
        const Rect covered = backdrop->WorldBounds();
        EXPECT_LE(covered.min.x, seen.min.x);
        EXPECT_LE(covered.min.y, seen.min.y);
        EXPECT_GE(covered.max.x, seen.max.x);
        EXPECT_GE(covered.max.y, seen.max.y);
    }
}

// An armed booster dims the window but not the board, lights the armed button above the
// dimming and writes its instruction where it covers no cell, in every window shape.
TEST_F(GameScreenFit, AnArmedBoosterLeavesTheBoardBrightAndItsInstructionOffTheCells) {
    world.Prefs().SetInt("num_boosters_0", 2);
    Play(540, 960);
    const Shape2 shapes[] = {{540, 960}, {450, 1050}, {800, 800}, {1280, 720}};
    GameObject* bomb = world.Find("Bomb");
    auto* fit = world.FindObjectOfType<Content::GameScreenFit>();
    ASSERT_TRUE(bomb && fit && fit->armedMark);
    for (const Shape2& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        world.platform.screenWidth = shape.width;
        world.platform.screenHeight = shape.height;
        world.Step(dt);
        OffscreenTarget before(shape.width, shape.height), armed(shape.width, shape.height);
        ASSERT_TRUE(before.Render(world));

        const Vec2 button = OnScreen(bomb).Center();
        world.input.QueuePointerDown(button);
        world.Step(dt);
        world.input.QueuePointerUp(button);
        world.Step(dt);
        ASSERT_TRUE(scene->boosterMode);
        RunFor(0.5);
        ASSERT_TRUE(armed.Render(world));

        const Rect cells = BoardOnScreen();
        const Vec2 middle = cells.Center();
        EXPECT_LT(ColourDistance(Pixel(before, int(middle.x), int(middle.y)), Pixel(armed, int(middle.x), int(middle.y))), 12)
            << "the board stays bright";
        const Rect hud = OnScreen(world.Find("TopPanel"));
        const Vec2 h = hud.Center();
        EXPECT_GT(ColourDistance(Pixel(before, int(h.x), int(h.y)), Pixel(armed, int(h.x), int(h.y))), 60)
            << "the HUD dims";
        // The armed button shows lit, as bright as before, with its stock on it.
        EXPECT_TRUE(fit->armedMark->ActiveInHierarchy());
        ASSERT_TRUE(fit->armedStock && fit->armedStockText);
        EXPECT_TRUE(fit->armedStock->gameObject->ActiveInHierarchy());
        EXPECT_EQ(fit->armedStockText->text, "2");
        const Rect badge = OnScreen(bomb->transform.Find("Amount")->gameObject);
        EXPECT_LT((OnScreen(fit->armedStock->gameObject).Center() - badge.Center()).Length(), 2.0f) << "over the button's badge";
        EXPECT_LT(ColourDistance(Pixel(before, int(button.x), int(button.y)), Pixel(armed, int(button.x), int(button.y))), 60);
        EXPECT_FALSE(Overlap(OnScreen(world.Find("IngameBoosterText")), cells)) << "the instruction covers no cell";

        // Touching beside the board disarms the booster, unspent.
        const Vec2 beside{1.0f, float(shape.height) * 0.5f};
        world.input.QueuePointerDown(beside);
        world.Step(dt);
        world.input.QueuePointerUp(beside);
        RunFor(0.4);
        ASSERT_FALSE(scene->boosterMode);
        EXPECT_FALSE(fit->armedMark->ActiveInHierarchy());
    }
    EXPECT_EQ(world.Prefs().GetInt("num_boosters_0"), 2);
}

// The home screen, the level map and a shop over it fill windows of every shape: along the
// window's four edges there is picture, not the bare colour behind the canvas.
TEST(ScreensFit, HomeMapAndShopLeaveNoBareBandsInAnyWindowShape) {
    const fs::path dir = fs::temp_directory_path() / ("m3_screens_fit_" + std::to_string(::getpid()));
    struct Screen {
        const char* scene;
        bool shop;
    };
    const Screen screens[] = {{"HomeScene", false}, {"LevelScene", false}, {"LevelScene", true}};
    const Shape2 shapes[] = {{450, 1050}, {800, 800}, {1280, 720}};
    for (const Screen& screen : screens) {
        for (const Shape2& shape : shapes) {
            SCOPED_TRACE(testing::Message() << screen.scene << (screen.shop ? " + shop " : " ") << shape.width << "x"
                                            << shape.height);
            fs::remove_all(dir);
            World world;
            World::Scope scope(world);
            world.SetPreferences(std::make_unique<PreferenceStore>(dir));
            world.resources.AddRoot(M3_SOURCE_ASSETS);
            world.resources.AddRoot(M3_BUILD_ASSETS);
            Content::RegisterAll(world);
            world.platform.screenWidth = shape.width;
            world.platform.screenHeight = shape.height;
            world.LoadScene(screen.scene);
            for (int i = 0; i < 60; ++i) world.Step(1.0f / 30.0f);
            if (screen.shop) {
                auto* scene = world.FindObjectOfType<Core::BaseScene>();
                ASSERT_NE(scene, nullptr);
                scene->OpenPopupObject(Game::Popups::kBuyCoinsPopupPath);
                for (int i = 0; i < 30; ++i) world.Step(1.0f / 30.0f);
            }
            OffscreenTarget picture(shape.width, shape.height);
            ASSERT_TRUE(picture.Render(world));
            const Camera* camera = Camera::Main(world);
            ASSERT_NE(camera, nullptr);
            const std::uint32_t bare = PixelOps::Pack(camera->backgroundColor.WithAlpha(1.0f));
            const std::uint32_t bars = PixelOps::Pack(camera->letterboxColor.WithAlpha(1.0f));
            int edge = 0, bareEdge = 0;
            auto look = [&](int x, int y) {
                const std::uint32_t p = Pixel(picture, x, y) | 0xFF000000u;
                ++edge;
                bareEdge += (p == (bare | 0xFF000000u) || p == (bars | 0xFF000000u));
            };
            for (int x = 0; x < shape.width; x += 3) look(x, 1), look(x, shape.height - 2);
            for (int y = 0; y < shape.height; y += 3) look(1, y), look(shape.width - 2, y);
            EXPECT_LT(bareEdge, edge / 20) << bareEdge << " of " << edge << " edge pixels are bare";
        }
    }
    fs::remove_all(dir);
}

// Empty cells read as part of the board: one under a block (never refilled) and one that
// starts empty show a slot; holes and cells emptied for a moment by a fall never do; the
// slot goes once a piece fills its cell.
TEST_F(GameScreenFit, CellsLeftEmptyShowASlotButCellsEmptiedByAFallDoNot) {
    world.resources.SetText("Levels/1", LevelJson(R"(
        G  B  Y  .. B
        B  UB G  B  Y
        G  .. Y  G  B
        B  Y  G  B  Y
        G  B  Y  G  ##
    )"));
    Play(540, 960);
    auto* marks = world.FindObjectOfType<Content::EmptyCellMarks>();
    ASSERT_NE(marks, nullptr);
    auto at = [](int x, int y) { return static_cast<std::size_t>(x + y * 5); };
    EXPECT_TRUE(marks->Shows(at(1, 2))) << "under the block";
    EXPECT_TRUE(marks->Shows(at(3, 0))) << "empty from the start";
    EXPECT_FALSE(marks->Shows(at(4, 4))) << "a hole is no cell";
    EXPECT_FALSE(marks->Shows(at(0, 0)));

    // Three blues down the right column go; their cells refill, and the empty top cell of the
    // next column fills in the same fall.
    Drag(3, 1, 4, 1);
    for (int frame = 0; frame < 120; ++frame) {
        world.Step(dt);
        for (int y = 0; y < 3; ++y) ASSERT_FALSE(marks->Shows(at(4, y))) << "frame " << frame << ", row " << y;
    }
    EXPECT_FALSE(marks->Shows(at(3, 0)));
    EXPECT_TRUE(marks->Shows(at(1, 2)));
}

// A compliment shows large over the middle of the board in every window shape: centred on the
// cells, never wider than the board yet most of it, and drawn from a picture at least about
// as sharp as the screen shows it.
TEST_F(GameScreenFit, AComplimentShowsLargeOverTheMiddleOfTheBoardInEveryWindowShape) {
    Play(540, 960);
    const Shape2 shapes[] = {{540, 960}, {1080, 1920}, {800, 800}, {1280, 720}};
    for (const Shape2& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        world.platform.screenWidth = shape.width;
        world.platform.screenHeight = shape.height;
        world.Step(dt);
        scene->ShowComplimentText(Game::UI::ComplimentType::Good);
        RunFor(0.5);  // popped in, not yet rising
        auto* label = world.FindObjectOfType<Game::UI::ComplimentText>();
        ASSERT_NE(label, nullptr);
        const Image* word = label->complimentImage.Get();
        ASSERT_TRUE(word && word->texture);
        const Rect box = OnScreen(label->gameObject);
        const Rect cells = BoardOnScreen();
        EXPECT_NEAR(box.Center().x, cells.Center().x, cells.Size().x * 0.03f);
        EXPECT_NEAR(box.Center().y, cells.Center().y, cells.Size().y * 0.03f);
        EXPECT_LE(box.Size().x, cells.Size().x + 1.0f);
        // The word keeps its shape inside its box.
        const float aspect = float(word->texture->PixelWidth()) / float(word->texture->PixelHeight());
        const float drawnWidth = std::min(box.Size().x, box.Size().y * aspect);
        EXPECT_GE(drawnWidth, cells.Size().x * 0.5f);
        EXPECT_GE(float(word->texture->PixelWidth()), drawnWidth * 0.7f) << "blurred by stretching";
        RunFor(1.5);  // gone back to its pool
    }
}

} // namespace
} // namespace Tavrel::Tests
