#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

ProcessResult Match3(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
    const std::string command = env + " " + M3_MATCH3_EXE + " " + args + " 2>&1";
    ProcessResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
    };
    for (const auto& c : cases) {
        ProcessResult run = Match3(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
    }
}

TEST(CommandLineTest, WithoutADisplayPlayingSaysSoInOneLine) {
    ProcessResult run = Match3("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("match3 screenshot"), std::string::npos);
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint32*>(rgba->pixels);
    for (int y = 0; y < rgba->h; y += 7) {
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
    for (int y = rgba->h / 4; y < rgba->h * 3 / 4; y += 5) {
        for (int x = 0; x < rgba->w / 8; x += 3) {  // the strip beside a popup's frame
            const Uint8* p = pixels + y * rgba->pitch + x * 4;
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    return count ? sum / count : -1.0;
}

TEST(CommandLineTest, ScreenshotShowsTheHomeSceneWithTheProfileGivenAndAPopupOverIt) {
    fs::path dir = TempDir("popup");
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
    std::ofstream(dir / "1.json") << R"({"width": 3, "height": 3, "limitType": "Moves", "goals": [{"candyType": 1}]})";
    std::ofstream(dir / "2.json") << "{ not json";
    ProcessResult bad = Match3("validate " + dir.string());
    EXPECT_EQ(bad.exitCode, 1);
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
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    fs::remove_all(dir);
}

} // namespace
