/*
 * Checks the theme that a world builds from the theme.json files under its resource roots. Each
 * test writes files into temporary "game" and "reskin" directories, adds the ones it needs as
 * roots in search order, and only then reads colours, fonts and sizes through Theme(). A source
 * that changes after that first read is followed by Reload() before the next one. Faults are
 * looked up as text in the theme's list of problems.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Theme.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace Tavrel::Tests {
namespace {

using Engine::Color;

class ThemeTest : public ::testing::Test {
protected:
    // The process id keeps test runs that go on at the same time out of each other's directories.
    ThemeTest() : scope(world) {
        base = std::filesystem::temp_directory_path() / ("m3_theme_" + std::to_string(::getpid()));
        std::filesystem::create_directories(base / "game");
        std::filesystem::create_directories(base / "reskin");
    }
    ~ThemeTest() override {
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing; an exception leaving a
        // destructor would end the whole test program.
        std::filesystem::remove_all(base, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read. Writing again replaces the old file.
    void Write(const char* root, const std::string& text) { std::ofstream(base / root / "theme.json") << text; }
    Core::Theme& Theme() { return Core::Theme::Of(world); }
    // Matches any part of a message, so a test can give just the file and entry it cares about.
    bool Reported(const std::string& part) {
        for (const auto& p : Theme().Problems())
            if (p.find(part) != std::string::npos) return true;
        return false;
    }

    // Must stay declared before scope, which is built from it and has to be destroyed first.
    Engine::World world;
    Engine::World::Scope scope;
    std::filesystem::path base;
};

// The reskin's file is searched first and names only what it changes.
TEST_F(ThemeTest, AThemeSearchedFirstOverlaysTheGamesOwn) {
    Write("game", R"({"palette": {"frame": "#ff9ad5", "edge": "#6e1f78", "shade": "#00000080"},
                      "fonts": {"regular": "/fonts/a.ttf", "bold": "/fonts/b.ttf"}, "textSizes": {"title": 72}})");
    Write("reskin", R"({"palette": {"frame": "#00FF00"}, "fonts": {"bold": "Fonts/Round"}})");
    world.resources.AddRoot(base / "reskin");
    world.resources.AddRoot(base / "game");
    EXPECT_EQ(Theme().Colour("frame"), Color::Hex(0x00FF00));
    // Hex gives lower case, although the file wrote "#00FF00".
    EXPECT_EQ(Theme().Hex("frame"), "#00ff00");
    EXPECT_EQ(Theme().Colour("edge"), Color::Hex(0x6E1F78));
    // Eight digits carry alpha in the last pair: 0x80 is 128, so alpha is 128 / 255, about 0.5.
    EXPECT_EQ(Theme().Colour("shade"), Color::Hex(0x000000, 128.0f / 255.0f));
    EXPECT_EQ(Theme().Font("bold"), "Fonts/Round");
    EXPECT_EQ(Theme().Font("regular"), "/fonts/a.ttf");
    EXPECT_EQ(world.resources.DefaultFont(true), "Fonts/Round");
    EXPECT_FLOAT_EQ(Theme().TextSize("title"), 72.0f);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Theme().Problems().empty()) << Theme().Problems().front();

    world.resources.SetText("theme", R"({"palette": {"edge": "#000001"}})");
    Theme().Reload();
    EXPECT_EQ(Theme().Colour("edge"), Color::Hex(0x000001)) << "a theme set in memory lies over the files";
    EXPECT_EQ(Theme().Colour("frame"), Color::Hex(0x00FF00));
}

// Faults in a theme name the file and the entry, draw in magenta, and lose the rest.
TEST_F(ThemeTest, FaultsNameTheFileAndTheEntryAndKeepTheRest) {
    Write("game", R"({"palette": {"frame": "#ff9ad5", "edge": "#6e1f78"}})");
    Write("reskin", R"({"palette": {"frame": "#12345", "edge": "red"}, "textSizes": {"title": -3}})");
    world.resources.AddRoot(base / "reskin");
    world.resources.AddRoot(base / "game");
    const std::string reskin = (base / "reskin" / "theme.json").string();
    EXPECT_EQ(Theme().Colour("frame"), Color::Hex(0xFF9AD5)) << "a bad value keeps the game's own";
    EXPECT_TRUE(Reported(reskin + ": palette.frame: expected a colour"));
    EXPECT_TRUE(Reported(reskin + ": palette.edge"));
    EXPECT_TRUE(Reported(reskin + ": textSizes.title: expected a size above 0"));
    EXPECT_EQ(Theme().Colour("nowhere"), Core::Theme::kMissing);
    // The lookup of "nowhere" just above is what puts this problem on the list, so the order of
    // the two checks matters.
    EXPECT_TRUE(Reported("palette has no colour \"nowhere\""));
    EXPECT_FLOAT_EQ(Theme().TextSize("nothing"), 48.0f);

    // The text breaks off after a complete "frame" entry; that entry must not be taken either.
    Write("reskin", R"({"palette": {"frame": "#00ff00",)");
    Theme().Reload();
    EXPECT_EQ(Theme().Colour("frame"), Color::Hex(0xFF9AD5)) << "a broken file is skipped whole";
    EXPECT_TRUE(Reported(reskin + ": not valid JSON"));
    for (const auto& p : Theme().Problems()) {
        const auto& all = world.resources.Problems();
        EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << "one list of what the assets lack: " << p;
    }
}

TEST_F(ThemeTest, NoThemeFileAtAllIsReportedAndEverythingIsMagenta) {
    EXPECT_EQ(Theme().Colour("frame"), Core::Theme::kMissing);
    EXPECT_TRUE(Reported("theme.json: no theme file in the assets"));
}

} // namespace
} // namespace Tavrel::Tests
