#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClips.h"
#include "engine/AnimationEventReceiver.h"
#include "engine/Tintable.h"
#include "engine/World.h"

namespace Tavrel::Engine {
namespace {

// Stands in for a sprite or UI picture.
class FakeTint : public Behaviour, public Tintable {
public:
    Color tint = Color::Hex(0x808080);
    void SetTint(Color c) override { tint = c; }
    Color Tint() const override { return tint; }
};

// Collects the animation events its object receives.
class EventLog : public Behaviour, public AnimationEventReceiver {
public:
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
};

// A resting "Idle" state (the default, and where "Reset" goes) and a few of the engine's
// clips, each a state fired by a trigger of its own name; the squash goes back to rest.
Animator* ClipsAnimator(GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    a->defaultState = "Idle";
    a->AddState("Idle")
        .AddState("Press", AnimationClips::PressedDown())
        .AddState("ShrinkAway", AnimationClips::ShrinkAway())
        .AddState("Wiggle", AnimationClips::Wiggle())
        .AddState("Squash", AnimationClips::Squash(), "Idle");
    for (const char* name : {"Press", "ShrinkAway", "Wiggle", "Squash"}) a->AddTrigger(name, name);
    a->AddTrigger("Reset", "Idle");
    return a;
}

// A one-shot pop fired by a trigger of another name.
Animator* PopAnimator(GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    a->defaultState = "Idle";
    a->AddState("Idle").AddState("Pop", AnimationClips::Pop(), "Idle");
    a->AddTrigger("Celebrate", "Pop");
    return a;
}

std::shared_ptr<AnimationClip> ClipOf(float duration, bool loop, AnimatedProperty property, std::vector<Keyframe> keys) {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = duration;
    clip->loop = loop;
    clip->Add(property, std::move(keys));
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : scope(world) {
        object = world.CreateObject("Piece");
        object->transform.localPosition = {3.0f, 4.0f};
        object->transform.localScale = {2.0f, 2.0f};
        tint = object->AddComponent<FakeTint>();
        log = object->AddComponent<EventLog>();
    }

    Vec2 Scale() const { return object->transform.localScale; }
    // Steps in frames of `frame` seconds until `seconds` have passed.
    void Run(float seconds, float frame = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) world.Step(frame);
    }

    World world;
    World::Scope scope;
    GameObject* object;
    FakeTint* tint;
    EventLog* log;
};

// Each case fires one trigger and reads the object at known clip times. Base values are
// not identity (scale 2, position (3, 4), grey tint) so offsets and multipliers show.
TEST_F(AnimatorTest, TriggersPlayTheirClipsAtTheClockTime) {
    struct Sample {
        float at;  // seconds since the trigger
        float scale, x, alpha;
        const char* state;
    };
    struct Case {
        const char* trigger;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        // scale 1 -> 0.9 with OutQuad over 0.1 s: halfway is 1 - 0.1 * 0.75; then it holds.
        {"Press", {{0.05f, 2.0f * 0.925f, 3.0f, 1.0f, "Press"}, {0.5f, 1.8f, 3.0f, 1.0f, "Press"}}},
        // The custom clip: 1 -> 2 with InQuad over one second, back to rest at the end.
        {"Grow", {{0.5f, 2.0f * 1.25f, 3.0f, 1.0f, "Grow"}, {1.0f, 2.0f, 3.0f, 1.0f, "Idle"}}},
        // Shrink away: past its swell to 1.15 at 0.08 it falls with InQuad; alpha is still
        // full at 0.1; both are 0 at the end, and held.
        {"ShrinkAway", {{0.1f, 2.0f * (1.15f - 1.15f * (0.02f / 0.22f) * (0.02f / 0.22f)), 3.0f, 1.0f, "ShrinkAway"},
                  {0.3f, 0.0f, 3.0f, 0.0f, "ShrinkAway"}}},
        // Shake moves as an offset of 0.08 at its first key and puts the position back.
        {"Shake", {{0.05f, 2.0f, 3.08f, 1.0f, "Shake"}, {0.4f, 2.0f, 3.0f, 1.0f, "Idle"}}},
    };
    auto* animator = ClipsAnimator(object);
    animator->AddState("Grow", ClipOf(1.0f, false, AnimatedProperty::Scale, {{0.0f, 1.0f}, {1.0f, 2.0f, Ease::InQuad}}), "Idle");
    animator->AddState("Shake", AnimationClips::Shake(), "Idle");
    animator->AddTrigger("Grow", "Grow").AddTrigger("Shake", "Shake");
    world.Step(0.05f);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        animator->SetTrigger("Reset");
        world.Step(0.05f);
        ASSERT_EQ(Scale(), Vec2(2.0f, 2.0f));
        animator->SetTrigger(c.trigger);
        float now = 0.0f;
        for (const Sample& s : c.samples) {
            Run(s.at - now);
            now = s.at;
            EXPECT_NEAR(Scale().x, s.scale, 1e-4f) << "at " << s.at;
            EXPECT_NEAR(Scale().y, s.scale, 1e-4f) << "at " << s.at;
            EXPECT_NEAR(object->transform.localPosition.x, s.x, 1e-4f) << "at " << s.at;
            EXPECT_NEAR(tint->tint.a, s.alpha, 1e-4f) << "at " << s.at;
            EXPECT_EQ(animator->CurrentState(), s.state) << "at " << s.at;
        }
    }
    // The grey of the tint was multiplied, never replaced.
    EXPECT_NEAR(tint->tint.r, 128.0f / 255.0f, 1e-6f);
}

