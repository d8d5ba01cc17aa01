/*
 * Checks how SVG files with {{...}} placeholders become pictures, from the text filler up to
 * finished buttons. Fill turns a template and a set of name lookups into plain SVG, or returns
 * nothing and an error text. The picture cache puts the file's name before that error, records it
 * among the resources' problems and hands out a placeholder picture. Later tests do the same with
 * pictures made of several parts and with the buttons of a reskin. Asset folders are searched in
 * the order they are added, so a test's own folder goes in before the shipped one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/Content.h"
#include "content/MapArt.h"
#include "content/PictureCache.h"
#include "content/SvgTemplate.h"
#include "content/UiKit.h"
#include "core/AnimatedButton.h"
#include "core/Theme.h"
#include "engine/Canvas.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/World.h"

namespace Tavrel::Tests {
namespace {

using Content::SvgTemplate::Fill;

// Lookups for a picture of the given size. An empty optional or a null pointer means that the name
// is unknown, which Fill reports as an error. The size is captured by value, so the lookups stay
// usable after this function returns.
Content::SvgTemplate::Names Sized(double w, double h) {
    Content::SvgTemplate::Names names;
    names.number = [w, h](std::string_view n) -> std::optional<double> {
        if (n == "w") return w;
        if (n == "h") return h;
        return std::nullopt;
    };
    names.colour = [](std::string_view n) -> std::optional<std::string> {
        if (n == "top") return "#00ff00";
        if (n == "theme.frameTop") return "#ff9ad5";
        return std::nullopt;
    };
    names.opacity = [](std::string_view n) -> std::optional<double> {
        // 217 / 255 is 0.850980 to six decimals. Plain "top" has a colour but no opacity here,
        // which one of the fault cases relies on.
        if (n == "theme.frameTop") return 217.0 / 255.0;
        return std::nullopt;
    };
    names.path = [](std::string_view n) -> const Content::SvgTemplate::PathData* {
        // Static, because the lookup returns a pointer that has to stay valid after the call.
        static const Content::SvgTemplate::PathData route{{{'M', {1, 2.25}}, {'C', {3, 4, 5, 6, 7, -8.04}}, {'Z', {}}}};
        // A quote as a path step would end the attribute it is written into, so Fill must refuse
        // this path.
        static const Content::SvgTemplate::PathData markup{{{'M', {1, 2}}, {'"', {}}}};
        if (n == "route") return &route;
        if (n == "markup") return &markup;
        return nullptr;
    };
    return names;
}

// What a picture file may write in its placeholders, and what the game draws from it.
TEST(SizedPictures, PlaceholdersFillWithNumbersAndColoursOnly) {
    struct Case {
        const char* text;
        const char* filled;
    };
    // All for a 400 by 140 picture. In the third case h*0.07 is 9.8, more than 6, so the result is
    // 140 - 9.8 - 6 = 124.2, and the let itself prints nothing. h*0.42 is 58.8, cut to 48. Numbers
    // get one decimal, so 2.25 becomes 2.2, and comparisons print 1.0 or 0.0. A let may also
    // replace a given name such as w.
    const Case cases[] = {
        {R"(<rect width="{{w - 6}}" height="{{ h }}"/>)", R"(<rect width="394.0" height="140.0"/>)"},
        {"{{2 + 3*4}} {{(2 + 3)*4}} {{-w/8}} {{10 - 4 - 3}}", "14.0 20.0 -50.0 3.0"},
        {"{{let depth = max(6, h*0.07)}}{{h - depth - 6}}", "124.2"},
        {"{{min(h*0.42, 48)}} {{max(1, 2, 3)}} {{w*0.055}}", "48.0 3.0 22.0"},
        {"{{if(h > 40, 1, 0)}}{{if(h <= 40, 1, 0)}}{{w >= 400}}{{w < 400}}", "1.00.01.00.0"},
        {"{{cos(0)}} {{sin(-pi/2)}} {{0.05}} {{0.75}}", "1.0 -1.0 0.1 0.8"},
        {R"(fill="{{top}}" stroke="{{theme.frameTop}}")", R"(fill="#00ff00" stroke="#ff9ad5")"},
        {"{{let w = 10}}{{w}}", "10.0"},
        {R"(fill-opacity="{{theme.frameTop.opacity}}")", R"(fill-opacity="0.850980")"},
        {R"(<path d="{{route}}"/>)", R"(<path d="M1.0 2.2 C3.0 4.0 5.0 6.0 7.0 -8.0 Z"/>)"},
        {"no placeholders at all", "no placeholders at all"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto out = Fill(c.text, Sized(400, 140), &error);
        // Stops the test on a failure, since the next line dereferences the result.
        ASSERT_TRUE(out) << c.text << ": " << error;
        EXPECT_EQ(*out, c.filled) << c.text;
    }
}

// A fault names its line and the placeholder; nothing is drawn from a half-filled file, and
// no placeholder can write markup.
TEST(SizedPictures, AFaultyPlaceholderIsNamedWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"<svg>\n\n<rect width=\"{{dpeth}}\"/>", "line 3: unknown name 'dpeth' in {{dpeth}}"},
        {"{{w +}}", "line 1: a number is missing at the end in {{w +}}"},
        {"{{w", "line 1: a placeholder opened with {{ is never closed"},
        {"{{w/(h - 140)}}", "line 1: division by zero in {{w/(h - 140)}}"},
        {"{{floor(w)}}", "line 1: unknown function 'floor' in {{floor(w)}}"},
        {"{{min(w}}", "line 1: ')' is missing after the arguments of min in {{min(w}}"},
        {"{{\"/><script/>}}", "line 1: unexpected '\"' in {{\"/><script/>}}"},
        {"{{theme.noSuchColour}}", "line 1: the theme has no colour 'noSuchColour' in {{theme.noSuchColour}}"},
        {"{{let 3 = w}}", "line 1: '3' cannot be a name in {{let 3 = w}}"},
        {"{{w h}}", "line 1: unexpected 'h' in {{w h}}"},
        {"{{top.opacity}}", "line 1: 'top' is no colour in {{top.opacity}}"},
        {"{{markup}}", "line 1: the path has a step '\"' in {{markup}}"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Fill(c.text, Sized(400, 140), &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The game's picture cache names the broken file in the resources' problems and shows the
// loud placeholder; the same folder's good file still draws.
TEST(SizedPictures, TheCacheReportsABrokenFileAndShowsThePlaceholder) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("m3-sized-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "UI");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the cache reads it.
    std::ofstream(root / "UI" / "Frame.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<rect width=\"{{w +}}\"/></svg>";
    std::ofstream(root / "UI" / "Chip.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="{{w}}" height="{{h}}"><rect width="{{w}}" height="{{h}}" fill="{{theme.chipFill}}"/></svg>)";
    {
        Engine::World world;
        Engine::World::Scope scope(world);
        world.resources.AddRoot(root);
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        auto& cache = Content::PictureCache::Of(world);
        EXPECT_TRUE(cache.GetFile("UI/Frame", 300, 200)->IsPlaceholder());
        ASSERT_EQ(world.resources.Problems().size(), 1u);
        const std::string& problem = world.resources.Problems().front();
        EXPECT_NE(problem.find("Frame.svg: line 2: a number is missing at the end"), std::string::npos) << problem;
        auto chip = cache.GetFile("UI/Chip", 30, 20);
        EXPECT_FALSE(chip->IsPlaceholder());
        // The rectangle fills the whole 30 by 20 picture, so its middle is the plain theme colour.
        // The placeholder writes only the colour, without the theme's opacity, hence the full
        // alpha.
        EXPECT_EQ(chip->PixelAt(15, 10), Core::Theme::Of(world).Colour("chipFill").WithAlpha(1.0f));
        // Still the one problem from the broken frame; the good file adds none.
        EXPECT_EQ(world.resources.Problems().size(), 1u);
    }
    // After the block, so the world that uses the folder is gone before the folder is.
    std::filesystem::remove_all(root);
}

// A picture put together from parts names a broken part's file and shows the placeholder;
// one whose parts are all good draws them back to front.
TEST(SizedPictures, APictureOfPartsNamesABrokenPartAndShowsThePlaceholder) {
    const auto root = std::filesystem::temp_directory_path() / ("m3-parts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Map");
    std::ofstream(root / "Back.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="{{w}}" height="{{h}}"><rect width="{{w}}" height="{{h}}" fill="{{theme.chipFill}}"/></svg>)";
    std::ofstream(root / "Dot.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<rect x=\"{{x}}\" y=\"0\" width=\"10\" height=\"{{h}}\" fill=\"{{ink}}\"/></svg>";
    std::ofstream(root / "Map" / "Hill.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\">\n\n<ellipse rx=\"{{rx +}}\"/></svg>";
    {
        Engine::World world;
        Engine::World::Scope scope(world);
        world.resources.AddRoot(root);
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        auto& cache = Content::PictureCache::Of(world);
        // Parts are drawn in list order, so the full-size back comes first or it would hide the
        // dots. Both dots use one file, with their own x and their own theme colour under the name
        // ink. Each is 10 wide: x = 5 and x = 25 hit the dots, and x = 15 the back between them.
        const auto dots = [] {
            return std::vector<Content::PicturePart>{{"Back", {}, {}, {}},
                                                     {"Dot", {{"x", 0}}, {{"ink", "frameTop"}}, {}},
                                                     {"Dot", {{"x", 20}}, {{"ink", "frameBottom"}}, {}}};
        };
        auto picture = cache.GetComposed("Dots", 40, 20, dots, "");
        ASSERT_FALSE(picture->IsPlaceholder());
        Core::Theme& theme = Core::Theme::Of(world);
        EXPECT_EQ(picture->PixelAt(5, 10), theme.Colour("frameTop").WithAlpha(1.0f));
        EXPECT_EQ(picture->PixelAt(15, 10), theme.Colour("chipFill").WithAlpha(1.0f));
        EXPECT_EQ(picture->PixelAt(25, 10), theme.Colour("frameBottom").WithAlpha(1.0f));
        EXPECT_TRUE(world.resources.Problems().empty());

        // The map's own picture uses the broken hill from the test's folder, so the whole picture
        // becomes a placeholder, not just that part.
        EXPECT_TRUE(Content::MapArt::SegmentPicture(world, 0, 100)->IsPlaceholder());
        ASSERT_EQ(world.resources.Problems().size(), 1u);
        const std::string& problem = world.resources.Problems().front();
        // The message names the composed picture first, counted from 1 for index 0, and then the
        // file and line at fault.
        EXPECT_NE(problem.find("Map/Segment1: "), std::string::npos) << problem;
        EXPECT_NE(problem.find("Hill.svg: line 3: a number is missing at the end"), std::string::npos) << problem;
    }
    std::filesystem::remove_all(root);
}

// The tiny reskin's one button file replaces the kit's button drawing for every scheme and
// size: red above, the scheme's top colour below, in place of the glossy candy.
TEST(SizedPictures, AReskinsButtonFileRedrawsEveryButtonAtItsSize) {
    struct Button {
        bool gold;
        Engine::Vec2 size;
    };
    // Two heights for the green button and one gold button, so a drawing with a fixed size or a
    // fixed colour would fail.
    const Button buttons[] = {{false, {400.0f, 140.0f}}, {false, {300.0f, 220.0f}}, {true, {380.0f, 150.0f}}};
    // The pass without the reskin shows that the checks really tell the two looks apart.
    for (const bool tiny : {false, true}) {
        Engine::World world;
        Engine::World::Scope scope(world);
        // Added before the shipped assets so that its button file is the one found.
        if (tiny) world.resources.AddRoot(std::string(M3_TEST_DATA) + "/themes/Tiny");
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
        Engine::Canvas* canvas = Engine::UIFactory::CreateCanvas(world, "Canvas");
        auto& theme = Core::Theme::Of(world);
        for (const Button& b : buttons) {
            SCOPED_TRACE(std::string(tiny ? "tiny " : "game ") + (b.gold ? "gold" : "green") + " " + std::to_string(int(b.size.y)));
            Core::AnimatedButton* button = b.gold ? Content::UiKit::CoinButton(canvas->gameObject, "Buy", "250", b.size)
                                                  : Content::UiKit::PrimaryButton(canvas->gameObject, "Play", "Play", b.size);
            auto picture = button->gameObject->GetComponent<Engine::Image>()->texture;
            ASSERT_FALSE(picture->IsPlaceholder());
            const int w = picture->PixelWidth(), h = picture->PixelHeight();
            EXPECT_EQ(w, int(b.size.x));
            const Engine::Color corner = picture->PixelAt(1, 1), upper = picture->PixelAt(w / 2, h / 4),
                                lower = picture->PixelAt(w / 2, h * 3 / 4);
            const Engine::Color schemeTop = theme.Colour(b.gold ? "goldButtonTop" : "greenButtonTop");
            if (tiny) {
                EXPECT_EQ(corner, Engine::Color::Hex(0xFF0000)) << "square corners";
                EXPECT_EQ(upper, Engine::Color::Hex(0xFF0000));
                EXPECT_EQ(lower, schemeTop);
                // Two pixels either side of the middle: rows 68 and 72 at height 140, but 108 and
                // 112 at 220. A border that didn't move with the height would fail here.
                EXPECT_EQ(picture->PixelAt(w / 2, h / 2 - 2), Engine::Color::Hex(0xFF0000)) << "the halves meet at the middle of this size";
                EXPECT_EQ(picture->PixelAt(w / 2, h / 2 + 2), schemeTop);
            } else {
                EXPECT_LT(corner.a, 0.1f) << "the kit's button has round corners";
                EXPECT_NE(lower, schemeTop);
            }
        }
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(world.resources.Problems().empty()) << world.resources.Problems().front();
    }
}

} // namespace
} // namespace Tavrel::Tests
