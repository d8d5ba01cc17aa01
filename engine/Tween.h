#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/InlineFunction.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
};

// The eased value of progress t in [0, 1]; Back and Elastic overshoot on purpose.
float EaseValue(Ease ease, float t);

// Settings of a tween that was just made; chain them: `tweens.Move(o, p, 0.3f).SetEase(Ease::InQuad)`.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(Tweens* owner, int id) : tweens(owner), tweenId(id) {}

    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    // Called after the last step, unless the tween was cancelled or its object destroyed.
    TweenRef& OnComplete(InlineFunction<void()> action);
    // Called on every step with the tweened value (value tweens) or the eased progress.
    TweenRef& OnUpdate(InlineFunction<void(float)> action);
    // Repeats `count` times (-1: forever), going back and forth with `pingPong`.
    TweenRef& SetLoops(int count, bool pingPong = false);

    int Id() const { return tweenId; }
    explicit operator bool() const { return tweenId != 0; }

private:
    Tweens* tweens = nullptr;
    int tweenId = 0;
};

// A chain of tweens, waits and calls, run one after another.
class SequenceRef {
public:
    SequenceRef() = default;
    SequenceRef(Tweens* owner, int id) : tweens(owner), sequenceId(id) {}

    SequenceRef& Append(const TweenRef& tween);
    SequenceRef& AppendDelay(float seconds);
    SequenceRef& AppendCallback(std::function<void()> action);
    SequenceRef& OnComplete(InlineFunction<void()> action);

    int Id() const { return sequenceId; }

private:
    Tweens* tweens = nullptr;
    int sequenceId = 0;
};

// The value-tweening service of a world. Tweens are timed by the world clock: a tween of
// d seconds made at time t ends on the first frame at or after t + delay + d.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenRef Move(GameObject* object, Vec2 worldTarget, float seconds);
    TweenRef MoveLocal(GameObject* object, Vec2 localTarget, float seconds);
    TweenRef Scale(GameObject* object, Vec2 target, float seconds);
    TweenRef Rotate(GameObject* object, float targetDegrees, float seconds);
    // A value from `from` to `to`, reported through OnUpdate; with an owner it ends quietly
    // when the owner is destroyed.
    TweenRef Value(float from, float to, float seconds, InlineFunction<void(float)> onValue = {},
                   GameObject* owner = nullptr);
    // Calls `action` after `seconds`.
    TweenRef DelayedCall(float seconds, InlineFunction<void()> action, GameObject* owner = nullptr);
    SequenceRef Sequence(GameObject* owner = nullptr);

    // Cancelling never calls the completion action unless asked to.
    void Cancel(int id, bool callComplete = false);
    void Cancel(const GameObject* object);
    void CancelAll();
    bool IsTweening(int id) const;
    bool IsTweening(const GameObject* object) const;
    std::size_t Count() const;

    void Update(double now);
    // The clock's current time, for tweens made between frames.
    void SetNow(double now) { currentTime = now; }
    // When the next running tween (loops forever excluded) ends or moves on; nullopt if none.
    std::optional<double> NextEventTime() const;
    // When the next frame must be drawn for tweens: `now` while one moves something (looping
    // ones included), the start of the next one still waiting on its delay, the end of a
    // delayed call (which moves nothing); nullopt if there is no tween.
    std::optional<double> NextMotionTime(double now) const;

private:
    friend class TweenRef;
    friend class SequenceRef;
    struct Tween;

    Tween* Find(int id) const;
    Tween& Make(GameObject* owner, float seconds);
    bool Step(Tween& tween, double now);  // true when finished
    static double EndTime(const Tween& tween);
    // Takes the start value of what the tween drives; sets it for eased progress k.
    static void Begin(Tween& tween);
    static void Apply(Tween& tween, float k);

    std::vector<std::unique_ptr<Tween>> tweens;
    // Finished tweens, emptied, for the next ones made: a move makes dozens.
    std::vector<std::unique_ptr<Tween>> spare;
    int nextId = 1;
    double currentTime = 0.0;
    bool updating = false;
};

} // namespace Tavrel::Engine