TEST_F(AnimatorTest, APlayingClipKeepsTheWindowDrawingAndARestingStateLetsItSleep) {
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Idle").AddState("Pulse", ClipOf(1.0f, true, AnimatedProperty::Scale, {{0.0f, 1.0f}, {1.0f, 2.0f}}));
    animator->AddTrigger("Pulse", "Pulse").AddTrigger("Reset", "Idle");
    Run(0.2f);
    EXPECT_FALSE(world.NextFrameTime().has_value());
    animator->SetTrigger("Pulse");
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time, 1e-9) << "a trigger waiting for Update";
    Run(3.0f);
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time, 1e-9) << "a looping clip plays on";
    EXPECT_FALSE(world.NextEventTime().has_value()) << "though running until idle does not wait for it";
    animator->SetTrigger("Reset");
    Run(0.2f);
    EXPECT_FALSE(world.NextFrameTime().has_value());
}

TEST_F(AnimatorTest, ASlowLoopChangesOnlyOnItsBeatAndLetsTheWindowSleepBetween) {
    auto clip = ClipOf(1.0f, true, AnimatedProperty::Scale, {{0.0f, 1.0f}, {1.0f, 2.0f}});
    clip->framesPerSecond = 10.0f;
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Float", clip);
    Run(0.32f, 0.02f);  // world time 0.32: the last beat was at 0.3
    EXPECT_NEAR(Scale().x, 2.0f * 1.3f, 1e-3f) << "sampled at the beat, not at the frame";
    ASSERT_TRUE(world.NextFrameTime().has_value());
    EXPECT_NEAR(*world.NextFrameTime(), 0.4, 1e-6) << "the next beat";
    EXPECT_FALSE(world.NextEventTime().has_value()) << "running until idle still does not wait for it";
    world.Step(0.04f);  // 0.36: between beats nothing moves
    EXPECT_NEAR(Scale().x, 2.0f * 1.3f, 1e-3f);
    world.Step(0.04f);  // 0.40: the beat
    EXPECT_NEAR(Scale().x, 2.0f * 1.4f, 1e-3f);
}

TEST_F(AnimatorTest, ALoopRestingAfterItsLastKeyLetsTheWindowSleepUntilItMovesAgain) {
    // Moves for 0.5 s of each 1.2 s, like a hint's wiggle, with an event in the pause.
    auto clip = ClipOf(1.2f, true, AnimatedProperty::Scale, {{0.0f, 1.0f}, {0.25f, 1.5f}, {0.5f, 1.0f}});
    clip->AddEvent(0.9f, "Tick");
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Wiggle", clip);
    Run(0.3f, 0.02f);
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time, 1e-9) << "moving: every frame";
    Run(0.3f, 0.02f);  // 0.6: resting
    const Vec2 resting = Scale();
    EXPECT_NEAR(*world.NextFrameTime(), 0.9, 1e-5) << "the event in the pause";
    Run(0.4f, 0.02f);  // 1.0: after the event
    EXPECT_NEAR(*world.NextFrameTime(), 1.2, 1e-5) << "the loop's restart";
    EXPECT_EQ(Scale(), resting);
    Run(0.3f, 0.02f);  // 1.3: moving again
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time, 1e-9);
    EXPECT_GT(Scale().x, resting.x);
}

