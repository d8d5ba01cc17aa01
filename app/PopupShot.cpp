#include "app/PopupShot.h"

#include <array>
#include <functional>
#include <utility>
#include <string_view>

#include "core/BaseScene.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/PreferenceStore.h"
#include "game/common/GameServicesScript.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/PopupPaths.h"
#include "game/ui/ILevelMapScene.h"
#include "game/popups/FortuneWheelManager.h"
#include "game/scenes/GameScene.h"
#include "services/AdCard.h"

namespace Tavrel::App {

namespace {

constexpr std::string_view kPrefix = "Popups/";

std::string_view ShortName(std::string_view path) {
    return path.substr(0, kPrefix.size()) == kPrefix ? path.substr(kPrefix.size()) : path;
}

// The game scene opens its goals popup itself and closes it again by then.
constexpr double kGameSceneSettleSeconds = 3.6;
constexpr double kSettleSeconds = 0.1;

// The platform's own screens, opened through their providers rather than a scene's stack.
bool IsPlatformScreen(std::string_view name) {
    return name == "AdCard" || name == "RewardedAdCard" || name == "PurchaseSheet" || name == "AchievementsScreen" ||
           name == "LeaderboardScreen";
}

bool OpenPlatformScreen(Engine::World& world, std::string_view name, std::string& error) {
    if (name == "AdCard" || name == "RewardedAdCard") {
        const bool rewarded = name == "RewardedAdCard";
        auto* card = Services::PlatformScreen::Open<Services::AdCard>(world, Services::AdCard::kTemplatePath);
        if (card) {
            card->Play(rewarded ? Core::IAdsService::kRewardedPlacement : Core::IAdsService::kInterstitialPlacement,
                       rewarded, 5.0f, rewarded ? 0.0f : 2.0f, {});
        }
        return card != nullptr;
    }
    if (name == "AchievementsScreen") return Game::Common::gameServicesScript::ShowAcheievemnt();
    if (name == "LeaderboardScreen") return Game::Common::gameServicesScript::ShowLeaderboard();
    // The purchase sheet: the store answers the game manager a moment after the scene starts.
    auto* manager = Game::Common::PuzzleMatchManager::Instance(world);
    if (!manager || !manager->iapManager || manager->gameConfig.iapItems.empty()) {
        error = "the game has no coin packs to buy";
        return false;
    }
    const double frame = world.clock.TargetFrameTime();
    for (int i = 0; i < 60; ++i) world.Step(static_cast<float>(frame));
    manager->iapManager->StartPurchase(manager->gameConfig.iapItems.front().storeId);
    return true;
}

} // namespace

std::string PopupTemplatePath(const std::string& name) {
    if (name == "RewardedAdCard") return "Services/AdCard";
    if (IsPlatformScreen(name)) return "Services/" + name;
    return std::string(kPrefix) + std::string(ShortName(name));
}

std::string PopupSceneFor(const std::string& name) {
    using Game::Scenes::GameScene;
    const std::string_view shortName = ShortName(name);
    if (shortName == "SettingsPopup" || shortName == "AlertPopup" || shortName == "AchievementsScreen" ||
        shortName == "LeaderboardScreen") {
        return "HomeScene";
    }
    using namespace Game::Popups;
    const std::array<std::string_view, 10> inGame = {
        kLevelGoalsPopupPath, kWinPopupPath,          kNoMovesOrTimePopupPath,       kLosePopupPath,
        kInGameSettingsPopupPath, kBuyBoostersPopupPath, kRegenLevelPopupPath, kSpecialCandiesAwardPopupPath,
        kExitGamePopupPath,   kTipPopupPath};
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
    if (IsPlatformScreen(cl.popup)) {
        if (OpenPlatformScreen(world, cl.popup, error)) return true;
        if (error.empty()) error = "the platform screen '" + cl.popup + "' cannot open";
        return false;
    }
    // The scene's controller: its popup stack is the one the player sees.
    Core::BaseScene* scene = world.FindObjectOfType<Core::BaseScene>();
    if (!scene) {
        error = "the scene '" + sceneName + "' cannot open popups";
        return false;
    }
    // The start popup shows the level asked for (the player's next level without --level).
    const int level = cl.popupLevel ? *cl.popupLevel
                                    : (world.HasPreferences() ? Game::Common::PlayerProfile(world.Prefs()).NextLevel() : 1);
    std::function<void(Engine::GameObject&)> opened = [spin = cl.spin, level](Engine::GameObject& popup) {
        if (auto* wheel = popup.GetComponent<Game::Popups::FortuneWheelManager>(); wheel && spin) wheel->TurnWheel();
        // A start popup is filled the way the map's level button fills it once it is open.
        if (auto* start = popup.GetComponent<Game::UI::ILevelStartPopup>()) start->LoadLevelData(level);
    };
    scene->OpenPopupObject(PopupTemplatePath(cl.popup), std::move(opened));
    return true;
}

} // namespace Tavrel::App
