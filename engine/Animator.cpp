#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/AnimationEventReceiver.h"
#include "engine/Renderer.h"
#include "engine/Tintable.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {
// "Run until idle" steps land on requested times up to float rounding: a clip moment
// counts as reached this close to it.
constexpr double kTimeSlack = 1e-5;
// A chain of one-shot states longer than this in one frame is cut short (zero-length clips
// pointing at each other must not hang the frame).
constexpr int kMaxHopsPerFrame = 8;

// Whether a value is still the one we wrote. Transforms keep floats exactly; a tint may
// come back rounded to what its picture stores, which must not count as someone's write.
bool Same(Vec2 a, Vec2 b) { return a == b; }
bool Same(float a, float b) { return a == b; }
bool Same(Color a, Color b) {
    constexpr float e = 1.0f / 255.0f;  // one step of an 8-bit channel
    return std::abs(a.r - b.r) <= e && std::abs(a.g - b.g) <= e && std::abs(a.b - b.b) <= e && std::abs(a.a - b.a) <= e;
}

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}
} // namespace

Animator& Animator::AddState(AnimatorState state) {
    ForgetStateIndices();
    if (int i = FindState(state.name); i >= 0) {
        states[static_cast<std::size_t>(i)] = std::move(state);
    } else {
        states.push_back(std::move(state));
    }
    return *this;
}

Animator& Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, std::string next) {
    return AddState(AnimatorState{std::move(name), std::move(clip), std::move(next)});
}

Animator& Animator::AddTrigger(std::string trigger, std::string state) {
    ForgetStateIndices();
    for (Trigger& t : triggers) {
        if (t.name == trigger) {
            t.state = std::move(state);
            return *this;
        }
    }
    triggers.push_back({std::move(trigger), std::move(state)});
    return *this;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) >= 0; }

bool Animator::HasTrigger(std::string_view name) const {
    return std::any_of(triggers.begin(), triggers.end(), [name](const Trigger& t) { return t.name == name; });
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {
constexpr int kNotLookedUp = -2;
} // namespace

void Animator::ForgetStateIndices() {
    triggerStates.clear();
    nextStates.clear();
}

int Animator::TriggerState(std::size_t trigger) const {
    if (triggerStates.size() != triggers.size()) triggerStates.assign(triggers.size(), kNotLookedUp);
    int& state = triggerStates[trigger];
    if (state == kNotLookedUp) state = FindState(triggers[trigger].state);
    return state;
}

int Animator::NextState(int state) const {
    if (nextStates.size() != states.size()) nextStates.assign(states.size(), kNotLookedUp);
    int& next = nextStates[static_cast<std::size_t>(state)];
    if (next == kNotLookedUp) next = FindState(states[static_cast<std::size_t>(state)].next);
    return next;
}

int Animator::DefaultStateIndex() const {
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    return FindState(defaultState);
}

const AnimationClip* Animator::ClipOf(int state) const {
    return state >= 0 ? states[static_cast<std::size_t>(state)].clip.get() : nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    if (!IsActiveAndEnabled()) return;
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].name != name) continue;
        const int state = TriggerState(i);
        if (state < 0) return;
        World& world = GetWorld();
        pending.push_back({i, world.clock.time});
        SleepUpdates(false);
        world.RequestAnimationFrame();
        // The trigger is acted on in the next Update: make sure there is one when its clip
        // has events that game code waits for.
        if (ChainNeedsFrames(state)) world.RequestFrameAt(world.clock.time + kTimeSlack * 0.1);
        return;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(pending, [&](const PendingTrigger& p) { return triggers[p.trigger].name == name; });
}

void Animator::Play(std::string_view stateName) {
    if (!IsActiveAndEnabled()) return;
    const int state = FindState(stateName);
    if (state < 0) return;
    // The latest command wins over triggers fired before it.
    pending.clear();
    pendingDefault = false;
    SleepUpdates(false);
    Enter(state, GetWorld().clock.time);
    if (const AnimationClip* clip = ClipOf(state); clip && !clip->loop) ScheduleWake(*clip);
}

const std::string& Animator::CurrentState() const {
    const int state = pendingDefault ? DefaultStateIndex() : current;
    return state >= 0 ? states[static_cast<std::size_t>(state)].name : EmptyName();
}

