/*
 * Runs the match3 command line as a separate process and checks what a user would see of it: the
 * exit code, the printed text and the files left on disk. The tests pass an argument string to one
 * wrapper, which starts the program and joins its two output streams, and then search that text
 * for expected fragments. Tests that need files get their own folder under the system's temporary
 * directory and remove it as their last step. Two helpers load a written PNG through SDL_image to
 * judge its pixels. Tables of cases cover usage errors and the exit code rule shared by the
 * commands.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/Match3Process.h"

namespace {

namespace fs = std::filesystem;

// Standard output and error together.
struct ProcessResult {
    // Starts at a value that is none of the codes 0, 1 and 2 the tests expect, so an unset result
    // cannot pass for a real one.
    int exitCode = -1;
    std::string output;
};

// The env string is placed with the command for the shell, so a test may give plain variable
// settings or a whole wrapper such as `env -u` or `sh -c`. Giving one replaces the headless
// default entirely. Error text is appended after standard output, so a fragment is found whichever
// stream carried it, but the order of lines between the streams is not kept.
ProcessResult Match3(const std::string& args, const std::string& env = Tavrel::Tests::kHeadless) {
    Tavrel::Tests::Match3Run run = Tavrel::Tests::RunMatch3(args, env);
    return {run.exitCode, run.out + run.err};
}

// The name keeps tests of one process apart and the process id keeps parallel test processes
// apart, as in match3-cli-shot-4711. Process ids are reused, so a folder left under the same name
// is cleared first and the caller starts with an empty one.
fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("match3-cli-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(CommandLineTest, HelpListsTheCommandsAndTheirOptions) {
    ProcessResult run = Match3("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* word : {"screenshot", "validate", "--profile", "--window"}) {
        EXPECT_NE(run.output.find(word), std::string::npos) << word;
    }
    ProcessResult topic = Match3("screenshot --help");
    EXPECT_EQ(topic.exitCode, 0);
    EXPECT_NE(topic.output.find("--time"), std::string::npos);
}

TEST(CommandLineTest, BadArgumentsAreAClearErrorWithExitCodeTwo) {
    struct Case { const char* args; const char* says; };
    // The arguments pass through a shell, which is why a move such as '1,0>1,1' is quoted: a bare
    // > would redirect the output to a file. The second field is a fragment of the message, not
    // the whole of it.
    const Case cases[] = {
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"screenshot", "needs the PNG file"},
        {"screenshot out.png --size big", "--size needs a size"},
        {"screenshot out.png --time -3", "--time needs"},
        {"--profile", "--profile needs a folder"},
        {"validate --strict", "unknown option '--strict'"},
        {"screenshot out.png --popup", "--popup needs a popup name"},
        {"screenshot out.png --popup StartGamePopup --level three", "--level with --popup needs a level number"},
        {"screenshot out.png --popup NoSuchPopup", "there is no popup 'Popups/NoSuchPopup'"},
        {"screenshot out.png --scene NoSuchScene", "there is no scene 'NoSuchScene'"},
        {"screenshot out.png --popup SettingsPopup --spin", "--spin goes with --popup SpinWheel"},
        {"screenshot out.png --move '1,0>1,1'", "need the level to play: --level FILE"},
        {"screenshot out.png --level x.json --move 1,0", "--move '1,0' is not of the form X1,Y1>X2,Y2"},
        {"screenshot out.png --level x.json --booster Hammer@1,1", "--booster 'Hammer@1,1' is not of the form"},
        {"screenshot out.png --level x.json --seed many", "--seed needs a whole number"},
        {"screenshot out.png --popup SettingsPopup --level x.json", "not 'SettingsPopup'"},
        {"screenshot out.png --level x.json --scene HomeScene --move '1,0>1,1'", "not in 'HomeScene'"},
    };
    for (const auto& c : cases) {
        ProcessResult run = Match3(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
    }
}

TEST(CommandLineTest, WithoutADisplayPlayingSaysSoInOneLine) {
    // SDL_VIDEODRIVER is unset along with both display variables, because a dummy driver inherited
    // from the test's own environment would let the window open. Sound stays on the dummy driver
    // so that video is what fails.
    ProcessResult run = Match3("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("match3 screenshot"), std::string::npos);
    // Counts line ends over both streams together, so an extra log line on either one fails the
    // test.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
}

TEST(CommandLineTest, ScreenshotRendersTheDemoSceneToANonBlankPicture) {
    fs::path dir = TempDir("shot");
    fs::path png = dir / "demo.png";
    ProcessResult run = Match3("screenshot " + png.string() + " --size 540x960 --time 1.5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SDL_Surface* image = IMG_Load(png.string().c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    // A PNG may load in several pixel layouts. Converting to four bytes a pixel is what makes
    // reading the pixels as Uint32 below valid.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint32*>(rgba->pixels);
    // Sampling every seventh pixel both ways is enough to count colours: 540x960 gives 78 x 138 =
    // 10764 samples.
    for (int y = 0; y < rgba->h; y += 7) {
        // The pitch is the length of a row in bytes and may include padding, so it is divided by 4
        // to step in whole pixels rather than using the width.
        for (int x = 0; x < rgba->w; x += 7) colours.insert(pixels[y * (rgba->pitch / 4) + x]);
    }
    EXPECT_GT(colours.size(), 50u);  // a real picture, not a cleared screen
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    fs::remove_all(dir);
}

// Mean brightness of a picture's central part, 0 to 255.
double CentreBrightness(const fs::path& png) {
    SDL_Surface* image = IMG_Load(png.string().c_str());
    if (!image) return -1.0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    double sum = 0;
    int count = 0;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    // Takes the middle half of the height and the left eighth of the width. For 270x480 that is
    // rows 120 to 355 and columns 0 to 30, or 48 x 11 = 528 samples.
    for (int y = rgba->h / 4; y < rgba->h * 3 / 4; y += 5) {
        for (int x = 0; x < rgba->w / 8; x += 3) {  // the strip beside a popup's frame
            const Uint8* p = pixels + y * rgba->pitch + x * 4;
            // The first three bytes are red, green and blue, and alpha is left out. Dividing by
            // 3.0 keeps the fraction that integer division would drop.
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    // A picture under 8 pixels wide has an empty strip, and the check avoids dividing by zero.
    return count ? sum / count : -1.0;
}

TEST(CommandLineTest, ScreenshotShowsTheHomeSceneWithTheProfileGivenAndAPopupOverIt) {
    fs::path dir = TempDir("popup");
    // Both runs share one size and one profile, so the popup is the intended difference between
    // the pictures. The profile folder does not exist yet: the first run has to create it. If the
    // home strip averages 180, the strip beside the popup must come out below 90.
    const std::string common = " --size 270x480 --profile " + (dir / "profile").string();
    ProcessResult home = Match3("screenshot " + (dir / "home.png").string() + " --scene HomeScene" + common);
    ASSERT_EQ(home.exitCode, 0) << home.output;
    EXPECT_TRUE(fs::exists(dir / "profile" / "profile.db"));  // the profile given, kept
    ProcessResult settings = Match3("screenshot " + (dir / "settings.png").string() + " --popup SettingsPopup" + common);
    ASSERT_EQ(settings.exitCode, 0) << settings.output;
    // Beside the popup the home scene is darkened.
    EXPECT_LT(CentreBrightness(dir / "settings.png"), CentreBrightness(dir / "home.png") * 0.5);
    fs::remove_all(dir);
}

// The platform's screens open through their providers; MATCH3_ADS takes only its three words.
TEST(CommandLineTest, ScreenshotShowsThePlatformScreens) {
    fs::path dir = TempDir("platform");
    for (const char* screen : {"PurchaseSheet", "AchievementsScreen"}) {
        const fs::path png = dir / (std::string(screen) + ".png");
        ProcessResult run = Match3("screenshot " + png.string() + " --size 270x480 --time 0.5 --popup " + screen);
        ASSERT_EQ(run.exitCode, 0) << screen << ": " << run.output;
        EXPECT_TRUE(fs::exists(png)) << screen;
    }
    // This environment replaces the headless default, so the dummy drivers are repeated beside
    // MATCH3_ADS. A bad value there ends with 1, unlike a bad argument, which ends with 2.
    ProcessResult bad = Match3("screenshot " + (dir / "x.png").string(),
                               "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MATCH3_ADS=sometimes");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("MATCH3_ADS must be always, never or fill, not 'sometimes'"), std::string::npos)
        << bad.output;
    fs::remove_all(dir);
}

TEST(CommandLineTest, ValidateAcceptsTheShippedLevelsAndNamesWhatIsWrongInABrokenOne) {
    ProcessResult good = Match3("validate");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("OK"), std::string::npos);

    fs::path dir = TempDir("validate");
    // Well-formed JSON that fails as a level, while the next file does not even parse. The
    // temporary stream closes at the end of its statement, so the text is on disk before the
    // program starts.
    std::ofstream(dir / "1.json") << R"({"width": 3, "height": 3, "limitType": "Moves", "goals": [{"candyType": 1}]})";
    std::ofstream(dir / "2.json") << "{ not json";
    ProcessResult bad = Match3("validate " + dir.string());
    EXPECT_EQ(bad.exitCode, 1);
    // Both names must appear, so checking has to go on after the first bad file.
    EXPECT_NE(bad.output.find("1.json"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("2.json"), std::string::npos) << bad.output;
    fs::remove_all(dir);
}

TEST(CommandLineTest, ACorruptProfileIsNamedAndLeftAsItWas) {
    fs::path dir = TempDir("profile");
    const std::string garbage = "this is not a profile";
    std::ofstream(dir / "profile.db") << garbage;
    ProcessResult run = Match3("screenshot " + (dir / "out.png").string() + " --profile " + dir.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find((dir / "profile.db").string()), std::string::npos) << run.output;
    std::ifstream in(dir / "profile.db");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
    // The run must stop at the profile, before any picture is written.
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    fs::remove_all(dir);
}

// One rule for every command: 0 success, 1 an input that is not valid (or work that failed),
// 2 a usage error or a path that cannot be read. `--help` says so.
TEST(CommandLineTest, EveryCommandFollowsTheSameExitCodeRule) {
    fs::path dir = TempDir("codes");
    const std::string level = (dir / "level.json").string();
    const std::string oneColour = (dir / "one.json").string();
    const std::string config = (dir / "config.json").string();
    std::ifstream shipped(fs::path(M3_SOURCE_ASSETS) / "Levels" / "1.json");
    // Copies a shipped level to serve as the valid input. The temporary stream closes here, so the
    // child process sees the whole file.
    std::ofstream(level) << shipped.rdbuf();
    // Nine tiles fit the 3x3 board, leaving the single colour, below the minimum of three, as the
    // fault to report. The validate, sim and screenshot commands must each refuse it by path and
    // field.
    std::ofstream(oneColour) << R"({"width": 3, "height": 3, "tiles": [null, null, null, null, null, null, null, null, null],
        "availableColors": ["Red"], "availableBoosters": {"Bomb": true, "Lollipop": true, "Switch": true, "ColorBomb": true}})";
    std::ofstream(config) << R"({"maxLives": 5, "extraMovesCost": -1})";
    // This path is not created, so the commands given it must end with 2, not 1.
    const std::string missing = (dir / "missing.json").string();
    const std::string brokenReplay = (dir / "replay.json").string();
    // Cut off in the middle of its list. Replaying it gives 1, yet adding the unknown option
    // --fast gives 2, so a usage error takes precedence over the file's content.
    std::ofstream(brokenReplay) << R"({"format": 1, "frames": [)";
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {"help", 0, "Exit codes (every command)"},
        {"help validate", 0, "Exit codes (every command)"},
        {"validate " + level, 0, "OK " + level},
        {"validate --config " + config, 1, config + ": extraMovesCost: a price cannot be below 0"},
        {"validate " + oneColour, 1, oneColour + ": availableColors: a level needs at least 3 different candy colours"},
        {"sim --level " + oneColour, 1, oneColour + ": availableColors"},
        {"replay " + brokenReplay, 1, brokenReplay + ": not a replay"},
        {"screenshot " + (dir / "a.png").string() + " --level " + oneColour, 1, oneColour + ": availableColors"},
        {"help nosuch", 2, "there is no command 'nosuch'"},
        {"validate /nonexistent", 2, "/nonexistent: no such file or folder"},
        {"validate --config " + missing, 2, missing + ": no such file"},
        {"sim --level " + missing, 2, missing + ": no such file"},
        {"replay " + missing, 2, missing + ": no such file"},
        {"replay " + brokenReplay + " --fast", 2, "unknown option '--fast'"},
        {"screenshot " + (dir / "a.png").string() + " --level " + missing, 2, missing + ": no such file"},
        {"screenshot a.png --level " + level + " --level " + level, 2, "--level is given more than once"},
        {"sim --level " + level + " --level " + level, 2, "--level is given more than once"},
        {"validate --config " + config + " --config " + config, 2, "--config is given more than once"},
        {"screenshot a.png --scene NoSuchScene", 2, "there is no scene 'NoSuchScene'"},
    };
    for (const auto& c : cases) {
        ProcessResult run = Match3(c.args);
        EXPECT_EQ(run.exitCode, c.code) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
    }
    fs::remove_all(dir);
}

// The disk is made "full" with a file-size limit, which the kernel reports as a failed write.
TEST(CommandLineTest, AScreenshotThatCannotBeWrittenIsAnErrorAndKeepsTheOldPicture) {
    fs::path dir = TempDir("fullshot");
    const fs::path png = dir / "shot.png";
    ASSERT_EQ(Match3("screenshot " + png.string() + " --size 540x960").exitCode, 0);
    std::ifstream before(png, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    // The limited run below allows 100 blocks of 512 bytes, 51200 in all. An old picture above
    // 60000 bytes shows that one of this size does not fit, so the write there has to fail.
    ASSERT_GT(old.size(), 60'000u);
    // 50 KB: room for the scratch profile, not for the picture.
    ProcessResult run = Match3("screenshot " + png.string() + " --size 540x960 --time 2",
                               "sh -c 'trap \"\" XFSZ; ulimit -f 100; exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"$0\" \"$@\"'");
    // Passing a file-size limit raises XFSZ, which by default kills the process. The empty trap
    // ignores it, and both that and the limit survive exec, so the write returns an error that the
    // program can report with an ordinary exit code. In the wrapper, "$0" is the program and "$@"
    // its arguments.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write the picture: " + png.string() + ": File too large"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("wrote"), std::string::npos);
    std::ifstream after(png, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), old);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
    fs::remove_all(dir);
}

} // namespace
