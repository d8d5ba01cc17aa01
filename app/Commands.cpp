#include "app/Commands.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iostream>

#include <unistd.h>

#include "app/Bootstrap.h"
#include "app/PopupShot.h"
#include "app/Sim.h"
#include "content/BoardPreview.h"
#include "content/Content.h"
#include "engine/Screenshot.h"
#include "game/common/LevelValidator.h"

namespace Tavrel::App {

namespace fs = std::filesystem;

void StartFirstScene(Engine::World& world) { world.LoadScene(Content::kFirstScene); }

int RunScreenshot(const CommandLine& cl) {
    BootstrapOptions options;
    options.clock = Engine::Clock::Mode::Manual;
    options.seed = 1;
    // A screenshot never touches the player's real profile.
    const fs::path scratch = fs::temp_directory_path() / ("match3-screenshot-" + std::to_string(::getpid()));
    options.profileDir = cl.profileDir ? *cl.profileDir : scratch.string();
    std::string error;
    auto world = MakeGameWorld(options, error);
    if (!world) {
        std::fprintf(stderr, "match3 screenshot: %s\n", error.c_str());
        return 1;
    }
    const std::string scene = !cl.scene.empty() ? cl.scene : !cl.popup.empty() ? PopupSceneFor(cl.popup) : Content::kFirstScene;
    if (!world->HasScene(scene)) {
        std::fprintf(stderr, "match3 screenshot: there is no scene '%s'\n", scene.c_str());
        return 2;
    }
    if (!cl.popup.empty() && !world->resources.HasTemplate(PopupTemplatePath(cl.popup))) {
        std::fprintf(stderr, "match3 screenshot: there is no popup '%s'\n", PopupTemplatePath(cl.popup).c_str());
        return 2;
    }
    world->platform.screenWidth = cl.width;
    world->platform.screenHeight = cl.height;
    if (cl.levelFile) {
        std::ifstream in(*cl.levelFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "match3 screenshot: cannot read the level file '%s'\n", cl.levelFile->c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (!Content::BuildBoardPreview(*world, text.str(), error)) {
            std::fprintf(stderr, "match3 screenshot: %s: %s\n", cl.levelFile->c_str(), error.c_str());
            return 1;
        }
    } else {
        world->LoadScene(scene);
        if (!cl.popup.empty() && !OpenScreenshotPopup(*world, scene, cl, error)) {
            std::fprintf(stderr, "match3 screenshot: %s\n", error.c_str());
            return 2;
        }
    }
    // Step at the game's frame rate so that animations look as they would on screen; a
    // popup's time counts from its opening.
    const double frame = world->clock.TargetFrameTime();
    const double end = world->clock.time + cl.seconds;
    while (world->clock.time + 1e-9 < end) {
        world->Step(static_cast<float>(std::min(frame, end - world->clock.time)));
    }
    if (!Engine::SaveScreenshot(*world, cl.outputPng, cl.width, cl.height, &error)) {
        std::fprintf(stderr, "match3 screenshot: %s\n", error.c_str());
        world.reset();
        if (!cl.profileDir) fs::remove_all(scratch);
        return 1;
    }
    world.reset();
    std::error_code ec;
    if (!cl.profileDir) fs::remove_all(scratch, ec);
    std::printf("wrote %s (%dx%d, %.2f s)\n", cl.outputPng.c_str(), cl.width, cl.height, cl.seconds);
    return 0;
}

int RunValidate(const CommandLine& cl) {
    Engine::Resources resources;
    AddResourceRoots(resources);
    auto configuration = resources.Find("game_configuration", {".json"});
    if (!configuration) {
        std::fprintf(stderr, "match3 validate: cannot find game_configuration.json in the assets\n");
        return 1;
    }
    std::vector<fs::path> inputs(cl.paths.begin(), cl.paths.end());
    const bool ok = Game::Common::ValidateLevels(inputs, *configuration, std::cout);
    return ok ? 0 : 1;
}

int RunSim(const CommandLine& cl) { return RunSimulation(cl.simArgs, std::cout, std::cerr); }

} // namespace Tavrel::App
