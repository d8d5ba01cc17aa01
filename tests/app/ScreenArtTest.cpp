#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/PopupShot.h"
#include "content/MapArt.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

// The title screen, the map (every stretch of the path and both ends) and the popups and
// platform screens opened over them, with the game's own assets: every picture file they
// load exists and draws, and every colour they ask the theme for is in it. A misspelt name
// would only show as magenta on screen.
TEST(ScreenArtTest, TheHomeMapWheelAndPlatformScreensFindEveryPictureFileAndThemeColourTheyName) {
    const fs::path profile = fs::temp_directory_path() / ("match3-screen-art-" + std::to_string(::getpid()));
    const std::pair<const char*, std::vector<const char*>> scenes[] = {
        {"HomeScene", {"SettingsPopup", "AchievementsScreen", "LeaderboardScreen"}},
        {"LevelScene", {"SpinWheel", "RewardedPopup", "AdCard", "RewardedAdCard", "PurchaseSheet"}}};
    for (const auto& [scene, popups] : scenes) {
        SCOPED_TRACE(scene);
        fs::remove_all(profile);
        Tavrel::App::BootstrapOptions options;
        options.clock = Tavrel::Engine::Clock::Mode::Manual;
        options.seed = 1;
        options.profileDir = profile.string();
        std::string error;
        auto world = Tavrel::App::MakeGameWorld(options, error);
        ASSERT_TRUE(world) << error;
        Tavrel::Engine::World::Scope scope(*world);
        world->LoadScene(scene);
        for (const char* popup : popups) {
            Tavrel::App::CommandLine cl;
            cl.popup = popup;
            ASSERT_TRUE(Tavrel::App::OpenScreenshotPopup(*world, scene, cl, error)) << popup << ": " << error;
            for (int i = 0; i < 20; ++i) world->Step(static_cast<float>(world->clock.TargetFrameTime()));
        }
        // The map draws its stretches as they scroll into view: ask for all of them, in every mood.
        const int levels = 100;
        for (int k = 0; k < Tavrel::Content::MapArt::SegmentCount(levels); ++k)
            Tavrel::Content::MapArt::SegmentPicture(*world, k, levels);
        Tavrel::Content::MapArt::BottomCapPicture(*world);
        Tavrel::Content::MapArt::TopCapPicture(*world, levels);
        for (const std::string& problem : world->resources.Problems()) ADD_FAILURE() << problem;
    }
    fs::remove_all(profile);
}

} // namespace