bool Animator::IsPlaying() const {
    if (pendingDefault) return ClipOf(DefaultStateIndex()) != nullptr;
    return !finished && ClipOf(current) != nullptr;
}

void Animator::OnEnable() {
    SleepUpdates(false);
    pending.clear();
    enableTime = GetWorld().clock.time;
    const int state = DefaultStateIndex();
    if (state < 0) {
        // States are usually added right after the component: pick the default on Update.
        pendingDefault = true;
        current = -1;
        finished = true;
        return;
    }
    pendingDefault = false;
    Enter(state, enableTime);
    // Show the first frame at once, so a popup that opens from small never flashes at full
    // size; its events wait for Update, when the object's other behaviours are awake.
    if (const AnimationClip* clip = ClipOf(state)) ApplyValues(*clip, 0.0f);
}

void Animator::OnDisable() {
    ReleaseAll();
    pending.clear();
    pendingDefault = false;
    current = -1;
    finished = true;
    ++entrySerial;
}

void Animator::Update() {
    if (pendingDefault) {
        pendingDefault = false;
        if (int state = DefaultStateIndex(); state >= 0) Enter(state, enableTime);
    }
    if (!pending.empty()) {
        // Every trigger of the frame is acted on in order; the last one decides the state.
        for (const PendingTrigger& p : pending) {
            const int state = TriggerState(p.trigger);
            if (state >= 0) Enter(state, p.firedAt);
        }
        pending.clear();
    }
    if (!finished) Advance(GetWorld().clock.time);
    // A clip playing (looping ones too) keeps the window drawing.
    if (!finished || !pending.empty()) {
        World& world = GetWorld();
        const AnimationClip* clip = ClipOf(current);
        if (pending.empty() && clip && clip->loop && clip->framesPerSecond > 0.0f) {
            world.RequestAnimationFrameAt(Beat(*clip, world.clock.time) + 1.0 / clip->framesPerSecond);
        } else if (const double still = pending.empty() && clip ? StillUntil(*clip, world.clock.time) : 0.0;
                   still > world.clock.time) {
            // A loop resting between its moves (a hint's wiggle, then a pause) is drawn
            // again when it moves again.
            world.RequestAnimationFrameAt(still);
        } else {
            world.RequestAnimationFrame();
        }
    } else if (!pendingDefault) {
        // At rest: nothing to do until a trigger, Play or OnEnable wakes it.
        SleepUpdates(true);
    }
}

double Animator::StillUntil(const AnimationClip& clip, double now) const {
    if (!clip.loop || clip.duration <= 0.0f || clip.framesPerSecond > 0.0f || finished) return 0.0;
    float lastKey = 0.0f;
    for (const AnimationTrack& track : clip.tracks) {
        if (!track.keys.empty()) lastKey = std::max(lastKey, track.keys.back().time);
    }
    const double length = clip.duration;
    const double elapsed = std::max(0.0, now - enteredAt);
    const double loopStart = enteredAt + std::floor(elapsed / length) * length;
    const double local = now - loopStart;
    // Every track holds its last value from its last key to the loop's end.
    if (local < double(lastKey) + kTimeSlack) return 0.0;
    double until = loopStart + length;
    for (const AnimationEvent& e : clip.events) {
        if (double(e.time) > local) until = std::min(until, loopStart + double(e.time));
    }
    return until;
}

double Animator::Beat(const AnimationClip& clip, double now) {
    const double fps = clip.framesPerSecond;
    return std::floor(now * fps + 1e-6) / fps;
}

void Animator::Enter(int state, double at) {
    current = state;
    enteredAt = at;
    lastElapsed = -1.0;
    requestedWake = -1.0;
    finished = false;
    ++entrySerial;
    trackBindings.clear();
    if (const AnimationClip* clip = ClipOf(state)) {
        for (const AnimationTrack& track : clip->tracks) trackBindings.push_back(BindingFor(track.target));
    }
}

