/*
 * Small functions the popups share to find their game scene, play a sound and show or hide
 * objects. A missing scene, sound manager or object is passed over quietly, so callers need no
 * checks of their own.
 */
#include "game/popups/PopupHelpers.h"

#include "core/BaseScene.h"
#include "core/Popup.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/PlayerProfile.h"
#include "game/popups/IGameScenePopups.h"

namespace Tavrel::Game::Popups {

IGameScenePopups* GameSceneOf(const Core::Popup& popup) {
    return dynamic_cast<IGameScenePopups*>(popup.parentScene.Get());
}

void PlayPopupSound(const Engine::World& world, Core::Sound sound) {
    if (Core::SoundManager* manager = Core::SoundManager::Instance(world)) manager->PlaySound(sound);
}

void ShowSelectedAvatar(const Engine::World& world, const std::vector<Engine::Handle<Engine::GameObject>>& avatars) {
    // Without stored preferences index 0 is shown. A stored number beyond the end of the list
    // matches no index and hides them all.
    const int selected = world.HasPreferences() ? Common::PlayerProfile(world).AvatarSelected() : 0;
    for (std::size_t i = 0; i < avatars.size(); ++i) SetShown(avatars[i], static_cast<int>(i) == selected);
}

void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

} // namespace Tavrel::Game::Popups
