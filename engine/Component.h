#pragma once

#include <cstdint>
#include <string>

#include "engine/Fwd.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace Tavrel::Engine {

// Anything attached to a scene object. Components live exactly as long as their object.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject = nullptr;

    Transform& GetTransform() const;
    World& GetWorld() const;
    template <class T>
    T* GetComponent() const;

    // What the UI's walks look for on an object, marked by the engine's UI classes as they
    // are made (see UIRole), so a touch can pass over a plain picture without asking each
    // of its components what it is.
    std::uint8_t UIRoles() const { return uiRoles; }

protected:
    Component() = default;
    // Set by the constructors of the UI classes that a walk of the UI looks for.
    std::uint8_t uiRoles = 0;

private:
    friend class GameObject;
    friend class World;
    // Called once when the component is attached, before Awake.
    virtual void OnAttached() {}
    // This component as a Behaviour (or null), found once when it is attached.
    Behaviour* asBehaviour = nullptr;
};

// A component with the engine's lifecycle: Awake when created (or when its object is first
// shown), OnEnable/OnDisable when shown and hidden, Start before its first Update, Update
// every frame while active and enabled, OnDestroy when its object is destroyed.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Active in the scene and enabled: the state in which it gets Update.
    bool IsActiveAndEnabled() const { return enabled && gameObject && gameObject->ActiveInHierarchy(); }

    // Routines run until they end, are stopped, or their object is hidden or destroyed.
    // A routine runs at once up to its first wait. Starting one on a hidden object does nothing.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Behaviours that keep this one are dropped from the frame loop after its first call.
    virtual void Update() { updateIsEmpty = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The other collider stopped overlapping this object's trigger collider (or vice versa).
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // The application lost or regained focus (window focus, phone app switch).
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    // A behaviour whose Update would do nothing until one of its own calls changes that (an
    // animator at rest) tells the frame loop so, and wakes itself from that call: it keeps its
    // place in the order of updates, and a wake before its turn in a frame still gets that
    // frame's Update.
    void SleepUpdates(bool asleep);

private:
    friend class World;
    friend class GameObject;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    std::size_t registryIndex = static_cast<std::size_t>(-1);
    std::size_t updaterIndex = static_cast<std::size_t>(-1);
    bool updateIsEmpty = false;
};

} // namespace Tavrel::Engine

#include "engine/GameObject.h"

namespace Tavrel::Engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
} // namespace Tavrel::Engine
