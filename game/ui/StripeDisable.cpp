/*
 * Returns the object to its pool when the animation event named "Disable" arrives.
 */
#include "game/ui/StripeDisable.h"

#include "core/PooledObject.h"
#include "engine/GameObject.h"

namespace Tavrel::Game::UI {

// Looked up once here; without a pooled component, Disable does nothing.
void StripeDisable::Start() { pooledObject = GetComponent<Core::PooledObject>(); }

void StripeDisable::Disable() {
    if (pooledObject) pooledObject->ReturnToPool();
}

void StripeDisable::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "Disable") Disable();
}

} // namespace Tavrel::Game::UI
