#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// A value picked uniformly between min and max for each new particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}  // a bare number: always that
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Random& random) const;
};

// A colour picked between two colours (one random blend for all channels).
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    constexpr ColorRange() = default;
    constexpr ColorRange(Color value) : min(value), max(value) {}  // one colour for all
    constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
    Color Pick(Random& random) const;
};

// A small piecewise-linear curve over a particle's life (0 at birth, 1 at death).
// An empty curve is 1 throughout.
struct ParticleCurve {
    std::vector<std::pair<float, float>> keys;  // (life fraction, value), in order

    static ParticleCurve Constant(float value) { return {{{0.0f, value}}}; }
    static ParticleCurve Lerp(float from, float to) { return {{{0.0f, from}, {1.0f, to}}}; }
    float Evaluate(float life) const;
};

// `count` particles when the cycle's time reaches `time`; with `maxCount` above `count`, a
// random number in [count, maxCount].
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
    int maxCount = 0;
};

enum class EmitterShape {
    Point,   // every direction from the centre
    Circle,  // from inside the circle (or its edge), outwards
    Box,     // from inside the box, along `direction` spread by `angle`
    Cone,    // from a line `radius` wide across `direction`, spread by `angle`
};

struct ParticleShape {
    EmitterShape type = EmitterShape::Point;
    float radius = 0.0f;
    Vec2 boxSize{1.0f, 1.0f};
    float direction = 90.0f;  // degrees, counter-clockwise from +x: 90 is up
    float angle = 25.0f;      // half the spread of Box and Cone, degrees
    bool fromEdge = false;    // Circle: emit from the rim only
};

enum class SimulationSpace {
    World,  // particles stay where they were born when the emitter moves
    Local,  // particles move, turn and scale with the emitter
};

// Everything that shapes an effect. Distances are in the emitter's units: in world space a
// scaled emitter gives scaled particles, speeds and gravity.
struct ParticleSettings {
    float duration = 1.0f;       // one emission cycle, seconds
    bool loop = false;
    bool playOnEnable = true;    // start (clean) whenever the object is shown
    int maxParticles = 100;      // storage is made once for this many

    float rateOverTime = 10.0f;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;

    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{1.0f};
    FloatRange startSize{0.2f};
    Vec2 aspect{1.0f, 1.0f};     // width and height factors of the size: shards, streaks
    FloatRange startRotation{0.0f};
    FloatRange angularVelocity{0.0f};  // degrees a second
    ColorRange startColor;
    std::vector<Color> palette;  // when not empty, each particle takes one of these instead

    ParticleShape shape;
    Vec2 gravity{0.0f, 0.0f};    // acceleration, units a second squared
    float drag = 0.0f;           // speed lost per second, as a rate: v *= e^(-drag dt)

    ParticleCurve sizeOverLifetime;
    ParticleCurve alphaOverLifetime;
    Color endTint = Color::White();  // the colour is multiplied by white -> endTint over life

    SimulationSpace simulationSpace = SimulationSpace::World;
    // 0: a seed derived from the world's random source (without drawing from it).
    std::uint64_t randomSeed = 0;
};

} // namespace Tavrel::Engine
