/*
 * Feeds shape descriptions to a World's resources, draws them by name, and checks the resulting
 * texture together with the list of problems the resources collect. Malformed input goes in as
 * text through SetText, while the overlay test writes real files, because it depends on the order
 * of the resource roots. A failed draw is expected to return a placeholder texture rather than
 * null, with its reason in the problem list. That list grows over the life of a World, so checks
 * for an empty list must come before the first draw that fails.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ShapeFile.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Tests {
namespace {

// Both fragments must occur in the same message, in either order, so a file named in one problem
// and a reason given in another don't count as a match. An empty list gives false.
bool Names(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
    for (const std::string& problem : problems) {
        if (problem.find(a) != std::string::npos && problem.find(b) != std::string::npos) return true;
    }
    return false;
}

// A wrong entry is reported with the file and the entry, draws as the placeholder, and
// leaves the file's good entries drawing.
TEST(ShapeFile, AWrongEntryIsNamedWithItsFileAndDrawsThePlaceholder) {
    struct Case {
        const char* entry;
        const char* json;
        const char* says;  // part of the problem
    };
    // The entry names become keys of one JSON object, so they must differ from each other and from
    // "Good" and "Absent", which the test uses separately.
    const Case cases[] = {
        {"NoSize", R"({"shape": "circle", "colours": "hudStar"})", "needs a \"size\""},
        {"Huge", R"({"shape": "circle", "size": 100000})", "whole number of pixels from 1 to 4096"},
        {"Fraction", R"({"shape": "roundedRect", "width": 10.5, "height": 10})", "\"width\" is a whole number"},
        {"Typo", R"({"shape": "roundedRect", "width": 10, "height": 10, "radus": 3})", "has no \"radus\""},
        {"Hexagon", R"({"shape": "hexagon", "size": 10})", "\"shape\" is roundedRect, circle"},
        {"Glossy", R"({"shape": "circle", "size": 10, "gloss": 2})", "\"gloss\" is a number from 0 to 1"},
        {"BadColour", R"({"shape": "circle", "size": 10, "top": {"colour": "hudStarTop", "alpha": 7}})", "\"top\" is a palette name"},
        {"HalfGlow", R"({"shape": "radialGradient", "size": 10, "centre": "hudStarTop"})", "needs a \"centre\" and an \"edge\""},
        {"NotAnObject", R"(12)", "expected an object"},
    };
    // Leaves the outer object and "shapes" open. Each case then adds itself with a leading comma,
    // which is why "Good" has to come first, and the final "}}" closes both.
    std::string file = R"({"shapes": {"Good": {"shape": "star", "size": 40, "colours": "hudStar", "outline": 2})";
    for (const Case& c : cases) file += std::string(", \"") + c.entry + "\": " + c.json;
    file += "}}";

    Engine::World world;
    Engine::World::Scope scope(world);
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    // The key has no extension, yet problems are expected to name "Test/Shapes.json".
    world.resources.SetText("Test/Shapes", file);
    const Content::ShapeFile shapes(world, "Test");
    auto good = shapes.Draw("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_FALSE(good->IsPlaceholder());
    EXPECT_EQ(good->Width(), 40);
    // Checked before the loop, this also shows that bad entries stay unreported until they are
    // drawn.
    EXPECT_TRUE(world.resources.Problems().empty()) << world.resources.Problems().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto picture = shapes.Draw(c.entry);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->IsPlaceholder());
        // Problems of earlier cases are still in the list, so the entry is part of the search, as
        // in "Test/Shapes.json: shapes.NoSize: ".
        EXPECT_TRUE(Names(world.resources.Problems(), std::string("Test/Shapes.json: shapes.") + c.entry + ": ", c.says))
            << world.resources.Problems().back();
    }
    EXPECT_TRUE(shapes.Draw("Absent")->IsPlaceholder());
    EXPECT_TRUE(Names(world.resources.Problems(), "Test/Shapes.json", "no shape \"Absent\""));
}

// A file that is not a shapes file is named and draws nothing; the game goes on.
TEST(ShapeFile, AFileThatIsNotAShapesFileIsNamed) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The first two texts fail as JSON, one cut short and one with a repeated key; the last two
    // parse but lack a "shapes" object at the top.
    const Case cases[] = {
        {"{\"shapes\": {\"Panel\": ", "line 1"},
        {"{\"shapes\": {}, \"shapes\": {}}", "more than once"},
        {"[1, 2]", "an object \"shapes\""},
        {"{\"shape\": {}}", "an object \"shapes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new World for each text keeps problems apart; the last two expect the same words, so a
        // shared list would hide a missing report.
        Engine::World world;
        Engine::World::Scope scope(world);
        world.resources.SetText("Test/Shapes", c.text);
        EXPECT_TRUE(Content::ShapePicture(world, "Test", "Panel")->IsPlaceholder());
        EXPECT_TRUE(Names(world.resources.Problems(), "Test/Shapes.json", c.says)) << world.resources.Problems().front();
    }
}

// A reskin's shapes file changes only the shapes it names, and a picture file of a shape's
// path replaces the shape.
TEST(ShapeFile, AReskinOverlaysEntriesAndAPictureFileWins) {
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    const auto base = std::filesystem::temp_directory_path() / ("m3-shapes-" + std::to_string(::getpid()));
    const auto game = base / "game", reskin = base / "reskin";
    std::filesystem::create_directories(game / "Test");
    std::filesystem::create_directories(reskin / "Test");
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // World reads it.
    std::ofstream(game / "Test" / "Shapes.json") << R"({"shapes": {
        "Badge": {"shape": "circle", "size": 30}, "Panel": {"shape": "roundedRect", "width": 50, "height": 20},
        "Sky": {"shape": "linearGradient", "width": 8, "height": 16, "colours": "demoSky"}}})";
    std::ofstream(reskin / "Test" / "Shapes.json") << R"({"shapes": {"Panel": {"shape": "roundedRect", "width": 70, "height": 24}}})";
    std::ofstream(reskin / "Test" / "Badge.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12"><rect width="12" height="12" fill="#f00"/></svg>)";
    {
        Engine::World world;
        Engine::World::Scope scope(world);
        // The root added first takes precedence: Panel comes out 70 wide from the reskin, not 50
        // from the game.
        world.resources.AddRoot(reskin);
        world.resources.AddRoot(game);
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        auto badge = Content::ShapePicture(world, "Test", "Badge");
        auto panel = Content::ShapePicture(world, "Test", "Panel");
        auto sky = Content::ShapePicture(world, "Test", "Sky");
        EXPECT_EQ(badge->Width(), 12) << "the reskin's picture file";
        EXPECT_EQ(panel->Width(), 70) << "the reskin's entry";
        EXPECT_EQ(sky->Height(), 16) << "the game's entry the reskin leaves alone";
        // Compares the pointers, not the pixels: a second request must return the same texture
        // object.
        EXPECT_EQ(Content::ShapePicture(world, "Test", "Panel"), panel) << "drawn once";
        EXPECT_TRUE(world.resources.Problems().empty()) << world.resources.Problems().front();
    }
    // The checks above are all EXPECT, which carry on after a failure; an ASSERT would return
    // early and leave the directory behind.
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace Tavrel::Tests
