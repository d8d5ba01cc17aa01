#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/BoardPreview.h"
#include "content/Content.h"
#include "content/HomeArt.h"
#include "content/HudArt.h"
#include "content/MapArt.h"
#include "content/ShapeFile.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "core/Theme.h"
#include "engine/Canvas.h"
#include "engine/ParticleSystem.h"
#include "engine/Screenshot.h"
#include "engine/Texture.h"
#include "engine/UIImage.h"
#include "engine/UIFactory.h"
#include "engine/UIText.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "core/AnimatedButton.h"
#include "game/common/GameBoard.h"
#include "game/common/PieceKinds.h"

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

// The Night example a game maker copies (docs/themes/Night): a palette for the HUD, the popups
// and the buttons, and two pictures in place of the game's (the girl, the second backdrop).
const std::string kNight = std::string(M3_SOURCE_ASSETS) + "/../docs/themes/Night";

float Distance(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A point of a picture: where in it (0..1 from the top left), and the palette colour that
// point shows (within the shading of its gradient and gloss).
struct Probe {
    const char* what;
    std::function<std::shared_ptr<Engine::Texture>(Engine::World&)> picture;
    float x, y;
    const char* colour;
};

std::shared_ptr<Engine::Texture> Hud(Engine::World& world, const char* name) {
    return world.resources.LoadTexture(Content::HudPicturePath(name));
}

std::shared_ptr<Engine::Texture> Button(Engine::World& world) {
    Engine::Canvas* canvas = Engine::UIFactory::CreateCanvas(world, "Canvas");
    Core::AnimatedButton* button = Content::UiKit::PrimaryButton(canvas->gameObject, "Play", "Play", {400.0f, 140.0f});
    return button->gameObject->GetComponent<Engine::Image>()->texture;
}

const Probe kProbes[] = {
    {"the HUD's top panel", [](Engine::World& w) { return Hud(w, "TopPanel"); }, 0.5f, 0.9f, "hudTopPanelBottom"},
    {"the booster bar", [](Engine::World& w) { return Hud(w, "BoosterPanel"); }, 0.5f, 0.9f, "hudBoosterPanelBottom"},
    {"the moves badge", [](Engine::World& w) { return Hud(w, "LimitBadge"); }, 0.5f, 0.85f, "hudLimitBadgeBottom"},
    {"the score bar", [](Engine::World& w) { return Hud(w, "BarFill"); }, 0.5f, 0.8f, "hudBarFillBottom"},
    {"a booster button", [](Engine::World& w) { return Hud(w, "BoosterButton"); }, 0.5f, 0.85f, "hudBoosterButtonBottom"},
    {"the green button", Button, 0.5f, 0.8f, "greenButtonBottom"},
};

// The same probes in the game's own look and in the Night theme: each follows its theme's
// palette, and a picture file of the reskin replaces the game's.
TEST(ThemeReskin, TheNightExampleRecoloursTheHudAndThePopupsAndReplacesPictures) {
    struct Look {
        std::vector<Engine::Color> probes;  // the pixel each probe finds
        std::vector<float> misses;  // how far from its palette colour
        Engine::Color cap;                  // the girl's head top
        std::vector<std::string> problems;
    };
    auto look = [](const std::optional<std::string>& reskin) {
        Engine::World world;
        Engine::World::Scope scope(world);
        if (reskin) world.resources.AddRoot(*reskin);
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
        Look out;
        auto& theme = Core::Theme::Of(world);
        for (const Probe& probe : kProbes) {
            auto picture = probe.picture(world);
            const Engine::Color pixel = picture->PixelAt(int(picture->PixelWidth() * probe.x), int(picture->PixelHeight() * probe.y));
            out.probes.push_back(pixel);
            out.misses.push_back(Distance(pixel, theme.Colour(probe.colour)));
        }
        auto girl = Hud(world, "Girl");
        out.cap = girl->PixelAt(int(girl->PixelWidth() * 0.55f), int(girl->PixelHeight() * 0.2f));
        out.problems = world.resources.Problems();
        return out;
    };
    const Look plain = look(std::nullopt);
    const Look night = look(kNight);
    EXPECT_TRUE(plain.problems.empty()) << plain.problems.front();
    EXPECT_TRUE(night.problems.empty()) << night.problems.front();
    for (std::size_t i = 0; i < std::size(kProbes); ++i) {
        SCOPED_TRACE(kProbes[i].what);
        EXPECT_LT(plain.misses[i], 0.35f) << "the game's own look shows its palette";
        EXPECT_LT(night.misses[i], 0.35f) << "the reskin's palette is drawn";
        EXPECT_GT(Distance(plain.probes[i], night.probes[i]), 0.3f) << "the two looks differ";
    }
    // The girl of the Night folder wears a blue nightcap over the game's brown hair.
    EXPECT_GT(night.cap.b, night.cap.r + 0.2f);
    EXPECT_GT(plain.cap.r, plain.cap.b + 0.2f);
}

// The text sizes and the display face are the theme's: a reskin that names one changes the
// labels made after it.
TEST(ThemeReskin, TheTypeScaleAndTheDisplayFaceAreTheThemes) {
    Engine::World world;
    Engine::World::Scope scope(world);
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    for (const Content::TypeScale::Size& size : Content::TypeScale::kAll) {
        EXPECT_GT(float(size.size), 10.0f) << size.name;
    }
    EXPECT_FLOAT_EQ(float(Content::TypeScale::kRibbon.size), 66.0f);
    EXPECT_TRUE(Core::Theme::Of(world).Problems().empty()) << Core::Theme::Of(world).Problems().front();
    const std::string installed = Content::TypeScale::DisplayFont();
    world.resources.SetText("theme", R"({"textSizes": {"body": 31}, "fonts": {"display": "Fonts/Round"}})");
    Core::Theme::Of(world).Reload();
    EXPECT_FLOAT_EQ(float(Content::TypeScale::kBody.size), 31.0f);
    EXPECT_FLOAT_EQ(float(Content::TypeScale::kRibbon.size), 66.0f) << "the rest stays the game's";
    Engine::Canvas* canvas = Engine::UIFactory::CreateCanvas(world, "Canvas");
    EXPECT_EQ(Content::UiKit::TitleLabel(canvas->gameObject, "Title", "Level 7", {400, 100})->font, "Fonts/Round");
    world.resources.RemoveText("theme");
    Core::Theme::Of(world).Reload();
    EXPECT_EQ(Content::TypeScale::DisplayFont(), installed);
}

// The first colour of the particles of a fresh copy of a board effect.
Engine::Color BurstColour(Engine::World& world, const std::string& path) {
    Engine::GameObject* effect = world.Instantiate(path);
    auto* particles = effect ? effect->GetComponentInChildren<Engine::ParticleSystem>(true) : nullptr;
    return particles ? particles->settings.startColor.min : Engine::Color::Clear();
}

// Each effect row names the palette colour its particles burst in: the game's theme gives
// every one, and a reskin that names one recolours that effect and no other.
TEST(ThemeReskin, TheBoardEffectsBurstInTheirPaletteColours) {
    using Game::Common::EffectRow;
    struct Burst {
        std::string colour;
        Engine::Color plain, tiny, palette;
    };
    std::vector<Burst> bursts;
    for (const EffectRow& row : Game::Common::kEffectRows) {
        if (*row.colour) bursts.push_back({row.colour, {}, {}, {}});
    }
    ASSERT_FALSE(bursts.empty());
    for (const bool tiny : {false, true}) {
        Engine::World world;
        Engine::World::Scope scope(world);
        if (tiny) world.resources.AddRoot(std::string(M3_TEST_DATA) + "/themes/Tiny");
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
        std::size_t i = 0;
        for (const EffectRow& row : Game::Common::kEffectRows) {
            if (!*row.colour) continue;
            Burst& burst = bursts[i++];
            (tiny ? burst.tiny : burst.plain) = BurstColour(world, Game::Common::EffectTemplatePath(row));
            if (!tiny) burst.palette = Core::Theme::Of(world).Colour(burst.colour);
        }
        EXPECT_TRUE(world.resources.Problems().empty()) << world.resources.Problems().front();
    }
    const Engine::Color cyan = Engine::Color::Hex(0x00FFFF);
    for (const Burst& burst : bursts) {
        SCOPED_TRACE(burst.colour);
        EXPECT_EQ(burst.plain, burst.palette);
        const bool reskinned = burst.colour == "honeyBurst" || burst.colour == "redBurst";
        EXPECT_EQ(burst.tiny, reskinned ? cyan : burst.plain);
    }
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
    {"the HUD's moves badge", [](Engine::World& w) { return Content::ShapePicture(w, "Game/Hud", "LimitBadge"); }},
    {"an empty cell's hollow", [](Engine::World& w) { return Content::ShapePicture(w, "Game", "EmptySlot"); }},
};

int OrangePixels(const DrawnPicture& picture, const std::optional<std::string>& reskin, std::uint32_t rgb = 0xFF8000) {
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
    return CountColour(texture->Surface(), rgb);
}

TEST(ThemeReskin, ATinyThemeRecoloursTheScreensDrawingsMadeForASize) {
    for (const DrawnPicture& picture : kDrawnPictures) {
        EXPECT_EQ(OrangePixels(picture, std::nullopt), 0) << picture.what;
        EXPECT_GT(OrangePixels(picture, std::string(M3_TEST_DATA) + "/themes/Tiny"), 100) << picture.what;
    }
}

// The map's pictures are put together from files: the tiny theme's one road file redraws the
// road, flat cyan along the route through the levels, in every stretch of the map and both
// its ends, over the game's own ground and sweets.
TEST(ThemeReskin, ATinyThemesRoadFileRedrawsTheMapsRoad) {
    const DrawnPicture pictures[] = {
        {"the first stretch", [](Engine::World& w) { return Content::MapArt::SegmentPicture(w, 0, 100); }},
        {"a stretch of frosting peaks", [](Engine::World& w) { return Content::MapArt::SegmentPicture(w, 6, 100); }},
        {"the start below level 1", [](Engine::World& w) { return Content::MapArt::BottomCapPicture(w); }},
        {"the end above the last level", [](Engine::World& w) { return Content::MapArt::TopCapPicture(w, 100); }},
    };
    for (const DrawnPicture& picture : pictures) {
        EXPECT_EQ(OrangePixels(picture, std::nullopt, 0x00FFFF), 0) << picture.what;
        EXPECT_GT(OrangePixels(picture, std::string(M3_TEST_DATA) + "/themes/Tiny", 0x00FFFF), 1000) << picture.what;
    }
}

} // namespace
} // namespace Tavrel::Tests
