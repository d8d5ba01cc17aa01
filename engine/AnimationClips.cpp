/*
 * Builds the stock clips as keyframe tables and wires some of them into ready-made popup and
 * button animators. A clip without parameters is built on the first call, kept in a function-local
 * static and handed out as a shared pointer to const, so its users play the same data. Values are
 * multipliers or offsets on the object's own state, so a clip that ends on 1 (or 0 for offsets)
 * can be released without a jump, while one that ends elsewhere relies on the animator holding its
 * last frame.
 */
#include "engine/AnimationClips.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace Tavrel::Engine {

namespace AnimationClips {

namespace {
using P = AnimatedProperty;

// Returns a non-const clip so that callers can still set framesPerSecond before it is published as
// a const ClipPtr.
std::shared_ptr<AnimationClip> Make(float duration, bool loop, std::initializer_list<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = duration;
    clip->loop = loop;
    // Copied because the list's backing array does not outlive the call.
    clip->tracks.assign(tracks.begin(), tracks.end());
    return clip;
}

// The empty target means the animator's own object rather than a descendant.
AnimationTrack Track(P property, std::vector<Keyframe> keys) { return {{}, property, std::move(keys)}; }
} // namespace

ClipPtr Pop() {
    static const ClipPtr clip =
        Make(0.3f, false, {Track(P::Scale, {{0.0f, 1.0f}, {0.12f, 1.2f, Ease::OutQuad}, {0.3f, 1.0f, Ease::InOutQuad}})});
    return clip;
}

// Gentle breathing loops: thirty steps a second are as smooth to the eye, at half the drawing.
ClipPtr Pulse() {
    static const ClipPtr clip = [] {
        auto c = Make(1.0f, true, {Track(P::Scale, {{0.0f, 1.0f}, {0.5f, 1.06f, Ease::InOutSine}, {1.0f, 1.0f, Ease::InOutSine}})});
        // Has to be set before the clip is shared. The animator then samples on a beat of the
        // world clock, 1/30 s apart.
        c->framesPerSecond = 30.0f;
        return c;
    }();
    return clip;
}

ClipPtr SelectedPulse() {
    static const ClipPtr clip = [] {
        // A loop has to end on the value it starts with, here 1, or it would jump at each wrap.
        auto c = Make(0.7f, true, {Track(P::Scale, {{0.0f, 1.0f}, {0.35f, 1.14f, Ease::InOutSine}, {0.7f, 1.0f, Ease::InOutSine}})});
        c->framesPerSecond = 30.0f;
        return c;
    }();
    return clip;
}

ClipPtr Shake() {
    // Only this default shake is cached; the overload with parameters builds a new clip on each
    // call.
    static const ClipPtr clip = Shake(0.08f);
    return clip;
}

ClipPtr Shake(float a, float seconds) {
    // Key times are laid out for 0.4 s and stretched by s: with 0.8 s, s is 2 and the first peak
    // moves from 0.05 to 0.1 s. An amplitude of 10 swings 10, -10, 7, -5, 3, -1.5 and back to 0.
    const float s = seconds / 0.4f;
    return Make(seconds, false,
                {Track(P::OffsetX, {{0.0f, 0.0f},
                                    {0.05f * s, a, Ease::OutSine},
                                    {0.1f * s, -a, Ease::InOutSine},
                                    {0.15f * s, 0.7f * a, Ease::InOutSine},
                                    {0.2f * s, -0.5f * a, Ease::InOutSine},
                                    {0.27f * s, 0.3f * a, Ease::InOutSine},
                                    {0.33f * s, -0.15f * a, Ease::InOutSine},
                                    {0.4f * s, 0.0f, Ease::InOutSine}})});
}

ClipPtr FadeOut() {
    static const ClipPtr clip = Make(0.3f, false, {Track(P::Alpha, {{0.0f, 1.0f}, {0.3f, 0.0f, Ease::OutQuad}})});
    return clip;
}

ClipPtr FadeIn() {
    static const ClipPtr clip = Make(0.3f, false, {Track(P::Alpha, {{0.0f, 0.0f}, {0.3f, 1.0f, Ease::OutQuad}})});
    return clip;
}

ClipPtr Squash() {
    // The axes move against each other so the area stays nearly constant: 1.18 * 0.82 is about
    // 0.97, and 0.94 * 1.06 about 1.0.
    static const ClipPtr clip = Make(
        0.3f, false,
        {Track(P::ScaleX, {{0.0f, 1.0f}, {0.08f, 1.18f, Ease::OutQuad}, {0.18f, 0.94f, Ease::InOutQuad}, {0.3f, 1.0f, Ease::OutQuad}}),
         Track(P::ScaleY, {{0.0f, 1.0f}, {0.08f, 0.82f, Ease::OutQuad}, {0.18f, 1.06f, Ease::InOutQuad}, {0.3f, 1.0f, Ease::OutQuad}})});
    return clip;
}

ClipPtr ShrinkAway() {
    // Alpha holds at 1 until 0.1 s, so the swell that peaks at 0.08 s is seen at full strength
    // before the fade.
    static const ClipPtr clip =
        Make(0.3f, false,
             {Track(P::Scale, {{0.0f, 1.0f}, {0.08f, 1.15f, Ease::OutQuad}, {0.3f, 0.0f, Ease::InQuad}}),
              Track(P::Alpha, {{0.0f, 1.0f}, {0.1f, 1.0f}, {0.3f, 0.0f, Ease::InQuad}})});
    return clip;
}

ClipPtr Wiggle() {
    // The keys end at 0.5 s of 1.2, leaving 0.7 s of rest per loop. With framesPerSecond left at
    // 0, Animator::StillUntil can skip drawing through that rest.
    static const ClipPtr clip = Make(1.2f, true,
                                     {Track(P::Rotation, {{0.0f, 0.0f},
                                                          {0.1f, 10.0f, Ease::OutSine},
                                                          {0.2f, -10.0f, Ease::InOutSine},
                                                          {0.3f, 8.0f, Ease::InOutSine},
                                                          {0.4f, -6.0f, Ease::InOutSine},
                                                          {0.5f, 0.0f, Ease::InOutSine}}),
                                      Track(P::Scale, {{0.0f, 1.0f}, {0.25f, 1.08f, Ease::OutSine}, {0.5f, 1.0f, Ease::InSine}})});
    return clip;
}

ClipPtr PressedDown() {
    static const ClipPtr clip = Make(0.1f, false, {Track(P::Scale, {{0.0f, 1.0f}, {0.1f, 0.9f, Ease::OutQuad}})});
    return clip;
}

ClipPtr Release() {
    // Starts at the 0.9 where PressedDown ends; change both together or the scale jumps between
    // them.
    static const ClipPtr clip = Make(0.2f, false, {Track(P::Scale, {{0.0f, 0.9f}, {0.2f, 1.0f, Ease::OutBack}})});
    return clip;
}

ClipPtr Click() {
    // OutBack carries the scale slightly past 1 before it settles.
    static const ClipPtr clip =
        Make(0.25f, false, {Track(P::Scale, {{0.0f, 1.0f}, {0.08f, 0.9f, Ease::OutQuad}, {0.25f, 1.0f, Ease::OutBack}})});
    return clip;
}

ClipPtr PopupOpen() {
    // Alpha has its last key at 0.2 s and holds 1 from there, so the overshoot to 1.05 is shown
    // opaque.
    static const ClipPtr clip =
        Make(0.35f, false,
             {Track(P::Scale, {{0.0f, 0.6f}, {0.25f, 1.05f, Ease::OutQuad}, {0.35f, 1.0f, Ease::InOutQuad}}),
              Track(P::Alpha, {{0.0f, 0.0f}, {0.2f, 1.0f, Ease::OutQuad}})});
    return clip;
}

ClipPtr PopupClose() {
    // InBack first pulls the other way, so the popup swells a little above 1 before it shrinks.
    static const ClipPtr clip = Make(0.4f, false,
                                     {Track(P::Scale, {{0.0f, 1.0f}, {0.4f, 0.6f, Ease::InBack}}),
                                      Track(P::Alpha, {{0.0f, 1.0f}, {0.4f, 0.0f, Ease::InQuad}})});
    return clip;
}

ClipPtr Bounce() {
    // The swings around 1 die down: +0.2, -0.08, +0.06, -0.02, then 0.
    static const ClipPtr clip = Make(0.6f, false,
                                     {Track(P::Scale, {{0.0f, 1.0f},
                                                       {0.12f, 1.2f, Ease::OutQuad},
                                                       {0.27f, 0.92f, Ease::InOutQuad},
                                                       {0.4f, 1.06f, Ease::InOutQuad},
                                                       {0.5f, 0.98f, Ease::InOutQuad},
                                                       {0.6f, 1.0f, Ease::InOutQuad}})});
    return clip;
}

} // namespace AnimationClips

// The engine's own ready-made animators: popups and buttons.

Animator* Animator::MakePopupAnimator(GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    a->defaultState = "Open";
    // "Open" as the default state plays the opening whenever the component is enabled. "Idle" has
    // no clip, so the animator gives the object its own values back there. "Close" names no next
    // state and therefore holds its shrunken, transparent last frame until another trigger.
    a->AddState("Open", AnimationClips::PopupOpen(), "Idle").AddState("Idle").AddState("Close", AnimationClips::PopupClose());
    a->AddTrigger("Open", "Open").AddTrigger("Close", "Close");
    return a;
}

Animator* Animator::MakeButtonAnimator(GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    a->defaultState = "Idle";
    // A new "Pressed" trigger during the click enters the state again and restarts the clip from
    // its beginning.
    a->AddState("Idle").AddState("Pressed", AnimationClips::Click(), "Idle");
    a->AddTrigger("Pressed", "Pressed");
    return a;
}

} // namespace Tavrel::Engine
