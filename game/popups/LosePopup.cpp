/*
 * Picks the avatar through the shared helper and stops the rain sound when the popup is destroyed.
 */
#include "game/popups/LosePopup.h"

#include "core/PlaySound.h"
#include "engine/GameObject.h"
#include "game/popups/PopupHelpers.h"

namespace Tavrel::Game::Popups {

void LosePopup::SetAvatar() { ShowSelectedAvatar(GetWorld(), avatars); }

void LosePopup::OnDestroy() {
    if (auto* sound = gameObject->GetComponent<Core::PlaySound>()) sound->Stop(Core::Sounds::Rain);
}

} // namespace Tavrel::Game::Popups
