#include "app/PlayShot.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/ExitCodes.h"
#include "app/MoveScript.h"
#include "app/PopupShot.h"
#include "app/SceneRun.h"
#include "core/Popup.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/popups/LevelGoalsPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/scenes/GameScene.h"

namespace Tavrel::App {

namespace {

// A board that has not settled after this much game time never will.
constexpr double kSettleLimitSeconds = 600.0;

} // namespace

// The popups the game scene fills as it opens them go through its own calls.
bool OpenScenePopup(Game::Scenes::GameScene& scene, const std::string& name) {
    using Game::Scenes::GameScene;
    const std::string path = PopupTemplatePath(name);
    Engine::World::Scope scope(scene.GetWorld());
    if (!scene.GetWorld().resources.HasTemplate(path)) return false;
    if (path == Game::Popups::kWinPopupPath) {
        scene.EndGame();
        scene.OpenWinPopup();
    } else if (path == Game::Popups::kLosePopupPath) {
        scene.EndGame();
        scene.OpenLosePopup();
    } else if (path == Game::Popups::kNoMovesOrTimePopupPath) {
        scene.EndGame();
        scene.OpenNoMovesOrTimePopup();
    } else if (path == Game::Popups::kLevelGoalsPopupPath) {
        Engine::Handle<GameScene> self(&scene);
        scene.OpenPopup<Game::Popups::LevelGoalsPopup>(path, [self](Game::Popups::LevelGoalsPopup& popup) {
            if (self && self->level) popup.SetGoals(self->level->goals);
        });
    } else if (path == Game::Popups::kTipPopupPath) {
        // The level's first tip the profile has not seen (a fresh profile: its first tip).
        if (!scene.OpenNextTip()) scene.OpenPopup(path);
    } else if (path == Game::Popups::kInGameSettingsPopupPath) {
        scene.OnPauseButtonPressed();
    } else if (path == Game::Popups::kRegenLevelPopupPath) {
        scene.OpenRegenerateNotice();
    } else if (path == Game::Popups::kSpecialCandiesAwardPopupPath) {
        scene.OpenSpecialCandiesAwardPopup();
    } else {
        scene.OpenPopup(path);
    }
    return true;
}

int RunPlayShot(const CommandLine& cl) {
    std::string error;
    const auto text = ReadInputFile(*cl.levelFile, error);
    if (!text) return Fail("screenshot", ExitCode::Usage, "cannot read the level file " + error);
    if (std::string problem = CheckLevelText(*cl.levelFile, *text); !problem.empty())
        return Fail("screenshot", ExitCode::Invalid, problem);

    // A screenshot never touches the player's real profile.
    ScratchDir scratch;
    SceneRunOptions options;
    if (cl.profileDir) {
        options.profileDir = *cl.profileDir;
    } else {
        options.profileDir = scratch.Make("screenshot");
    }
    options.levelText = *text;
    options.levelName = *cl.levelFile;
    options.seed = cl.seed.value_or(1);
    options.presented = true;  // the moment is drawn, effects and all
    options.screenWidth = cl.width;
    options.screenHeight = cl.height;
    std::unique_ptr<SceneRun> run;
    try {
        run = std::make_unique<SceneRun>(options);
    } catch (const SceneRunError& e) {
        return Fail("screenshot", ExitCode::Invalid, e.what());
    }
    const int width = run->Board().level.width;
    const int height = run->Board().level.height;
    for (const ScriptedMove& m : cl.moves) {
        if (std::string problem = CheckScriptedMoveCells(m, width, height); !problem.empty())
            return Fail("screenshot", ExitCode::Usage, problem);
    }

    for (std::size_t i = 0; i < cl.moves.size(); ++i) {
        const ScriptedMove& m = cl.moves[i];
        if (!run->RunUntilSettled(kSettleLimitSeconds))
            return Fail("screenshot", ExitCode::Invalid,
                        "the board did not settle within 600 simulated seconds before " + m.text);
        if (run->Ended()) {
            std::fprintf(stderr, "match3 screenshot: %s not played: the level had ended\n", m.text.c_str());
            continue;
        }
        const bool last = i + 1 == cl.moves.size();
        if (!m.booster) {
            run->Drag(m.x1, m.y1, m.x2, m.y2);
        } else if (last) {
            // The last booster is caught in the act: its result is not waited for.
            (void)TouchWithBooster(*run, m);
        } else {
            (void)PlayScriptedBooster(*run, m, kSettleLimitSeconds);
        }
    }
    if (!cl.popup.empty()) {
        // Over a board at rest, opened the way the scene opens it, so it shows this game.
        if (!run->RunUntilSettled(kSettleLimitSeconds))
            return Fail("screenshot", ExitCode::Invalid, "the board did not settle within 600 simulated seconds");
        if (!OpenScenePopup(run->Scene(), cl.popup))
            return Fail("screenshot", ExitCode::Usage, "there is no popup '" + PopupTemplatePath(cl.popup) + "'");
        // Its template loads over a frame or two; the time counts from its opening.
        for (int i = 0; i < 30 && !run->Scene().TopPopup(); ++i) run->Frame();
    }
    run->StepFrames(cl.seconds);
    {
        Engine::World::Scope scope(run->World());
        if (!Engine::SaveScreenshot(run->World(), cl.outputPng, cl.width, cl.height, &error))
            return Fail("screenshot", ExitCode::Invalid, "cannot write the picture: " + error);
    }
    std::printf("wrote %s (%dx%d, %.2f s after the %s)\n", cl.outputPng.c_str(), cl.width, cl.height, cl.seconds,
                !cl.popup.empty() ? "popup opened" : cl.moves.empty() ? "start of play" : "last move");
    return ToInt(ExitCode::Ok);
}

} // namespace Tavrel::App