void Animator::Advance(double now) {
    for (int hops = 0; hops < kMaxHopsPerFrame && !finished; ++hops) {
        const AnimatorState& state = states[static_cast<std::size_t>(current)];
        const AnimationClip* clip = state.clip.get();
        if (!clip) {
            // A resting state: give everything back and wait for the next trigger.
            ReleaseAll();
            finished = true;
            return;
        }
        const double elapsed = std::max(0.0, now - enteredAt);
        if (clip->loop) {
            const double length = clip->duration;
            const double shown = clip->framesPerSecond > 0.0f ? std::max(0.0, Beat(*clip, now) - enteredAt) : elapsed;
            const double local = length > 0.0 ? std::fmod(shown, length) : 0.0;
            ApplyValues(*clip, static_cast<float>(local));
            if (!FireLoopEvents(*clip, elapsed)) return;
            lastElapsed = elapsed;
            return;
        }
        const bool ended = elapsed + kTimeSlack >= clip->duration;
        const float local = ended ? clip->duration : static_cast<float>(elapsed);
        ApplyValues(*clip, local);
        if (!FireOneShotEvents(*clip, local)) return;
        lastElapsed = local;
        if (!ended) {
            ScheduleWake(*clip);
            return;
        }
        const int next = NextState(current);
        if (next < 0) {
            finished = true;  // hold the last frame
            return;
        }
        Enter(next, enteredAt + clip->duration);
    }
}

void Animator::ApplyValues(const AnimationClip& clip, float time) {
    for (Binding& b : bindings) {
        b.animated = 0;
        b.offset = {};
        b.scale = {1.0f, 1.0f};
        b.rotation = 0.0f;
        b.tint = Color::White();
    }
    const std::size_t count = std::min(clip.tracks.size(), trackBindings.size());
    for (std::size_t i = 0; i < count; ++i) {
        const AnimationTrack& track = clip.tracks[i];
        Binding& b = bindings[trackBindings[i]];
        const float v = track.Sample(time);
        switch (track.property) {
        case AnimatedProperty::OffsetX: b.offset.x += v; b.animated |= kPosition; break;
        case AnimatedProperty::OffsetY: b.offset.y += v; b.animated |= kPosition; break;
        case AnimatedProperty::Scale: b.scale *= v; b.animated |= kScale; break;
        case AnimatedProperty::ScaleX: b.scale.x *= v; b.animated |= kScale; break;
        case AnimatedProperty::ScaleY: b.scale.y *= v; b.animated |= kScale; break;
        case AnimatedProperty::Rotation: b.rotation += v; b.animated |= kRotation; break;
        case AnimatedProperty::Alpha: b.tint.a *= v; b.animated |= kColor; break;
        case AnimatedProperty::TintR: b.tint.r *= v; b.animated |= kColor; break;
        case AnimatedProperty::TintG: b.tint.g *= v; b.animated |= kColor; break;
        case AnimatedProperty::TintB: b.tint.b *= v; b.animated |= kColor; break;
        }
    }
    for (Binding& b : bindings) Write(b);
}

// Each property follows one rule: take the current value as the base when taking it over
// or when someone else wrote it since our last write; write base (+|×) animation; give
// the base back once no track animates it.
void Animator::Write(Binding& b) {
    GameObject* object = b.object.Get();
    if (!object) {
        b.held = 0;
        return;
    }
    Transform& t = object->transform;

    auto channel = [&b](std::uint8_t bit, auto& value, auto& base, auto& written, auto composed) {
        if (b.animated & bit) {
            if (!(b.held & bit) || !Same(value, written)) base = value;
            b.held |= bit;
            value = composed(base);
            written = value;
        } else if (b.held & bit) {
            if (Same(value, written)) value = base;
            b.held &= static_cast<std::uint8_t>(~bit);
        }
    };
    if ((b.animated | b.held) & kPosition) {
        channel(kPosition, t.localPosition, b.basePosition, b.writtenPosition, [&b](Vec2 v) { return v + b.offset; });
    }
    if ((b.animated | b.held) & kScale) {
        channel(kScale, t.localScale, b.baseScale, b.writtenScale, [&b](Vec2 v) { return Vec2::Scale(v, b.scale); });
    }
    if ((b.animated | b.held) & kRotation) {
        channel(kRotation, t.localRotation, b.baseRotation, b.writtenRotation,
                [&b](float v) { return v + b.rotation; });
    }
    if ((b.animated | b.held) & kColor) {
        if (!b.tintable && !b.renderer) {
            b.tintable = object->GetComponent<Tintable>();
            if (!b.tintable) b.renderer = object->GetComponent<Renderer>();
        }
        if (b.tintable || b.renderer) {
            Color value = b.tintable ? b.tintable->Tint() : b.renderer->color;
            const Color before = value;
            channel(kColor, value, b.baseColor, b.writtenColor, [&b](Color c) { return c * b.tint; });
            if (!(value == before)) {
                if (b.tintable) {
                    b.tintable->SetTint(value);
                } else {
                    b.renderer->color = value;
                }
            }
        } else {
            b.held &= static_cast<std::uint8_t>(~kColor);
        }
    }
}

