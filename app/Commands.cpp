/*
 * Carries out the screenshot, validate and sim commands and loads the game's first scene. A
 * screenshot of play goes to RunPlayShot; any other builds a world, fills it with a scene, a popup
 * or a level's board, steps it to the wanted moment and saves the picture. Validation needs only
 * the resource folders and no world, and sim hands its words to the simulation.
 */
#include "app/Commands.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iostream>

#include <unistd.h>

#include "app/Bootstrap.h"
#include "app/PlayShot.h"
#include "app/PopupShot.h"
#include "app/ExitCodes.h"
#include "app/Sim.h"
#include "content/BoardPreview.h"
#include "content/Content.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Screenshot.h"
#include "game/common/LevelValidator.h"

namespace Tavrel::App {

namespace fs = std::filesystem;

void StartFirstScene(Engine::World& world) { world.LoadScene(Content::kFirstScene); }

int RunScreenshot(const CommandLine& cl) {
    if (cl.play) return RunPlayShot(cl);
    BootstrapOptions options;
    // With a manual clock and a fixed seed, the picture does not hang on how fast the machine
    // runs; a seed of 0 would be replaced by one taken from the steady clock.
    options.clock = Engine::Clock::Mode::Manual;
    options.seed = 1;
    // A screenshot never touches the player's real profile.
    const fs::path scratch = fs::temp_directory_path() / ("match3-screenshot-" + std::to_string(::getpid()));
    options.profileDir = cl.profileDir ? *cl.profileDir : scratch.string();
    std::string error;
    auto world = MakeGameWorld(options, error);
    if (!world) return Fail("screenshot", ExitCode::Invalid, error);
    // A scene named by the user comes first, then the one the popup belongs to, then the game's
    // first scene.
    const std::string scene = !cl.scene.empty() ? cl.scene : !cl.popup.empty() ? PopupSceneFor(cl.popup) : Content::kFirstScene;
    if (!world->HasScene(scene)) return Fail("screenshot", ExitCode::Usage, "there is no scene '" + scene + "'");
    if (!cl.popup.empty() && !world->resources.HasTemplate(PopupTemplatePath(cl.popup)))
        return Fail("screenshot", ExitCode::Usage, "there is no popup '" + PopupTemplatePath(cl.popup) + "'");
    world->platform.screenWidth = cl.width;
    world->platform.screenHeight = cl.height;
    if (cl.levelFile) {
        const auto text = ReadInputFile(*cl.levelFile, error);
        if (!text) return Fail("screenshot", ExitCode::Usage, "cannot read the level file " + error);
        if (std::string problem = CheckLevelText(*cl.levelFile, *text); !problem.empty())
            return Fail("screenshot", ExitCode::Invalid, problem);
        if (!Content::BuildBoardPreview(*world, *text, error))
            return Fail("screenshot", ExitCode::Invalid, *cl.levelFile + ": " + error);
    } else {
        world->LoadScene(scene);
        if (!cl.popup.empty() && !OpenScreenshotPopup(*world, scene, cl, error))
            return Fail("screenshot", ExitCode::Usage, error);
    }
    // Step at the game's frame rate so that animations look as they would on screen; a
    // popup's time counts from its opening.
    const double frame = world->clock.TargetFrameTime();
    const double end = world->clock.time + cl.seconds;
    // The last step is cut short to end on the wanted time: with a frame of 0.4 s, one second is
    // stepped as 0.4, 0.4 and 0.2. The small margin stops rounding from adding a sliver of a step
    // at the end. With --time 0 no step is made.
    while (world->clock.time + 1e-9 < end) {
        world->Step(static_cast<float>(std::min(frame, end - world->clock.time)));
    }
    if (!Engine::SaveScreenshot(*world, cl.outputPng, cl.width, cl.height, &error)) {
        world.reset();
        std::error_code ec;
        if (!cl.profileDir) fs::remove_all(scratch, ec);
        return Fail("screenshot", ExitCode::Invalid, "cannot write the picture: " + error);
    }
    // The world owns the preference store opened on the scratch folder, so it goes before the
    // folder does. Removal reports into `ec` instead of throwing, so a failed clean-up does not
    // turn a finished picture into an error. A folder given with --profile is kept.
    world.reset();
    std::error_code ec;
    if (!cl.profileDir) fs::remove_all(scratch, ec);
    std::printf("wrote %s (%dx%d, %.2f s)\n", cl.outputPng.c_str(), cl.width, cl.height, cl.seconds);
    return ToInt(ExitCode::Ok);
}

int RunValidate(const CommandLine& cl) {
    Engine::Resources resources;
    AddResourceRoots(resources);
    std::optional<fs::path> configuration;
    if (cl.configFile) {
        configuration = *cl.configFile;
    } else {
        configuration = resources.Find("game_configuration", {".json"});
        if (!configuration)
            return Fail("validate", ExitCode::Invalid, "cannot find game_configuration.json in the assets");
    }
    std::vector<fs::path> inputs(cl.paths.begin(), cl.paths.end());
    // With only a configuration to check, the shipped levels are not looked at.
    if (cl.configFile && inputs.empty()) {
        std::error_code ec;
        if (!fs::exists(*configuration, ec)) {
            std::cout << configuration->string() << ": no such file or folder\n";
            return ToInt(ExitCode::Usage);
        }
        std::string error;
        const auto text = ReadInputFile(configuration->string(), error);
        if (!text) {
            std::cout << error << "\n";
            return ToInt(ExitCode::Usage);
        }
        const std::string problem = CheckConfigurationText(configuration->string(), *text);
        std::cout << (problem.empty() ? "OK " + configuration->string() : problem) << "\n";
        return ToInt(problem.empty() ? ExitCode::Ok : ExitCode::Invalid);
    }
    // Unreadable input shares the exit code for bad arguments, as the missing configuration above
    // does, which sets it apart from a file that was read and found wrong.
    switch (Game::Common::ValidateFiles(inputs, *configuration, std::cout)) {
    case Game::Common::ValidateResult::Ok: return ToInt(ExitCode::Ok);
    case Game::Common::ValidateResult::Invalid: return ToInt(ExitCode::Invalid);
    case Game::Common::ValidateResult::Unreadable: return ToInt(ExitCode::Usage);
    }
    return ToInt(ExitCode::Invalid);
}

int RunSim(const CommandLine& cl) { return RunSimulation(cl.simArgs, std::cout, std::cerr); }

} // namespace Tavrel::App
