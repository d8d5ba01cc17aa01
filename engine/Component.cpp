/*
 * Links a component to its object and world, and runs the enable and disable callbacks.
 * GetTransform and GetWorld dereference gameObject unchecked, so the Behaviour methods test it
 * before they reach the world. Routines are started with their behaviour as owner, which is how
 * StopAllCoroutines finds them.
 */
#include "engine/Component.h"

#include "engine/World.h"

namespace Tavrel::Engine {

Transform& Component::GetTransform() const { return gameObject->transform; }

World& Component::GetWorld() const { return gameObject->GetWorld(); }

Behaviour::~Behaviour() = default;

void Behaviour::SleepUpdates(bool asleep) {
    if (gameObject) GetWorld().SetUpdateAsleep(*this, asleep);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (value && gameObject) GetWorld().MayUpdate(*this);
    if (!gameObject || !awoken || !gameObject->ActiveInHierarchy()) return;
    World::CallbackGuard guard(GetWorld());
    if (value && !enabledCalled) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        enabledCalled = true;
        OnEnable();
    } else if (!value && enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject || !gameObject->ActiveInHierarchy() || gameObject->IsDestroying()) return {};
    return GetWorld().scheduler.Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (gameObject) GetWorld().scheduler.Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (gameObject) GetWorld().scheduler.StopAllOf(this);
}

} // namespace Tavrel::Engine
