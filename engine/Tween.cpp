/*
 * Drives object transforms, reported values, delayed calls and sequences from the world clock. The
 * factory methods take an emptied tween from the spare list or allocate one, and hand out its id;
 * chained settings look the tween up by that id, so they do nothing once it has finished. Update
 * steps the tweens in creation order, turning elapsed time into eased progress, while a sequence
 * steps its own children. Finishing or cancelling only sets a flag, and entries leave the list at
 * the end of Update, so actions can make and cancel tweens in mid-step.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/GameObject.h"

namespace Tavrel::Engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The halves meet in the middle: at t = 0.5 the first would give 2 * 0.25 = 0.5 and the second
    // gives -1 + 3 * 0.5 = 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    case Ease::InSine: return 1.0f - std::cos(t * pi * 0.5f);
    case Ease::OutSine: return std::sin(t * pi * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(pi * t) - 1.0f);
    case Ease::InBack: { constexpr float s = 1.70158f; return t * t * ((s + 1.0f) * t - s); }
    case Ease::OutBack: { constexpr float s = 1.70158f; float u = t - 1.0f; return u * u * ((s + 1.0f) * u + s) + 1.0f; }
    case Ease::OutElastic:
        // The ends are returned as they are: at t = 1 the formula gives about 1.0005, which would
        // leave the object just off its target.
        if (t <= 0.0f || t >= 1.0f) return t;
        return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * (2.0f * pi) / 0.3f) + 1.0f;
    case Ease::OutBounce: {
        // Four arcs of one parabola, shifted so that neighbours meet at 1: at t = 2 / d the second
        // gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
        constexpr float n = 7.5625f, d = 2.75f;
        if (t < 1.0f / d) return n * t * t;
        if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
        if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    }
    }
    // Reached only by a value outside the enum, which then runs linear.
    return t;
}

// The list holds these by pointer, so a reference to one stays good when an action makes new
// tweens and the list grows.
struct Tweens::Tween {
    int id = 0;
    Handle<GameObject> owner;
    // Tells a tween made without an owner from one whose owner has since gone; only the second
    // must end early.
    bool hasOwner = false;
    // Kept apart from startTime so that a second SetDelay replaces the first delay instead of
    // adding to it.
    double createdAt = 0.0;
    double startTime = 0.0;
    float delay = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::Linear;
    int loops = 1;
    bool pingPong = false;
    int loopsDone = 0;
    bool started = false;
    bool finished = false;
    bool inSequence = false;

    // What the tween drives: its object's position, local position, scale or rotation (from
    // the value it has when the tween starts to `to`; a rotation in `.x`), or a value from
    // `from.x` to `to.x` handed to onUpdate; nothing for a delayed call.
    enum class Kind : std::uint8_t { None, Move, MoveLocal, Scale, Rotate, Value };
    Kind kind = Kind::None;
    Vec2 from{};
    Vec2 to{};

    InlineFunction<void(float)> onUpdate;  // the user's per-step action
    InlineFunction<void()> onComplete;

    // Sequences.
    struct SeqStep {
        // Non-zero for a tween step; otherwise a set call makes it a callback and an empty one a
        // plain wait.
        int tweenId = 0;
        float wait = 0.0f;
        std::function<void()> call;
    };
    bool isSequence = false;
    std::vector<SeqStep> steps;
    std::size_t stepIndex = 0;
    // When the current step was due to begin, not the frame that noticed it, so a chain doesn't
    // drift.
    double stepStart = 0.0;
};

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* t = tweens ? tweens->Find(tweenId) : nullptr) t->ease = ease;
    return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* t = tweens ? tweens->Find(tweenId) : nullptr) {
        t->delay = seconds;
        // Inside a sequence the start is worked out from the delay when the step comes up.
        if (!t->inSequence) t->startTime = t->createdAt + seconds;
    }
    return *this;
}
TweenRef& TweenRef::OnComplete(InlineFunction<void()> action) {
    if (auto* t = tweens ? tweens->Find(tweenId) : nullptr) t->onComplete = std::move(action);
    return *this;
}
TweenRef& TweenRef::OnUpdate(InlineFunction<void(float)> action) {
    if (auto* t = tweens ? tweens->Find(tweenId) : nullptr) t->onUpdate = std::move(action);
    return *this;
}
TweenRef& TweenRef::SetLoops(int count, bool pingPong) {
    if (auto* t = tweens ? tweens->Find(tweenId) : nullptr) {
        t->loops = count == 0 ? 1 : count;
        t->pingPong = pingPong;
    }
    return *this;
}

SequenceRef& SequenceRef::Append(const TweenRef& tween) {
    auto* seq = tweens ? tweens->Find(sequenceId) : nullptr;
    auto* child = tweens ? tweens->Find(tween.Id()) : nullptr;
    // A tween joins one sequence at most, and a sequence can't join itself; such calls are
    // silently ignored.
    if (seq && child && child != seq && !child->inSequence) {
        child->inSequence = true;
        seq->steps.push_back({child->id, 0.0f, {}});
    }
    return *this;
}
SequenceRef& SequenceRef::AppendDelay(float seconds) {
    if (auto* seq = tweens ? tweens->Find(sequenceId) : nullptr) seq->steps.push_back({0, seconds, {}});
    return *this;
}
SequenceRef& SequenceRef::AppendCallback(std::function<void()> action) {
    if (auto* seq = tweens ? tweens->Find(sequenceId) : nullptr) seq->steps.push_back({0, 0.0f, std::move(action)});
    return *this;
}
SequenceRef& SequenceRef::OnComplete(InlineFunction<void()> action) {
    if (auto* seq = tweens ? tweens->Find(sequenceId) : nullptr) seq->onComplete = std::move(action);
    return *this;
}

Tweens::Tween* Tweens::Find(int id) const {
    if (id == 0) return nullptr;
    // Settings are chained right after creation: look at the newest first.
    for (auto it = tweens.rbegin(); it != tweens.rend(); ++it) {
        // Finished entries stay listed until Update drops them, but must already look gone to
        // callers.
        if ((*it)->id == id) return (*it)->finished ? nullptr : it->get();
    }
    return nullptr;
}

Tweens::Tween& Tweens::Make(GameObject* owner, float seconds) {
    std::unique_ptr<Tween> tween;
    if (!spare.empty()) {
        // Spare tweens were reset when put away, so only the fields below need setting.
        tween = std::move(spare.back());
        spare.pop_back();
    } else {
        tween = std::make_unique<Tween>();
    }
    tween->id = nextId++;
    if (nextId <= 0) nextId = 1;
    if (owner) {
        tween->owner = owner;
        tween->hasOwner = true;
    }
    tween->createdAt = currentTime;
    tween->startTime = currentTime;
    tween->duration = std::max(0.0f, seconds);
    tweens.push_back(std::move(tween));
    return *tweens.back();
}

TweenRef Tweens::Move(GameObject* object, Vec2 worldTarget, float seconds) {
    if (!object) return {};
    Tween& t = Make(object, seconds);
    // The start value is read when the tween starts, not here, so a delayed one sets off from
    // wherever the object is by then.
    t.kind = Tween::Kind::Move;
    t.to = worldTarget;
    return {this, t.id};
}

TweenRef Tweens::MoveLocal(GameObject* object, Vec2 localTarget, float seconds) {
    if (!object) return {};
    Tween& t = Make(object, seconds);
    t.kind = Tween::Kind::MoveLocal;
    t.to = localTarget;
    return {this, t.id};
}

TweenRef Tweens::Scale(GameObject* object, Vec2 target, float seconds) {
    if (!object) return {};
    Tween& t = Make(object, seconds);
    t.kind = Tween::Kind::Scale;
    t.to = target;
    return {this, t.id};
}

TweenRef Tweens::Rotate(GameObject* object, float targetDegrees, float seconds) {
    if (!object) return {};
    Tween& t = Make(object, seconds);
    t.kind = Tween::Kind::Rotate;
    // Taken as a plain number, not the shorter way round: from 350 to 10 turns back through 340
    // degrees.
    t.to = {targetDegrees, 0.0f};
    return {this, t.id};
}

TweenRef Tweens::Value(float from, float to, float seconds, InlineFunction<void(float)> onValue, GameObject* owner) {
    Tween& t = Make(owner, seconds);
    t.onUpdate = std::move(onValue);
    t.kind = Tween::Kind::Value;
    t.from = {from, 0.0f};
    t.to = {to, 0.0f};
    return {this, t.id};
}

TweenRef Tweens::DelayedCall(float seconds, InlineFunction<void()> action, GameObject* owner) {
    Tween& t = Make(owner, seconds);
    // The action sits in the completion slot, so an OnComplete chained to this call replaces it.
    t.onComplete = std::move(action);
    return {this, t.id};
}

SequenceRef Tweens::Sequence(GameObject* owner) {
    Tween& t = Make(owner, 0.0f);
    // Its length comes from its steps, not from the zero duration; left empty, it completes on its
    // first step.
    t.isSequence = true;
    return {this, t.id};
}

void Tweens::Cancel(int id, bool callComplete) {
    Tween* t = Find(id);
    if (!t) return;
    t->finished = true;
    for (auto& step : t->steps) {
        // Children stop with their sequence, since Update doesn't step them itself; their own
        // completion actions are not called.
        if (Tween* child = Find(step.tweenId)) child->finished = true;
    }
    if (callComplete && t->onComplete) {
        auto action = std::move(t->onComplete);
        action();
    }
}

void Tweens::Cancel(const GameObject* object) {
    if (!object) return;
    for (auto& t : tweens) {
        if (t->hasOwner && t->owner.Get() == object) t->finished = true;
    }
}

void Tweens::CancelAll() {
    for (auto& t : tweens) t->finished = true;
}

bool Tweens::IsTweening(int id) const { return Find(id) != nullptr; }

bool Tweens::IsTweening(const GameObject* object) const {
    return std::any_of(tweens.begin(), tweens.end(), [object](const auto& t) {
        return !t->finished && t->hasOwner && t->owner.Get() == object;
    });
}

std::size_t Tweens::Count() const {
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->finished; }));
}

bool Tweens::Step(Tween& t, double now) {
    if (t.finished) return true;
    if (t.hasOwner && !t.owner) {  // the object is gone: end quietly
        t.finished = true;
        return true;
    }
    if (t.isSequence) {
        if (!t.started) {
            t.started = true;
            t.stepStart = t.startTime;
        }
        while (t.stepIndex < t.steps.size()) {
            auto& step = t.steps[t.stepIndex];
            if (step.tweenId) {
                Tween* child = Find(step.tweenId);
                if (child) {
                    // Timed from when the step was due, so time left over from the previous step
                    // counts towards this child.
                    if (!child->started) child->startTime = t.stepStart + child->delay;
                    if (!Step(*child, now)) return false;
                    t.stepStart = EndTime(*child);
                }
            } else if (step.call) {
                // Copied, because the action may append to this very sequence and so move the
                // steps in memory.
                auto call = step.call;
                call();
                if (t.finished) return true;  // the call cancelled us
            } else {
                if (now + 1e-7 < t.stepStart + step.wait) return false;
                // Advances by the wait, not to now: a 0.5 s wait from 1.0 noticed at 1.6 makes the
                // next step due at 1.5, and the loop goes on to it in the same frame.
                t.stepStart += step.wait;
            }
            ++t.stepIndex;
        }
        t.finished = true;
        if (t.onComplete) t.onComplete();
        return true;
    }

    // The small slack lets a frame that falls a rounding error short of the start still count;
    // EaseValue clamps the slightly negative progress this can give.
    if (now + 1e-7 < t.startTime) return false;
    if (!t.started) {
        t.started = true;
        Begin(t);
    }
    const double elapsed = now - t.startTime;
    float progress = t.duration <= 0.0f ? 1.0f : static_cast<float>(elapsed / t.duration);
    // Snapped so that rounding can't leave the tween a hair short, which would cost another frame.
    if (progress >= 1.0f - 1e-6f) progress = 1.0f;
    // Odd passes run backward, so a tween with two ping-pong passes ends at its start value.
    const bool reverse = t.pingPong && (t.loopsDone % 2 == 1);
    const float k = EaseValue(t.ease, reverse ? 1.0f - progress : progress);
    Apply(t, k);
    // Value tweens were given their value in Apply; the others are told the eased progress.
    if (t.kind != Tween::Kind::Value && t.onUpdate) t.onUpdate(k);
    if (t.finished) return true;  // cancelled from its own step action
    if (progress < 1.0f) return false;
    ++t.loopsDone;
    if (t.loops < 0 || t.loopsDone < t.loops) {
        // Adds the duration instead of taking now, so lateness isn't lost: a 0.5 s pass from 0
        // seen at 0.6 makes the next one start at 0.5. One call completes one pass at most.
        t.startTime += t.duration;
        // Ping-pong keeps its first start value, as the backward pass has to return there.
        if (!t.pingPong) Begin(t);
        return false;
    }
    t.finished = true;
    if (t.onComplete) {
        auto action = std::move(t.onComplete);
        action();
    }
    return true;
}

// With loops, startTime is that of the current pass: three passes of 0.5 from 1.0 leave it at 2.0,
// so the end is 2.5.
double Tweens::EndTime(const Tween& t) { return t.startTime + t.duration; }

void Tweens::Begin(Tween& t) {
    using Kind = Tween::Kind;
    if (t.kind == Kind::None || t.kind == Kind::Value) return;
    GameObject* object = t.owner.Get();
    if (!object) return;
    const Transform& transform = object->transform;
    switch (t.kind) {
    case Kind::Move: t.from = transform.Position(); break;
    case Kind::MoveLocal: t.from = transform.localPosition; break;
    case Kind::Scale: t.from = transform.localScale; break;
    case Kind::Rotate: t.from = {transform.localRotation, 0.0f}; break;
    default: break;
    }
}

void Tweens::Apply(Tween& t, float k) {
    using Kind = Tween::Kind;
    if (t.kind == Kind::None) return;
    if (t.kind == Kind::Value) {
        if (t.onUpdate) t.onUpdate(Lerp(t.from.x, t.to.x, k));
        return;
    }
    GameObject* object = t.owner.Get();
    if (!object) return;
    Transform& transform = object->transform;
    switch (t.kind) {
    // Converted through the present parent on each step, so the object keeps to its world path
    // even while the parent moves.
    case Kind::Move: transform.SetPosition(Vec2::Lerp(t.from, t.to, k)); break;
    case Kind::MoveLocal: transform.localPosition = Vec2::Lerp(t.from, t.to, k); break;
    case Kind::Scale: transform.localScale = Vec2::Lerp(t.from, t.to, k); break;
    case Kind::Rotate: transform.localRotation = Lerp(t.from.x, t.to.x, k); break;
    default: break;
    }
}

void Tweens::Update(double now) {
    // Set before stepping, so tweens made by the actions are stamped with this frame's time.
    currentTime = now;
    updating = true;
    // Tweens made during this update start counting from now and first step next frame.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *tweens[i];
        if (t.inSequence) continue;  // stepped by its sequence
        Step(t, now);
    }
    updating = false;
    // The finished ones are emptied (what their actions held goes now) and kept for reuse.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i]->finished) {
            *tweens[i] = Tween{};
            spare.push_back(std::move(tweens[i]));
        } else {
            // Closing the gaps keeps creation order, which is both the stepping order and what
            // puts the newest last for Find.
            if (kept != i) tweens[kept] = std::move(tweens[i]);
            ++kept;
        }
    }
    tweens.resize(kept);
}

std::optional<double> Tweens::NextEventTime() const {
    std::optional<double> best;
    auto consider = [&best](double time) {
        if (!best || time < *best) best = time;
    };
    for (const auto& t : tweens) {
        if (t->finished || t->inSequence || t->loops < 0) continue;
        if (t->isSequence) {
            if (t->stepIndex >= t->steps.size()) {
                consider(t->started ? t->stepStart : t->startTime);
                continue;
            }
            const auto& step = t->steps[t->stepIndex];
            const double base = t->started ? t->stepStart : t->startTime;
            if (step.tweenId) {
                if (const Tween* child = Find(step.tweenId)) {
                    // A child not yet started is placed from the step's base: 2.0 with a delay of
                    // 0.5 and a duration of 1.0 gives 3.5.
                    consider(child->started ? EndTime(*child) : base + child->delay + child->duration);
                } else {
                    // The child was cancelled or is done, so the sequence can pass over it at
                    // once.
                    consider(base);
                }
            } else {
                consider(base + step.wait);
            }
        } else {
            // The end of the current pass, not of all the loops.
            consider(t->startTime + t->duration);
        }
    }
    return best;
}

std::optional<double> Tweens::NextMotionTime(double now) const {
    std::optional<double> best;
    auto consider = [&best](double time) {
        if (!best || time < *best) best = time;
    };
    for (const auto& t : tweens) {
        if (t->finished || t->inSequence) continue;
        if (t->hasOwner && !t->owner) {
            consider(now);  // ends quietly on the next step
        } else if (t->isSequence) {
            if (t->stepIndex >= t->steps.size()) {
                consider(t->started ? t->stepStart : t->startTime);
                continue;
            }
            const auto& step = t->steps[t->stepIndex];
            const double base = t->started ? t->stepStart : t->startTime;
            const Tween* child = step.tweenId ? Find(step.tweenId) : nullptr;
            if (child && (child->kind != Tween::Kind::None || child->onUpdate)) {
                // A child under way needs a frame now, and one still in its delay needs none
                // before it starts: at now = 5, a start of 5.4 gives 5.4 and one of 4.8 gives 5.
                consider(std::max(now, child->started ? child->startTime : base + child->delay));
            } else if (child) {
                consider(child->started ? EndTime(*child) : base + child->delay + child->duration);
            } else {
                consider(base + step.wait);
            }
        } else if (t->kind != Tween::Kind::None || t->onUpdate) {
            consider(std::max(now, t->startTime));
        } else {
            consider(t->startTime + t->duration);
        }
    }
    return best;
}

} // namespace Tavrel::Engine
