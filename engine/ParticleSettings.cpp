/*
 * Turns ranges into random picks and curves into values at a moment of a particle's life.
 */
#include "engine/ParticleSettings.h"

#include "engine/Random.h"

namespace Tavrel::Engine {

// Equal ends draw nothing from `random`, so widening a range shifts later picks.
float FloatRange::Pick(Random& random) const { return min == max ? min : random.Range(min, max); }

Color ColorRange::Pick(Random& random) const { return min == max ? min : Color::Lerp(min, max, random.Value()); }

float ParticleCurve::Evaluate(float life) const {
    if (keys.empty()) return 1.0f;
    if (life <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (life < t1) {
            const auto& [t0, v0] = keys[i - 1];
            const float span = t1 - t0;
            // Keys (0, 1) and (1, 0.3) at life 0.5 give 0.65.
            return span > 0.0f ? Engine::Lerp(v0, v1, (life - t0) / span) : v1;
        }
    }
    return keys.back().second;
}

} // namespace Tavrel::Engine
