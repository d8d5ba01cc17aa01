#include "app/PopupShot.h"

#include <array>
#include <string_view>

#include "core/BaseScene.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/scenes/GameScene.h"

namespace Tavrel::App {

namespace {

constexpr std::string_view kPrefix = "Popups/";

std::string_view ShortName(std::string_view path) {
    return path.substr(0, kPrefix.size()) == kPrefix ? path.substr(kPrefix.size()) : path;
}

// The game scene opens its goals popup itself and closes it again by then.
constexpr double kGameSceneSettleSeconds = 3.6;
constexpr double kSettleSeconds = 0.1;

} // namespace

std::string PopupTemplatePath(const std::string& name) {
    return std::string(kPrefix) + std::string(ShortName(name));
}

std::string PopupSceneFor(const std::string& name) {
    using Game::Scenes::GameScene;
    const std::string_view shortName = ShortName(name);
    if (shortName == "SettingsPopup" || shortName == "AlertPopup") return "HomeScene";
    const std::array<std::string_view, 9> inGame = {
        GameScene::kLevelGoalsPopup, GameScene::kWinPopup,        GameScene::kNoMovesOrTimePopup,
        GameScene::kLosePopup,       GameScene::kInGameSettingsPopup, GameScene::kBuyBoostersPopup,
        GameScene::kRegenLevelPopup, GameScene::kSpecialCandiesAwardPopup, "Popups/ExitGamePopup"};
    for (std::string_view path : inGame) {
        if (ShortName(path) == shortName) return "GameScene";
    }
    return "LevelScene";
}

bool OpenScreenshotPopup(Engine::World& world, const std::string& sceneName, const CommandLine& cl,
                         std::string& error) {
    const double frame = world.clock.TargetFrameTime();
    const double settle = sceneName == "GameScene" ? kGameSceneSettleSeconds : kSettleSeconds;
    const double until = world.clock.time + settle;
    while (world.clock.time + 1e-9 < until) world.Step(static_cast<float>(frame));

    if (cl.popupLevel) {
        if (auto* manager = Game::Common::PuzzleMatchManager::Instance(world)) manager->lastSelectedLevel = *cl.popupLevel;
    }
    // The scene's controller: its popup stack is the one the player sees.
    Core::BaseScene* scene = world.FindObjectOfType<Core::BaseScene>();
    if (!scene) {
        error = "the scene '" + sceneName + "' cannot open popups";
        return false;
    }
    scene->OpenPopupObject(PopupTemplatePath(cl.popup));
    return true;
}

} // namespace Tavrel::App
