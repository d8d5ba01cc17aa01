/*
 * Turns one named animation event into switching the object off; other event names are ignored.
 */
#include "game/ui/DisableGameobject.h"

#include "engine/GameObject.h"

namespace Tavrel::Game::UI {

void DisableGameobject::DisableGameObject() { gameObject->SetActive(false); }

void DisableGameobject::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "DisableGameObject") DisableGameObject();
}

} // namespace Tavrel::Game::UI