void Animator::ReleaseAll() {
    for (Binding& b : bindings) {
        b.animated = 0;
        if (b.held) Write(b);
    }
}

bool Animator::FireOneShotEvents(const AnimationClip& clip, float time) {
    for (const AnimationEvent& e : clip.events) {
        if (e.time > lastElapsed && e.time <= time + kTimeSlack) {
            if (!Dispatch(e.name)) return false;
        }
    }
    return true;
}

bool Animator::FireLoopEvents(const AnimationClip& clip, double elapsed) {
    const double length = clip.duration;
    if (length <= 0.0 || clip.events.empty()) return true;
    // An event fires once each time the clip passes it; after a long jump of the clock it
    // fires once, not once per skipped loop.
    const double from = lastElapsed < 0.0 ? -kTimeSlack : lastElapsed;
    for (const AnimationEvent& e : clip.events) {
        const double before = std::floor((from - e.time + kTimeSlack) / length);
        const double after = std::floor((elapsed - e.time + kTimeSlack) / length);
        if (after > before && !Dispatch(e.name)) return false;
    }
    return true;
}

bool Animator::Dispatch(const std::string& eventName) {
    const std::uint64_t serial = entrySerial;
    auto stillHere = [&] { return serial == entrySerial && IsActiveAndEnabled(); };
    // Listeners may add listeners: walk by index over the ones there were.
    const std::size_t listeners = onEvent.size();
    for (std::size_t i = 0; i < listeners && i < onEvent.size(); ++i) {
        if (onEvent[i]) onEvent[i](eventName);
        if (!stillHere()) return false;
    }
    for (AnimationEventReceiver* receiver : gameObject->GetComponents<AnimationEventReceiver>()) {
        receiver->OnAnimationEvent(eventName);
        if (!stillHere()) return false;
    }
    return true;
}

// "run until idle"

bool Animator::ChainNeedsFrames(int state) const {
    for (int hops = 0; state >= 0 && hops < kMaxHopsPerFrame; ++hops) {
        const AnimationClip* clip = ClipOf(state);
        // Looping clips never count as pending work; resting states have nothing to do.
        if (!clip || clip->loop) return false;
        if (!clip->events.empty()) return true;
        state = NextState(state);
    }
    return false;
}

void Animator::ScheduleWake(const AnimationClip& clip) {
    double wake = std::numeric_limits<double>::infinity();
    for (const AnimationEvent& e : clip.events) {
        if (e.time > lastElapsed) wake = std::min(wake, enteredAt + e.time);
    }
    if (std::isinf(wake) && ChainNeedsFrames(NextState(current))) {
        wake = enteredAt + clip.duration;
    }
    if (std::isinf(wake) || wake == requestedWake) return;
    requestedWake = wake;
    // An event at the very moment of entry still needs a frame to be sent in.
    World& world = GetWorld();
    world.RequestFrameAt(std::max(wake, world.clock.time + kTimeSlack * 0.1));
}

std::size_t Animator::BindingFor(const std::string& path) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        Binding& b = bindings[i];
        if (b.path != path) continue;
        if (!b.object) {
            b.object.Reset(ResolveTarget(path));
            b.tintable = nullptr;
            b.renderer = nullptr;
            b.held = 0;
        }
        return i;
    }
    Binding b;
    b.path = path;
    b.object.Reset(ResolveTarget(path));
    bindings.push_back(std::move(b));
    return bindings.size() - 1;
}

GameObject* Animator::ResolveTarget(const std::string& path) const {
    const Transform* t = &GetTransform();
    std::string_view rest = path;
    while (t && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        t = t->Find(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return t ? t->gameObject : nullptr;
}

} // namespace Tavrel::Engine
