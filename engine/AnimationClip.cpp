/*
 * Evaluates animation tracks at a given time and offers chainable calls that append tracks and
 * events to a clip.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace Tavrel::Engine {

float IdentityValue(AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::OffsetX:
    case AnimatedProperty::OffsetY:
    case AnimatedProperty::Rotation: return 0.0f;
    default: return 1.0f;
    }
}

float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return IdentityValue(property);
    if (time <= keys.front().time) return keys.front().value;
    // These early returns also bound the walk below: `time` now lies before the last key, so the
    // loop stops in range.
    if (time >= keys.back().time) return keys.back().value;
    // Clips have a handful of keys: a straight walk beats a binary search.
    std::size_t i = 1;
    while (keys[i].time <= time) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    // With keys at 0 and 0.12 s, time 0.06 gives u = 0.5, which the later key's ease then shapes.
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    return Lerp(a.value, b.value, EaseValue(b.ease, u));
}

AnimationClip& AnimationClip::Add(AnimatedProperty property, std::vector<Keyframe> keys, std::string target) {
    tracks.push_back({std::move(target), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    events.push_back({time, std::move(name)});
    return *this;
}

} // namespace Tavrel::Engine
