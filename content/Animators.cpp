/*
 * Builds the animators for pieces, HUD elements and the character. Each function adds an Animator
 * to the given object, names Idle as its resting state, declares the states with their clips, and
 * then maps trigger names to those states. A state given a third argument goes on to that state
 * when its clip is over; the others hold until another trigger arrives.
 */
#include "content/Animators.h"

#include "engine/AnimationClips.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace Tavrel::Content::Animators {

using Engine::Animator;
namespace Clips = Engine::AnimationClips;

Animator* Piece(Engine::GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    a->defaultState = "Idle";
    a->AddState("Idle")
        .AddState("Pressed", Clips::PressedDown())
        .AddState("Unpressed", Clips::Release(), "Idle")
        .AddState("Kill", Clips::ShrinkAway())
        .AddState("SuggestedMatch", Clips::Wiggle())
        .AddState("Selected", Clips::SelectedPulse())
        .AddState("Falling", Clips::Squash(), "Idle");
    // Pressed, Kill, SuggestedMatch and Selected have no following state, so Reset is the direct
    // way back to Idle.
    a->AddTrigger("Pressed", "Pressed")
        .AddTrigger("Unpressed", "Unpressed")
        .AddTrigger("Kill", "Kill")
        .AddTrigger("SuggestedMatch", "SuggestedMatch")
        .AddTrigger("Selected", "Selected")
        .AddTrigger("Reset", "Idle")
        .AddTrigger("Falling", "Falling");
    return a;
}

Animator* Pop(Engine::GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    a->defaultState = "Idle";
    a->AddState("Idle").AddState("Pop", Clips::Pop(), "Idle");
    // Two trigger names share one state, so both give the same pop.
    a->AddTrigger("Pop", "Pop").AddTrigger("GoalAchieved", "Pop");
    return a;
}

Animator* Character(Engine::GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    a->defaultState = "Idle";
    a->AddState("Idle").AddState("Happy", Clips::Bounce(), "Idle").AddState("HappyAlways", Clips::Pulse());
    a->AddTrigger("Happy", "Happy").AddTrigger("HappyAlways", "HappyAlways");
    return a;
}

} // namespace Tavrel::Content::Animators
