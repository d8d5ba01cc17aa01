/*
 * Keeps the title screen's sound and music marks in step with the stored profile, and opens its
 * popups and game-services screens. Start draws the marks and prepares the ads. A switch button
 * goes through the sound manager when there is one and writes the profile itself otherwise, then
 * calls RefreshSwitches. That method reads the profile, so a new setting has to be stored before
 * it runs.
 */
#include "game/scenes/HomeScene.h"

#include <utility>

#include "core/AnimatedButton.h"
#include "core/BackgroundMusic.h"
#include "core/ServiceRegistry.h"
#include "core/SoundManager.h"
#include "engine/AudioSource.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/common/GameServicesScript.h"
#include "game/common/PlayerProfile.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/ui/LoadingBar.h"

namespace Tavrel::Game::Scenes {

using Common::PlayerProfile;

void HomeScene::Start() {
    // The screen never dims while the game is open.
    GetWorld().platform.sleepTimeout = -1;
    RefreshSwitches();
    InitializeAds();
}

// Both steps test first, so coming back to this scene neither initializes a running service again
// nor requests a second video while one is held.
void HomeScene::InitializeAds() {
    Core::ServiceRegistry& services = Core::ServiceRegistry::Of(GetWorld());
    if (!services.Ads().IsInitialized()) services.Ads().Initialize(adsGameId, testMode);
    Core::ISecondAdNetwork& network = services.SecondAdNetwork();
    if (!network.HasRewardedVideo(Core::ISecondAdNetwork::kDefaultLocation)) {
        network.CacheRewardedVideo(Core::ISecondAdNetwork::kDefaultLocation);
    }
}

void HomeScene::Update() {
    // The popup count is compared with last frame's: going from 1 to 0 means one has closed. The
    // count is stored after the test, otherwise the drop would never show.
    BaseScene::Update();
    // The settings popup may have changed the switches: show them again once it is gone.
    if (currentPopups.size() < popupsSeen) RefreshSwitches();
    popupsSeen = currentPopups.size();
}

void HomeScene::OnBackKey() {
    // Swallows the key during a scene switch, so the base class can neither close a popup nor
    // reach the quit question.
    if (const UI::LoadingBar* bar = UI::LoadingBar::Instance(GetWorld()); bar && bar->IsSwitching()) return;
    BaseScene::OnBackKey();
}

void HomeScene::RefreshSwitches() {
    Engine::World& world = GetWorld();
    // Without a preference store there is no profile to read, and the marks stay as they are.
    if (!world.HasPreferences()) return;
    const PlayerProfile profile(world);
    if (Engine::GameObject* mark = soundOffMark.Get()) mark->SetActive(!profile.SoundEnabled());
    if (Engine::GameObject* mark = musicOffMark.Get()) mark->SetActive(!profile.MusicEnabled());
}

void HomeScene::OnSettingsButtonPressed() { OpenPopup(Popups::kSettingsPopupPath); }

void HomeScene::OnSoundButtonPressed() {
    Engine::World& world = GetWorld();
    if (Core::SoundManager* sound = Core::SoundManager::Instance(world)) {
        sound->ToggleSound();
        // The press clicked before the switch; turned on, it answers now.
        if (sound->IsSoundEnabled()) sound->PlaySound(Core::Sounds::Button);
    } else if (world.HasPreferences()) {
        PlayerProfile profile(world);
        profile.SetSoundEnabled(!profile.SoundEnabled());
    }
    RefreshSwitches();
}

void HomeScene::OnMusicButtonPressed() {
    Engine::World& world = GetWorld();
    if (Core::SoundManager* sound = Core::SoundManager::Instance(world)) {
        sound->ToggleMusic();
    } else if (world.HasPreferences()) {
        PlayerProfile profile(world);
        const bool enabled = world.Prefs().GetInt(PlayerProfile::kMusicEnabled) == 0;
        profile.SetMusicEnabled(enabled);
        // Storing the setting does not silence a track that is already playing, so on this path
        // the source is muted or unmuted directly as well.
        if (Core::BackgroundMusic* music = Core::BackgroundMusic::Instance(world); music && music->audioSource) {
            music->audioSource->mute = !enabled;
        }
    }
    RefreshSwitches();
}

void HomeScene::OnClickLeaderBoard() {
    if (!Common::gameServicesScript::ShowLeaderboard()) OpenAlert(kLeaderboardTitle, kNotAvailableText);
}

void HomeScene::OnClickAchievement() {
    if (!Common::gameServicesScript::ShowAcheievemnt()) OpenAlert(kAchievementsTitle, kNotAvailableText);
}

void HomeScene::Quit() {
    OpenPopup<Popups::AlertPopup>(Popups::kAlertPopupPath, [](Popups::AlertPopup& alert) {
        alert.SetTitle(kQuitTitle);
        alert.SetText(kQuitText);
    });
}

void HomeScene::OpenAlert(std::string title, std::string text) {
    // The lambda owns both strings, so it stays valid however late the popup is filled.
    auto fill = [title = std::move(title), text = std::move(text)](Popups::AlertPopup& alert) {
        alert.SetTitle(title);
        alert.SetText(text);
    };
    OpenPopup<Popups::AlertPopup>(Popups::kAlertPopupPath, std::move(fill));
}

} // namespace Tavrel::Game::Scenes
