#pragma once

#include <string>
#include <vector>

#include "engine/Tween.h"

namespace Tavrel::Engine {

// What a track animates. Every value is relative to what the object had before the clip
// touched it: offsets are added to it, multipliers scale it, so a tween that moves or
// scales the object at the same time still gets its way.
enum class AnimatedProperty {
    OffsetX,   // added to the local position
    OffsetY,
    Scale,     // multiplies both axes of the local scale
    ScaleX,    // multiplies one axis
    ScaleY,
    Rotation,  // degrees added to the local rotation
    Alpha,     // multiplies the alpha of the tint (Tintable, else the Renderer's colour)
    TintR,     // multiply the colour channels
    TintG,
    TintB,
};

// The value a property has when nothing animates it: 0 for offsets, 1 for multipliers.
float IdentityValue(AnimatedProperty property);

// The ease of a key shapes the stretch that leads into it, so {0, 1}, {0.3, 1.2, OutBack}
// overshoots on the way to 1.2. The first key's ease is unused.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    Ease ease = Ease::Linear;
};

// One property of the animator's object, or of a descendant named by `target` ("Icon" or
// "Panel/Icon"). Keys are in time order.
struct AnimationTrack {
    std::string target;
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<Keyframe> keys;

    // Holds the first value before the first key and the last after the last key.
    float Sample(float time) const;
};

// A name sent to the animator's listeners when the clip's time passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

// A short procedural clip: data only, shared by every animator that plays it.
struct AnimationClip {
    using Track = AnimationTrack;
    using Event = AnimationEvent;

    float duration = 0.0f;
    bool loop = false;
    // A looping clip that moves slowly enough to be sampled this many times a second (0:
    // every frame). Its values then change only on that beat, shared by every animator on
    // the world clock, so a screen where only such clips play is drawn a few times a second.
    float framesPerSecond = 0.0f;
    std::vector<Track> tracks;
    std::vector<Event> events;

    AnimationClip& Add(AnimatedProperty property, std::vector<Keyframe> keys, std::string target = {});
    AnimationClip& AddEvent(float time, std::string name);
};

} // namespace Tavrel::Engine