TEST_F(AnimatorTest, AOneShotReturnsToTheDefaultStateAndItsBaseValues) {
    auto* animator = PopAnimator(object);
    world.Step(0.05f);
    animator->SetTrigger("Celebrate");
    world.Step(0.1f);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_GT(Scale().x, 2.0f);
    Run(0.25f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(Scale(), Vec2(2.0f, 2.0f));  // exactly: the captured base is written back
}

TEST_F(AnimatorTest, UnknownOrUnmappedTriggersAndTakenBackTriggersDoNothing) {
    auto* animator = ClipsAnimator(object);
    animator->AddTrigger("Broken", "NoSuchState");
    world.Step(0.05f);

    animator->SetTrigger("NoSuchTrigger");
    animator->SetTrigger("Broken");
    animator->Play("NoSuchState");
    animator->SetTrigger("Press");
    animator->ResetTrigger("Press");
    Run(0.2f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(Scale(), Vec2(2.0f, 2.0f));
}

// The set-up may change after the animator has played: a trigger fired before its state
// existed, a trigger pointed elsewhere, a state's follower added late. Each firing goes by
// the set-up as it stands then.
TEST_F(AnimatorTest, TriggersAndFollowersGoByTheSetUpAsItStandsWhenFired) {
    auto* animator = ClipsAnimator(object);
    animator->AddTrigger("Late", "Grow");
    world.Step(0.05f);
    animator->SetTrigger("Late");  // no "Grow" yet: nothing happens
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->AddState("Grow", ClipOf(0.2f, false, AnimatedProperty::Scale, {{0.0f, 1.0f}, {0.2f, 1.5f}}));
    animator->SetTrigger("Late");
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Grow");
    Run(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Grow");  // held: it has no follower

    animator->AddState("Grow", ClipOf(0.2f, false, AnimatedProperty::Scale, {{0.0f, 1.0f}, {0.2f, 1.5f}}), "Idle");
    animator->AddTrigger("Late", "Squash");  // pointed elsewhere
    animator->SetTrigger("Late");
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Squash");
    animator->Play("Grow");
    Run(0.4f);
    EXPECT_EQ(animator->CurrentState(), "Idle");  // the follower added late
    EXPECT_EQ(Scale(), Vec2(2.0f, 2.0f));
}

// A behaviour that fires a trigger at a given frame, from its own Update.
class TriggerAtFrame : public Behaviour {
public:
    Animator* animator = nullptr;
    std::uint64_t frame = 0;
    void Update() override {
        if (animator && GetWorld().clock.frameCount == frame) animator->SetTrigger("Grow");
    }
};

TEST_F(AnimatorTest, AClipCountsFromItsTriggerWhicheverBehaviourRunsFirst) {
    auto grow = ClipOf(1.0f, false, AnimatedProperty::Scale, {{0.0f, 1.0f}, {1.0f, 2.0f}});
    float seen[2] = {};
    for (bool triggerFirst : {true, false}) {
        GameObject* o = world.CreateObject("O");
        TriggerAtFrame* firer = triggerFirst ? o->AddComponent<TriggerAtFrame>() : nullptr;
        auto* animator = o->AddComponent<Animator>();
        animator->AddState("Idle").AddState("Grow", grow).AddTrigger("Grow", "Grow");
        if (!firer) firer = o->AddComponent<TriggerAtFrame>();
        firer->animator = animator;
        firer->frame = world.clock.frameCount + 2;
        for (int i = 0; i < 5; ++i) world.Step(0.1f);
        seen[triggerFirst ? 0 : 1] = o->transform.localScale.x;
    }
    EXPECT_NEAR(seen[0], 1.3f, 1e-4f);  // fired 0.3 s before the last frame
    EXPECT_NEAR(seen[1], seen[0], 1e-5f);
}

// Pool reuse: a piece killed half-way and hidden comes back whole, in its default state.
TEST_F(AnimatorTest, HidingPutsBackTheCapturedValuesAndShowingRestartsTheDefaultState) {
    auto* animator = ClipsAnimator(object);
    world.Step(0.05f);
    animator->SetTrigger("ShrinkAway");
    Run(0.25f);
    ASSERT_LT(Scale().x, 1.0f);
    ASSERT_LT(tint->tint.a, 1.0f);

    object->SetActive(false);
    EXPECT_EQ(Scale(), Vec2(2.0f, 2.0f));
    EXPECT_EQ(tint->tint, Color::Hex(0x808080));
    animator->SetTrigger("ShrinkAway");  // fired on a hidden piece: ignored

    object->transform.localScale = {3.0f, 3.0f};  // the pool's user resizes it meanwhile
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    Run(0.5f);
    EXPECT_EQ(Scale(), Vec2(3.0f, 3.0f));

    // The new size is the base of the next clip.
    animator->SetTrigger("Press");
    Run(0.2f);
    EXPECT_NEAR(Scale().x, 2.7f, 1e-5f);
}

TEST_F(AnimatorTest, ATweenMovingAndScalingThePieceWinsOverTheClip) {
    auto* animator = ClipsAnimator(object);
    world.Step(0.05f);
    // A falling piece squashes on arrival while another tween already moves it on.
    animator->SetTrigger("Squash");
    world.tweens.Move(object, {3.0f, -2.0f}, 0.2f).SetEase(Ease::InQuad);
    Run(0.1f);
    EXPECT_NE(Scale().x, Scale().y);  // squashing
    Run(0.3f);
    EXPECT_EQ(object->transform.localPosition, Vec2(3.0f, -2.0f));
    EXPECT_EQ(Scale(), Vec2(2.0f, 2.0f));

    // A hint wiggles (and swells) while a tween scales the piece: the tween's value stands.
    animator->SetTrigger("Wiggle");
    world.tweens.Scale(object, {1.0f, 1.0f}, 0.2f);
    Run(0.5f);
    animator->SetTrigger("Reset");
    world.Step(0.05f);
    EXPECT_EQ(Scale(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(object->transform.localRotation, 0.0f);
}

TEST_F(AnimatorTest, EventsFireOnceOnTheFrameThatPassesThem) {
    auto clip = ClipOf(0.5f, false, AnimatedProperty::Scale, {{0.0f, 1.0f}, {0.5f, 1.1f}});
    clip->AddEvent(0.0f, "Start").AddEvent(0.25f, "PlayParticles").AddEvent(0.5f, "End");
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Idle").AddState("Jump", clip, "Idle").AddTrigger("Jump", "Jump");
    std::vector<std::pair<std::string, std::uint64_t>> heard;
    animator->onEvent.push_back([&](const std::string& e) { heard.emplace_back(e, world.clock.frameCount); });
    world.Step(0.1f);

    animator->SetTrigger("Jump");
    const std::uint64_t fired = world.clock.frameCount;
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    // Clip time after frame k is 0.1 k: 0.25 is passed on the third frame, 0.5 on the fifth.
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"Start", fired + 1}, {"PlayParticles", fired + 3}, {"End", fired + 5}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Start", "PlayParticles", "End"}));
}

TEST_F(AnimatorTest, AHandlerThatHidesTheObjectEndsTheClipThere) {
    auto clip = ClipOf(0.4f, false, AnimatedProperty::Scale, {{0.0f, 1.0f}, {0.4f, 0.5f}});
    clip->AddEvent(0.2f, "Disable").AddEvent(0.3f, "Never");
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Idle").AddState("Stripe", clip);
    std::vector<std::string> heard;
    animator->onEvent.push_back([&heard](const std::string& e) { heard.push_back(e); });
    animator->onEvent.push_back([this](const std::string& e) {
        if (e == "Disable") object->SetActive(false);  // as a "hide yourself" event behaviour does
    });
    world.Step(0.1f);
    animator->Play("Stripe");
    Run(0.6f, 0.1f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(heard, std::vector<std::string>{"Disable"});
    EXPECT_TRUE(log->events.empty());  // the object was gone before its behaviours' turn
    EXPECT_EQ(Scale(), Vec2(2.0f, 2.0f));
}

TEST_F(AnimatorTest, RunningUntilIdleWaitsForEventsButNotForLoops) {
    auto* animator = ClipsAnimator(object);
    auto withEvent = std::make_shared<AnimationClip>(*AnimationClips::Pop());
    withEvent->AddEvent(0.2f, "Popped");
    animator->AddState("Pop", withEvent, "Idle").AddTrigger("Pop", "Pop");
    world.Step(0.05f);

    // A looping hint alone leaves the world idle.
    animator->SetTrigger("Wiggle");
    const double start = world.clock.time;
    EXPECT_TRUE(world.RunUntilIdle(60.0));
    EXPECT_LT(world.clock.time - start, 0.5);
    world.Step(0.05f);
    EXPECT_EQ(animator->CurrentState(), "Wiggle");
    EXPECT_TRUE(world.RunUntilIdle(60.0));

    // A one-shot with an event gets the frames it needs, from a trigger fired between frames.
    animator->SetTrigger("Pop");
    const double fired = world.clock.time;
    EXPECT_TRUE(world.RunUntilIdle(60.0));
    EXPECT_EQ(log->events, std::vector<std::string>{"Popped"});
    EXPECT_GE(world.clock.time - fired, 0.2 - 1e-4);
    EXPECT_LT(world.clock.time - fired, 0.3);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventOncePerLoop) {
    auto clip = ClipOf(1.0f, true, AnimatedProperty::Rotation, {{0.0f, 0.0f}, {0.5f, 10.0f}, {1.0f, 0.0f}});
    clip->AddEvent(0.5f, "Beat");
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Loop", clip);
    world.Step(0.1f);
    Run(3.0f, 0.1f);  // passes 0.5, 1.5 and 2.5 of the loop
    EXPECT_EQ(log->events.size(), 3u);
    world.Step(10.0f);  // a jump of the clock fires it once, not ten times
    EXPECT_EQ(log->events.size(), 4u);
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorTest, APopupOpensFromSmallOnItsFirstFrameAndCloseHoldsItFaded) {
    GameObject* popup = world.CreateObject("Popup");
    auto* popupTint = popup->AddComponent<FakeTint>();
    popupTint->tint = Color::White();
    {
        World::ConstructionScope building(world);  // as a template is copied
        Animator::MakePopupAnimator(popup);
    }
    EXPECT_NEAR(popup->transform.localScale.x, 0.6f, 1e-6f);  // before any Update
    EXPECT_NEAR(popupTint->tint.a, 0.0f, 1e-6f);
    Run(0.5f);
    EXPECT_EQ(popup->transform.localScale, Vec2(1.0f, 1.0f));
    EXPECT_EQ(popupTint->tint, Color::White());

    popup->GetComponent<Animator>()->Play("Close");
    Run(0.45f);
    EXPECT_NEAR(popup->transform.localScale.x, 0.6f, 1e-5f);
    EXPECT_NEAR(popupTint->tint.a, 0.0f, 1e-6f);
    EXPECT_EQ(popup->GetComponent<Animator>()->CurrentState(), "Close");
}

// A picture that keeps its colour in 8 bits a channel.
class RoundingTint : public FakeTint {
public:
    void SetTint(Color c) override {
        auto q = [](float v) { return std::round(v * 255.0f) / 255.0f; };
        tint = {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
};

TEST_F(AnimatorTest, ATintThatRoundsWhatItStoresStillFadesFromItsBase) {
    GameObject* label = world.CreateObject("Label");
    auto* rounding = label->AddComponent<RoundingTint>();
    rounding->tint = Color::White();
    auto* animator = label->AddComponent<Animator>();
    animator->AddState("Idle").AddState("Fade", ClipOf(1.0f, false, AnimatedProperty::Alpha, {{0.0f, 1.0f}, {1.0f, 0.0f}}), "Idle");
    world.Step(0.05f);
    animator->Play("Fade");
    Run(0.5f);
    EXPECT_NEAR(rounding->tint.a, 0.5f, 1.0f / 255.0f);
    Run(0.6f);
    EXPECT_EQ(rounding->tint, Color::White());
}

TEST_F(AnimatorTest, TracksReachNamedChildren) {
    GameObject* icon = world.CreateObject("Icon", world.CreateObject("Panel", object));
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = 1.0f;
    clip->Add(AnimatedProperty::Rotation, {{0.0f, 0.0f}, {1.0f, 90.0f}}, "Panel/Icon");
    clip->Add(AnimatedProperty::Scale, {{0.0f, 1.0f}, {1.0f, 3.0f}}, "Missing");
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Idle").AddState("Spin", clip, "Idle");
    world.Step(0.05f);
    animator->Play("Spin");
    Run(0.5f);
    EXPECT_NEAR(icon->transform.localRotation, 45.0f, 1e-3f);
    EXPECT_EQ(Scale(), Vec2(2.0f, 2.0f));
    Run(0.6f);
    EXPECT_EQ(icon->transform.localRotation, 0.0f);
}

} // namespace
} // namespace Tavrel::Engine
