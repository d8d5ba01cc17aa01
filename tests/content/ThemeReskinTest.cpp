#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "content/BoardPreview.h"
#include "content/Content.h"
#include "content/HomeArt.h"
#include "content/MapArt.h"
#include "content/UiKit.h"
#include "core/Theme.h"
#include "engine/Canvas.h"
#include "engine/Screenshot.h"
#include "engine/UIFactory.h"
#include "engine/UIText.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Tests {
namespace {

// How many pixels of the frame are exactly `rgb`.
int CountColour(SDL_Surface* surface, std::uint32_t rgb) {
    int count = 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            std::uint8_t r, g, b;
            SDL_GetRGB(row[x], surface->format, &r, &g, &b);
            if ((std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b) == rgb) ++count;
        }
    }
    SDL_UnlockSurface(surface);
    return count;
}

struct Render {
    int cells = 0;  // the tiny theme's two opaque cell shades
    int cyanCandies = 0;
    int yellowFrame = 0;
    std::vector<std::string> problems;
    std::string boldFont;
};

// A board with a popup frame over it, drawn with the game's assets and, when `reskin` is
// given, a reskin folder searched before them.
Render RenderBoard(const std::optional<std::string>& reskin) {
    Engine::World world;
    Engine::World::Scope scope(world);
    if (reskin) world.resources.AddRoot(*reskin);
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    world.resources.AddRoot(M3_BUILD_ASSETS);
    Content::RegisterAll(world);
    // Every cell a blue candy, on the light and dark shades.
    std::string level = R"({"id": 1, "width": 4, "height": 4, "limitType": "Moves", "limit": 10, "tiles": [)";
    for (int i = 0; i < 16; ++i)
        level += std::string(i ? "," : "") + R"({"$type": "Tavrel.Game.Common.CandyTile", "elementType": "None", "type": "BlueCandy"})";
    level += R"(], "goals": [{"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 100}],
        "availableColors": ["Blue", "Green", "Red"], "score1": 100, "score2": 200, "score3": 300,
        "availableBoosters": {"Bomb": false, "Lollipop": false, "Switch": false, "ColorBomb": false}})";
    std::string error;
    Game::Common::GameBoard* board = Content::BuildBoardPreview(world, level, error);
    EXPECT_NE(board, nullptr) << error;
    Engine::Canvas* canvas = Engine::UIFactory::CreateCanvas(world, "Canvas");
    Engine::GameObject* popup = world.CreateObject("Popup", canvas->gameObject);
    Content::UiKit::BuildPopupFrame(*popup, "Reskinned", {600.0f, 300.0f}, {0.0f, 700.0f});
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // the popup has opened

    Engine::OffscreenTarget target(270, 480);
    EXPECT_TRUE(target.IsValid()) << target.Error();
    Render out;
    if (!target.IsValid() || !target.Render(world)) return out;
    out.cells = CountColour(target.Surface(), 0x00FF00) + CountColour(target.Surface(), 0x008000);
    out.cyanCandies = CountColour(target.Surface(), 0x00FFFF);
    out.yellowFrame = CountColour(target.Surface(), 0xFFFF00);
    out.problems = world.resources.Problems();
    out.boldFont = world.resources.DefaultFont(true);
    return out;
}

// A reskin is a folder of files: a small theme that names only what it changes, and
// pictures in place of the game's. Nothing is compiled.
TEST(ThemeReskin, ATinyThemeFolderRecoloursTheBoardAndThePopups) {
    const Render plain = RenderBoard(std::nullopt);
    EXPECT_TRUE(plain.problems.empty()) << plain.problems.front();
    EXPECT_EQ(plain.cells, 0);
    EXPECT_EQ(plain.cyanCandies, 0);
    EXPECT_EQ(plain.yellowFrame, 0);

    const Render tiny = RenderBoard(std::string(M3_TEST_DATA) + "/themes/Tiny");
    EXPECT_TRUE(tiny.problems.empty()) << tiny.problems.front();
    EXPECT_GT(tiny.cells, 16 * 4) << "the cells take the reskin's two shades";
    EXPECT_GT(tiny.cyanCandies, 16 * 20) << "the blue candy file of the reskin is drawn in every cell";
    EXPECT_GT(tiny.yellowFrame, 1000) << "the popup frame takes the reskin's palette";
    EXPECT_EQ(tiny.boldFont, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(plain.boldFont, Engine::Text::kDefaultBoldFont);
}

} // namespace
} // namespace Tavrel::Tests

namespace Tavrel::Tests {
namespace {

// Pictures drawn for a size take every colour from the theme: the tiny theme's flat orange
// shows up in them, and never with the game's own theme.
struct DrawnPicture {
    const char* what;
    std::shared_ptr<Engine::Texture> (*make)(Engine::World&);
};

const DrawnPicture kDrawnPictures[] = {
    {"a blue round button of the home screen", [](Engine::World& w) { return Content::HomeArt::RoundButton(w, "Blue", 200); }},
    {"the map's first stretch of meadow", [](Engine::World& w) { return Content::MapArt::SegmentPicture(w, 0, 100); }},
    {"the map's start below level 1", [](Engine::World& w) { return Content::MapArt::BottomCapPicture(w); }},
};

int OrangePixels(const DrawnPicture& picture, const std::optional<std::string>& reskin) {
    Engine::World world;
    Engine::World::Scope scope(world);
    if (reskin) world.resources.AddRoot(*reskin);
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    world.resources.AddRoot(M3_BUILD_ASSETS);
    auto texture = picture.make(world);
    EXPECT_TRUE(world.resources.Problems().empty()) << picture.what << ": " << world.resources.Problems().front();
    if (!texture || texture->IsPlaceholder()) {
        ADD_FAILURE() << picture.what << ": no picture";
        return 0;
    }
    return CountColour(texture->Surface(), 0xFF8000);
}

TEST(ThemeReskin, ATinyThemeRecoloursTheScreensDrawingsMadeForASize) {
    for (const DrawnPicture& picture : kDrawnPictures) {
        EXPECT_EQ(OrangePixels(picture, std::nullopt), 0) << picture.what;
        EXPECT_GT(OrangePixels(picture, std::string(M3_TEST_DATA) + "/themes/Tiny"), 100) << picture.what;
    }
}

} // namespace
} // namespace Tavrel::Tests
