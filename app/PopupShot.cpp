/*
 * Brings a named popup or platform screen up over a running scene, ready for a screenshot. One
 * table holds the platform screens with the function that opens each, another the popups that
 * belong over a scene other than the level map. The template and scene lookups work on names alone
 * and need no world. OpenScreenshotPopup does need one with the scene loading: it steps the world
 * until the scene has settled, then opens the popup through the scene's controller or the platform
 * screen through its own function.
 */
#include "app/PopupShot.h"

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
#include "game/common/SceneNames.h"
#include "game/popups/PopupPaths.h"
#include "game/ui/ILevelMapScene.h"
#include "game/popups/FortuneWheelManager.h"
#include "game/scenes/GameScene.h"
#include "services/AdCard.h"
#include "services/GameServicesScreens.h"
#include "services/PurchaseSheet.h"

namespace Tavrel::App {

namespace {

constexpr std::string_view kPrefix = "Popups/";

// The result is a view into `path` and holds only as long as the caller's text does.
// "Popups/WinPopup" and "WinPopup" both give "WinPopup"; a text shorter than the prefix comes back
// whole.
std::string_view ShortName(std::string_view path) {
    return path.substr(0, kPrefix.size()) == kPrefix ? path.substr(kPrefix.size()) : path;
}

// The game scene opens its goals popup itself and closes it again by then.
constexpr double kGameSceneSettleSeconds = 3.6;
constexpr double kSettleSeconds = 0.1;

// False when the template gives no card. No error text is set here, so OpenScreenshotPopup writes
// its general one.
bool OpenAdCard(Engine::World& world, bool rewarded) {
    auto* card = Services::PlatformScreen::Open<Services::AdCard>(world, Services::AdCard::kTemplatePath);
    if (card) {
        card->Play(rewarded ? Core::IAdsService::kRewardedPlacement : Core::IAdsService::kInterstitialPlacement,
                   rewarded, 5.0f, rewarded ? 0.0f : 2.0f, {});
    }
    return card != nullptr;
}

// The store answers the game manager a moment after the scene starts.
bool OpenPurchaseSheet(Engine::World& world, std::string& error) {
    auto* manager = Game::Common::PuzzleMatchManager::Instance(world);
    // An empty item list has to stop here: front() below is undefined on an empty vector.
    if (!manager || !manager->iapManager || manager->gameConfig.iapItems.empty()) {
        error = "the game has no coin packs to buy";
        return false;
    }
    const double frame = world.clock.TargetFrameTime();
    // Sixty frames rather than a fixed time: one second of game time at a target of 1/60 s, two at
    // 1/30 s. They come on top of the settling already done.
    for (int i = 0; i < 60; ++i) world.Step(static_cast<float>(frame));
    manager->iapManager->StartPurchase(manager->gameConfig.iapItems.front().storeId);
    return true;
}

// The platform's own screens, opened through their providers rather than a scene's stack:
// the name the command takes, the template, the scene they open over and how.
struct PlatformScreenShot {
    std::string_view name;
    std::string_view templatePath;
    std::string_view scene;
    // May leave `error` empty on failure. It is a plain function pointer, so the lambdas in the
    // table must capture nothing.
    bool (*open)(Engine::World& world, std::string& error);
};

// Two entries share the ad card's template and differ in the flag they pass, so a screen is told
// apart by its name, not by its template.
constexpr PlatformScreenShot kPlatformScreens[] = {
    {"AdCard", Services::AdCard::kTemplatePath, Game::Common::kLevelScene,
     [](Engine::World& world, std::string&) { return OpenAdCard(world, false); }},
    {"RewardedAdCard", Services::AdCard::kTemplatePath, Game::Common::kLevelScene,
     [](Engine::World& world, std::string&) { return OpenAdCard(world, true); }},
    {"PurchaseSheet", Services::PurchaseSheet::kTemplatePath, Game::Common::kLevelScene, OpenPurchaseSheet},
    {"AchievementsScreen", Services::AchievementsScreen::kTemplatePath, Game::Common::kHomeScene,
     [](Engine::World&, std::string&) { return Game::Common::gameServicesScript::ShowAcheievemnt(); }},
    {"LeaderboardScreen", Services::LeaderboardScreen::kTemplatePath, Game::Common::kHomeScene,
     [](Engine::World&, std::string&) { return Game::Common::gameServicesScript::ShowLeaderboard(); }},
};

// Null tells the caller to treat the name as an ordinary popup.
const PlatformScreenShot* PlatformScreenNamed(std::string_view name) {
    for (const PlatformScreenShot& screen : kPlatformScreens) {
        if (screen.name == name) return &screen;
    }
    return nullptr;
}

// The popups that open over another scene than the map.
struct PopupScene {
    std::string_view path;
    std::string_view scene;
};

constexpr PopupScene kPopupScenes[] = {
    {Game::Popups::kSettingsPopupPath, Game::Common::kHomeScene},
    {Game::Popups::kAlertPopupPath, Game::Common::kHomeScene},
    {Game::Popups::kLevelGoalsPopupPath, Game::Common::kGameScene},
    {Game::Popups::kWinPopupPath, Game::Common::kGameScene},
    {Game::Popups::kNoMovesOrTimePopupPath, Game::Common::kGameScene},
    {Game::Popups::kLosePopupPath, Game::Common::kGameScene},
    {Game::Popups::kInGameSettingsPopupPath, Game::Common::kGameScene},
    {Game::Popups::kBuyBoostersPopupPath, Game::Common::kGameScene},
    {Game::Popups::kRegenLevelPopupPath, Game::Common::kGameScene},
    {Game::Popups::kSpecialCandiesAwardPopupPath, Game::Common::kGameScene},
    {Game::Popups::kExitGamePopupPath, Game::Common::kGameScene},
    {Game::Popups::kTipPopupPath, Game::Common::kGameScene},
};

} // namespace

// Taking the prefix off and putting it back lets both spellings end alike instead of doubling
// "Popups/".
std::string PopupTemplatePath(const std::string& name) {
    if (const PlatformScreenShot* screen = PlatformScreenNamed(name)) return std::string(screen->templatePath);
    return std::string(kPrefix) + std::string(ShortName(name));
}

std::string PopupSceneFor(const std::string& name) {
    const std::string_view shortName = ShortName(name);
    if (const PlatformScreenShot* screen = PlatformScreenNamed(shortName)) return std::string(screen->scene);
    for (const PopupScene& popup : kPopupScenes) {
        // Both sides are shortened, so it makes no difference whether the table or the caller
        // writes the prefix.
        if (ShortName(popup.path) == shortName) return std::string(popup.scene);
    }
    return Game::Common::kLevelScene;
}

bool OpenScreenshotPopup(Engine::World& world, const std::string& sceneName, const CommandLine& cl,
                         std::string& error) {
    const double frame = world.clock.TargetFrameTime();
    const double settle = sceneName == Game::Common::kGameScene ? kGameSceneSettleSeconds : kSettleSeconds;
    // Counted from the clock's present reading. The 1e-9 in the loop absorbs rounding in the
    // summed frame times; without it a sum a hair below the target would cost one more frame.
    const double until = world.clock.time + settle;
    while (world.clock.time + 1e-9 < until) world.Step(static_cast<float>(frame));

    if (cl.popupLevel) {
        if (auto* manager = Game::Common::PuzzleMatchManager::Instance(world)) manager->lastSelectedLevel = *cl.popupLevel;
    }
    // Looked up before the scene's controller, which these screens do without.
    if (const PlatformScreenShot* screen = PlatformScreenNamed(cl.popup)) {
        if (screen->open(world, error)) return true;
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
    // The level and the spin flag are copied, so the callback does not lean on `cl` whenever the
    // scene runs it. Popups with neither component pass through untouched, which lets one callback
    // serve them all.
    std::function<void(Engine::GameObject&)> opened = [spin = cl.spin, level](Engine::GameObject& popup) {
        if (auto* wheel = popup.GetComponent<Game::Popups::FortuneWheelManager>(); wheel && spin) wheel->TurnWheel();
        // A start popup is filled the way the map's level button fills it once it is open.
        if (auto* start = popup.GetComponent<Game::UI::ILevelStartPopup>()) start->LoadLevelData(level);
    };
    scene->OpenPopupObject(PopupTemplatePath(cl.popup), std::move(opened));
    return true;
}

} // namespace Tavrel::App
