#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// A named state of an animator: the clip it plays (none: a resting state that leaves the
// object as it is), and the state that follows when a one-shot clip ends (empty: hold the
// clip's last frame until something else is played).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::string next;
};

// Plays short procedural clips on its object, chosen by state name or by trigger name.
//
// Time comes from the world clock: a state entered at time t0 shows its clip at
// (now - t0), whatever order the behaviours run in. A trigger waits for the animator's next
// Update; the clip it starts still counts from the moment it was fired.
//
// Animated values are offsets and multipliers over the values the object had when the clip
// first touched them. When a clip stops animating a property, and whenever the object is
// hidden, the animator puts the values it captured back, unless someone else has changed
// them meanwhile (then the other writer wins and becomes the new base).
class Animator : public Behaviour {
public:
    // The state entered whenever the object is shown; the first state added when empty.
    std::string defaultState;
    // Called with the name of every event of the playing clips, before the behaviours of
    // the object that implement AnimationEventReceiver.
    std::vector<std::function<void(const std::string&)>> onEvent;

    // Set-up
    Animator& AddState(AnimatorState state);
    Animator& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, std::string next = {});
    // Firing `trigger` enters `state`, from whatever state the animator is in.
    Animator& AddTrigger(std::string trigger, std::string state);
    bool HasState(std::string_view name) const;
    bool HasTrigger(std::string_view name) const;

    // Control
    // A trigger that maps to no state does nothing; so does one fired on a hidden object.
    void SetTrigger(std::string_view name);
    // Takes back a trigger fired this frame that the animator has not acted on yet.
    void ResetTrigger(std::string_view name);
    // Enters the state now (restarting it if it is the current one); unknown names do nothing.
    void Play(std::string_view stateName);
    // The current state's name (the default state's before the first Update).
    const std::string& CurrentState() const;
    // A clip is running: a one-shot before its end, or any looping clip.
    bool IsPlaying() const;

    // Ready-made animators (the game's own objects get theirs from the content)
    // Popups: opens when shown; state (and trigger) "Close" shrinks and fades it out.
    static Animator* MakePopupAnimator(GameObject* object);
    // Buttons: trigger "Pressed" gives a short press-and-spring.
    static Animator* MakeButtonAnimator(GameObject* object);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The property groups an animator can own on one object.
    enum ChannelBit : std::uint8_t { kPosition = 1, kScale = 2, kRotation = 4, kColor = 8 };

    // One object the clips animate, with the base values captured when the animator took
    // each property over and the values it last wrote.
    struct Binding {
        std::string path;
        Handle<GameObject> object;
        Tintable* tintable = nullptr;
        Renderer* renderer = nullptr;
        std::uint8_t held = 0;      // properties currently ours
        std::uint8_t animated = 0;  // properties the current sample sets
        Vec2 offset;
        Vec2 scale{1.0f, 1.0f};
        float rotation = 0.0f;
        Color tint = Color::White();
        Vec2 basePosition, writtenPosition;
        Vec2 baseScale, writtenScale;
        float baseRotation = 0.0f, writtenRotation = 0.0f;
        Color baseColor, writtenColor;
    };
    struct Trigger {
        std::string name;
        std::string state;
    };
    struct PendingTrigger {
        std::size_t trigger;
        double firedAt;
    };

    int FindState(std::string_view name) const;
    // The state a trigger enters, and the one that follows a state: each found by name the
    // first time it is asked for after the set-up changes, not on every trigger and at every
    // clip's end. A piece's animator made mid-game uses few of its triggers.
    int TriggerState(std::size_t trigger) const;
    int NextState(int state) const;
    void ForgetStateIndices();
    int DefaultStateIndex() const;
    const AnimationClip* ClipOf(int state) const;
    void Enter(int state, double at);
    // Samples the current state at `now`: values, events, the move to the next state.
    void Advance(double now);
    // The last beat of a clip sampled a few times a second, at or before `now`.
    static double Beat(const AnimationClip& clip, double now);
    // When a looping clip, now between its last key and its end, next changes a value or
    // fires an event (the loop's restart at the latest); 0 while it moves.
    double StillUntil(const AnimationClip& clip, double now) const;
    void ApplyValues(const AnimationClip& clip, float time);
    void Write(Binding& binding);
    void ReleaseAll();
    // Fires the events passed between the last sample and `time`; false when a handler
    // changed the state or hid the object, so the caller must stop.
    bool FireOneShotEvents(const AnimationClip& clip, float time);
    bool FireLoopEvents(const AnimationClip& clip, double elapsed);
    bool Dispatch(const std::string& eventName);
    bool ChainNeedsFrames(int state) const;
    void ScheduleWake(const AnimationClip& clip);
    std::size_t BindingFor(const std::string& path);
    GameObject* ResolveTarget(const std::string& path) const;

    std::vector<AnimatorState> states;
    std::vector<Trigger> triggers;
    std::vector<PendingTrigger> pending;
    std::vector<Binding> bindings;
    std::vector<std::size_t> trackBindings;  // binding of each track of the current clip
    mutable std::vector<int> triggerStates;   // TriggerState of each trigger, once asked for
    mutable std::vector<int> nextStates;      // NextState of each state, once asked for

    int current = -1;
    bool pendingDefault = false;
    bool finished = true;        // nothing left to sample until the next state change
    double enteredAt = 0.0;
    double enableTime = 0.0;
    double lastElapsed = -1.0;   // clip time of the last sample; < 0 before the first
    double requestedWake = -1.0;
    std::uint64_t entrySerial = 0;
};

} // namespace Tavrel::Engine
