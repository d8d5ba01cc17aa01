/*
 * Lets the player change the avatar, sound and music, reset progress and open a few information
 * boxes. Start loads the stored choices into the current* fields and the controls; each handler
 * then updates its field and stores the value at once, so closing without saving undoes nothing.
 * Sound and music pass through ApplySound and ApplyMusic, the avatar goes straight to the profile.
 * Access to stored values is guarded by HasPreferences, so the popup also opens in a world that
 * has none.
 */
#include "game/popups/SettingsPopup.h"

#include <cmath>
#include <utility>

#include "core/AnimatedButton.h"
#include "core/BaseScene.h"
#include "core/SoundManager.h"
#include "core/Theme.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/UIImage.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "engine/World.h"
#include "game/common/Level.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Game::Popups {

using Common::PlayerProfile;

namespace {

void PlayButtonSound() {
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::Sounds::Button);
}

// Sound and music go through the sound manager, which stores them (and mutes the music);
// without one (a bare scene) the profile is written directly.
void ApplySound(Engine::World& world, bool enabled) {
    if (auto* sound = Core::SoundManager::Instance(world)) sound->SetSoundEnabled(enabled);
    else if (world.HasPreferences()) PlayerProfile(world).SetSoundEnabled(enabled);
}

void ApplyMusic(Engine::World& world, bool enabled) {
    if (auto* sound = Core::SoundManager::Instance(world)) sound->SetMusicEnabled(enabled);
    else if (world.HasPreferences()) PlayerProfile(world).SetMusicEnabled(enabled);
}

} // namespace

// Probes the level resources one by one from 1, so the numbering has to be unbroken: with levels
// 1, 2 and 4 present the result is 2. With no level 1 it is 0.
int SettingsPopup::ShippedLevelCount(const Engine::World& world) {
    int count = 0;
    while (world.resources.TextExists(Common::LevelResourcePath(count + 1))) ++count;
    return count;
}

void SettingsPopup::Start() {
    Popup::Start();
    Engine::World& world = GetWorld();
    if (world.HasPreferences()) {
        const PlayerProfile profile(world);
        // A stored value other than 1 counts as 0, so the loop below always has an index to match.
        currentAvatar = profile.AvatarSelected() == 1 ? 1 : 0;
        currentSound = world.Prefs().GetInt(PlayerProfile::kSoundEnabled);
        currentMusic = world.Prefs().GetInt(PlayerProfile::kMusicEnabled);
    }
    // The controls show the stored values without reporting them back: opening the popup
    // must not click or write anything.
    if (Engine::ToggleGroup* group = avatarToggleGroup.Get()) {
        const auto& toggles = group->Toggles();
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            // Each toggle is set explicitly, the unselected ones to off, since the silent setter
            // is called for one toggle at a time.
            if (Engine::Toggle* toggle = toggles[i].Get()) toggle->SetIsOnWithoutNotify(static_cast<int>(i) == currentAvatar);
        }
    }
    if (Engine::Slider* slider = soundSlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(currentSound));
    if (Engine::Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(currentMusic));
}

void SettingsPopup::SelectAvatar(int avatar) {
    currentAvatar = avatar;
    PlayButtonSound();
    if (GetWorld().HasPreferences()) PlayerProfile(GetWorld()).SetAvatarSelected(avatar);
}

void SettingsPopup::OnGirlAvatarSelected() { SelectAvatar(0); }

void SettingsPopup::OnBoyAvatarSelected() { SelectAvatar(1); }

void SettingsPopup::OnSoundSliderValueChanged() {
    // The cast drops the fraction, so 0.9 counts as off and 1.0 as on. If the slider is missing,
    // the last known value is applied again.
    if (Engine::Slider* slider = soundSlider.Get()) currentSound = static_cast<int>(slider->Value());
    ApplySound(GetWorld(), currentSound == 1);
    PlayButtonSound();  // heard only once sound is on
}

void SettingsPopup::OnMusicSliderValueChanged() {
    if (Engine::Slider* slider = musicSlider.Get()) currentMusic = static_cast<int>(slider->Value());
    ApplyMusic(GetWorld(), currentMusic == 1);
    PlayButtonSound();
}

void SettingsPopup::OnSaveButtonPressed() {
    Engine::World& world = GetWorld();
    // The handlers have already stored whatever the player changed; settings left untouched are
    // written back as Start read them.
    if (world.HasPreferences()) PlayerProfile(world).SetAvatarSelected(currentAvatar);
    ApplySound(world, currentSound == 1);
    ApplyMusic(world, currentMusic == 1);
    Close();
}

void SettingsPopup::OnCloseButtonPressed() { Close(); }

void SettingsPopup::OnResetProgressButtonPressed() {
    Engine::World& world = GetWorld();
    // This selection lives on the manager, apart from the profile that is reset next, so it is
    // cleared separately.
    if (auto* manager = Common::PuzzleMatchManager::Instance(world)) manager->lastSelectedLevel = 0;
    // Every shipped level loses its stars, however many the game has.
    if (world.HasPreferences()) PlayerProfile(world).ResetProgress(ShippedLevelCount(world));
    // If there is no disabled sprite the button keeps its picture; the label and the interactable
    // flag still change.
    if (Engine::Image* image = resetProgressImage.Get(); image && resetProgressDisabledSprite) {
        image->texture = resetProgressDisabledSprite;
    }
    // One reset per opening: the button stays off for as long as this popup lives, as nothing here
    // turns it on again.
    if (Core::AnimatedButton* button = resetProgressButton.Get()) button->interactable = false;
    if (Engine::Text* label = resetProgressLabel.Get()) {
        label->text = "Progress reset";
        label->outlineColor = Core::Theme::Of(world).Colour("settingsUsedButtonOutline");  // the grey of a used button
    }
}

void SettingsPopup::OnHelpButtonPressed() { OpenAlert(kHelpTitle, kHelpText); }

void SettingsPopup::OnInfoButtonPressed() { OpenAlert(kAboutTitle, aboutText); }

void SettingsPopup::OnRateClicked() {
    PlayButtonSound();
    // Only a web or store address is ever opened; headless it is only noted.
    GetWorld().platform.OpenURL(storeAddress);
}

// Takes the strings by value and moves them into the callback, which then owns its texts and does
// not refer back to this popup's aboutText. Without a parent scene there is nothing to open the
// alert on, and the call does nothing.
void SettingsPopup::OpenAlert(std::string title, std::string text) {
    Core::BaseScene* scene = parentScene.Get();
    if (!scene) return;
    scene->OpenPopup<AlertPopup>(kAlertPopupPath, [title = std::move(title), text = std::move(text)](AlertPopup& alert) {
        alert.SetTitle(title);
        alert.SetText(text);
    });
}

} // namespace Tavrel::Game::Popups
