/*
 * Runs the pause menu, which borrows the settings button from the HUD while it is open. Start
 * moves that button to the popup canvas, and closing the menu or choosing exit moves it back.
 * Sound and music are toggled through SoundManager, while the look the buttons start with comes
 * from the stored profile.
 */
#include "game/popups/InGameSettingsPopup.h"

#include "core/AnimatedButton.h"
#include "core/BaseScene.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/PlayerProfile.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/SpriteSwapper.h"

namespace Tavrel::Game::Popups {

namespace {

// Moves `object` under the object named `parentName` as its last child, keeping its local layout.
void MoveUnder(Engine::World& world, const char* objectName, const char* parentName) {
    // Both objects are looked up by name on each call; if either is missing, nothing moves.
    Engine::GameObject* object = world.Find(objectName);
    Engine::GameObject* parent = world.Find(parentName);
    if (!object || !parent) return;
    object->transform.SetParent(&parent->transform, false);
    object->transform.SetAsLastSibling();
}

void Show(const Engine::Handle<Core::AnimatedButton>& button, bool enabled) {
    Core::AnimatedButton* b = button.Get();
    if (!b) return;
    if (auto* swapper = b->gameObject->GetComponent<SpriteSwapper>()) swapper->SetEnabled(enabled);
}

} // namespace

void InGameSettingsPopup::Start() {
    Popup::Start();
    MoveUnder(GetWorld(), kSettingsButtonName, kPopupCanvasName);
    // However the menu goes (the pause button again, the back key), the pause button goes
    // back to the HUD with it.
    onClose.AddListener([this] { PutSettingsButtonBack(); });
    UpdateButtons();
}

void InGameSettingsPopup::OnSoundButtonPressed() {
    if (Core::SoundManager* sound = Core::SoundManager::Instance(GetWorld())) sound->ToggleSound();
}

void InGameSettingsPopup::OnMusicButtonPressed() {
    if (Core::SoundManager* sound = Core::SoundManager::Instance(GetWorld())) sound->ToggleMusic();
}

void InGameSettingsPopup::OnExitButtonPressed() {
    // The onClose listener may repeat this move when the menu closes, which leaves the button in
    // the same place.
    PutSettingsButtonBack();
    Core::BaseScene* scene = parentScene.Get();
    if (!scene) return;
    // The close comes before the exit popup is opened, so that it cannot hit the new popup
    // instead.
    if (scene->HasOpenPopups()) scene->CloseCurrentPopup();
    scene->OpenPopup(kExitGamePopupPath);
}

void InGameSettingsPopup::UpdateButtons() {
    const Engine::World& world = GetWorld();
    // Without preferences the buttons keep the look they were made with.
    if (!world.HasPreferences()) return;
    const Common::PlayerProfile profile(world);
    Show(soundButton, profile.SoundEnabled());
    Show(musicButton, profile.MusicEnabled());
}

void InGameSettingsPopup::PutSettingsButtonBack() const {
    MoveUnder(GetWorld(), kSettingsButtonName, kHudCanvasName);
}

} // namespace Tavrel::Game::Popups
