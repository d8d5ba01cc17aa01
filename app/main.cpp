// The game's one executable: with no command it plays the game in a window; the commands
// serve tests and level makers (see `match3 --help`).
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/ExitCodes.h"
#include "app/Replay.h"
#include "app/SdlApp.h"
#include "engine/PreferenceStore.h"
#include "app/ToolCommands.h"

// Built as the library a phone's SDL activity loads, main() becomes the SDL_main it calls.
#if defined(M3_MOBILE_ENTRY)
#define SDL_MAIN_NEEDED
#endif
#include <SDL_main.h>

using namespace Tavrel;

int main(int argc, char** argv) {
    const App::CommandLine cl = App::ParseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        return App::Fail({}, App::ExitCode::Usage, cl.error + "\nRun 'match3 --help' for the options.");
    }
    try {
        switch (cl.command) {
        case App::CommandLine::Command::Help: std::cout << App::UsageText(cl.helpTopic); return App::ToInt(App::ExitCode::Ok);
        case App::CommandLine::Command::Screenshot: return App::RunScreenshot(cl);
        case App::CommandLine::Command::Validate: return App::RunValidate(cl);
        case App::CommandLine::Command::Sim: return App::RunSim(cl);
        case App::CommandLine::Command::Playtest:
        case App::CommandLine::Command::Replay:
        case App::CommandLine::Command::Level: return App::RunToolCommand(cl);
        case App::CommandLine::Command::Play: break;
        }
        if (std::string why = App::WhyNoDisplay(); !why.empty()) {
            return App::Fail({}, App::ExitCode::Invalid,
                             "cannot open a window: " + why + ". To run headless, try: match3 screenshot out.png");
        }
        App::WindowOptions window;
        window.width = cl.windowWidth;
        window.height = cl.windowHeight;
        window.software = cl.softwareRenderer;
        window.frameLog = cl.frameLog;
        std::unique_ptr<Engine::World> world;
        // The window is up before the world is made: its first frame shows while the game
        // loads, in parts, each a frame of its own.
        App::BootstrapOptions options;
        options.profileDir = cl.profileDir;
        std::string error;
        std::vector<App::LoadStep> steps;
        for (App::WorldPart& part : App::GameWorldParts(options, world, error)) {
            steps.push_back({part.name, [run = std::move(part.run), &error](int& exitCode) {
                                 if (run()) return true;
                                 exitCode = App::Fail({}, App::ExitCode::Invalid, error);
                                 return false;
                             }});
        }
        steps.push_back({"first scene", [&](int& exitCode) {
                             if (!cl.scene.empty() && !world->HasScene(cl.scene)) {
                                 exitCode = App::Fail({}, App::ExitCode::Usage, "there is no scene '" + cl.scene + "'");
                                 return false;
                             }
                             // Every attempt is kept beside the profile, for `match3 replay`.
                             if (world->HasPreferences())
                                 App::InstallReplayRecorder(*world, App::ReplayFolder(world->Prefs().File().parent_path()));
                             if (cl.scene.empty()) App::StartFirstScene(*world);
                             else world->LoadScene(cl.scene);
                             // The scene is built now, as a frame of its own; its pictures come with
                             // the first frames drawn.
                             world->Step(0.0f);
                             return true;
                         }});
        const int code = App::RunWindowed(window, steps, [&world] { return world.get(); });
        if (world) App::FlushReplays(*world);
        return code;
    } catch (const std::exception& e) {
        return App::Fail({}, App::ExitCode::Invalid, e.what());
    }
}
