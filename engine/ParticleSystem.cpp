/*
 * Each update moves the live particles first and then emits new ones for the stretch of cycle time
 * that has just passed, so a newborn is not moved until the next update. Live particles fill the
 * front of `storage`, up to `count`: births append there and deaths pull the last one into the
 * gap, so a particle's index is not stable. Bursts, the steady rate and manual emission all end in
 * one birth routine, which holds the particle limit. Drawing and bounds take their quads from the
 * same helper and so agree.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/World.h"

namespace Tavrel::Engine {

namespace {
// A jump of the clock (a fast-forwarded world) runs at most this many loop cycles.
constexpr int kMaxCyclesPerUpdate = 64;
// Update subtracts the duration once per cycle; with a length of zero a looping effect would never
// use up its time and would run to the cycle cap every frame.
constexpr float kMinDuration = 1e-3f;

Vec2 Direction(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
} // namespace

ParticleSystem::ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

void ParticleSystem::Play() {
    EnsureCapacity();
    emitting = true;
    elapsed = 0.0f;
    rateCarry = 0.0f;
}

void ParticleSystem::Stop() { emitting = false; }

void ParticleSystem::Clear() { count = 0; }

void ParticleSystem::Emit(int n) {
    EnsureCapacity();
    for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::Seed(std::uint64_t seed) {
    random.Seed(seed);
    seeded = true;
}

// Seeds itself at most once, so disabling and enabling the effect carries the sequence on. A
// nonzero `settings.randomSeed` wins over the seed derived from the world.
Random& ParticleSystem::Rng() {
    if (!seeded) {
        // Peek at the world's source (a copy), mixed with who and when we are: the same
        // game gives the same effects, and the game's own draws stay untouched.
        std::uint64_t seed = settings.randomSeed;
        if (seed == 0 && gameObject) {
            World& world = GetWorld();
            Random peek = world.random;
            const ObjectId id = gameObject->Id();
            seed = Mix(peek.NextUInt() ^ (std::uint64_t(id.index) << 32 | id.generation) ^ Mix(world.clock.frameCount));
        }
        Seed(seed);
    }
    return random;
}

// Grows but never shrinks. When `maxParticles` drops from 100 to 40 the storage keeps its 100
// slots, and EmitOne's own limit holds back births until fewer than 40 are alive. Growing may move
// the particles, which invalidates spans handed out earlier.
void ParticleSystem::EnsureCapacity() {
    const auto wanted = static_cast<std::size_t>(std::max(0, settings.maxParticles));
    if (storage.size() < wanted) storage.resize(wanted);
}

void ParticleSystem::OnEnable() {
    // A pooled effect shown again starts clean.
    Clear();
    if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    const float dt = GetWorld().clock.deltaTime;
    EnsureCapacity();
    Simulate(dt);
    // Asked before emission, while `emitting` still has its old value: a one-shot effect that ends
    // in this very update still requests a frame for its last births.
    if (emitting || count > 0) GetWorld().RequestAnimationFrame();
    if (!emitting) return;

    const float duration = std::max(settings.duration, kMinDuration);
    float from = elapsed;
    float to = elapsed + dt;
    // Cuts the time step at each cycle end. With a duration of 1, `elapsed` at 0.9 and a step of
    // 0.3, a looping effect emits for 0.9 to 1, then for 0 to 0.2, and keeps 0.2 as `elapsed`.
    for (int cycle = 0; cycle < kMaxCyclesPerUpdate; ++cycle) {
        if (to < duration) {
            EmitWindow(from, to, false);
            elapsed = to;
            return;
        }
        EmitWindow(from, duration, !settings.loop);
        if (!settings.loop) {
            elapsed = duration;
            emitting = false;
            return;
        }
        from = 0.0f;
        to -= duration;
    }
    elapsed = 0.0f;  // the rest of a very long jump is skipped
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // The exponential makes damping independent of the frame rate: two steps of half the length
    // damp as much as one whole step.
    const float damping = settings.drag > 0.0f ? std::exp(-settings.drag * dt) : 1.0f;
    const Vec2 gravity = settings.gravity;
    // The index advances only for survivors, because a particle swapped into a dead one's slot has
    // not been moved yet.
    for (std::size_t i = 0; i < count;) {
        Particle& p = storage[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter: the last particle takes the dead one's place.
            p = storage[--count];
            continue;
        }
        p.velocity += gravity * (p.scale * dt);
        p.velocity *= damping;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
}

void ParticleSystem::EmitWindow(float from, float to, bool includeEnd) {
    // Bursts fire as the cycle passes their time: [from, to), the cycle's end included
    // when it is the last one.
    for (const ParticleBurst& burst : settings.bursts) {
        if (burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to))) {
            const int n = burst.maxCount > burst.count ? Rng().Range(burst.count, burst.maxCount + 1) : burst.count;
            for (int i = 0; i < n; ++i) EmitOne();
        }
    }
    if (settings.rateOverTime > 0.0f && to > from) {
        // At 10 per second a window of 0.25 s owes 2.5 particles: 2 are born and 0.5 is carried,
        // so the next such window gives 3.
        rateCarry += settings.rateOverTime * (to - from);
        const float whole = std::floor(rateCarry);
        rateCarry -= whole;
        for (int i = 0; i < static_cast<int>(whole); ++i) EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    const std::size_t limit = std::min(storage.size(), static_cast<std::size_t>(std::max(0, settings.maxParticles)));
    if (count >= limit) return;
    Random& rng = Rng();
    const ParticleShape& shape = settings.shape;

    Vec2 local;
    Vec2 dir;
    switch (shape.type) {
    case EmitterShape::Point: dir = Direction(rng.Range(0.0f, 360.0f)); break;
    case EmitterShape::Circle: {
        dir = Direction(rng.Range(0.0f, 360.0f));
        // The square root spreads births evenly over the area: a draw of 0.25 lands at half the
        // radius, and the inner disc of that radius holds a quarter of the area.
        const float r = shape.fromEdge ? shape.radius : shape.radius * std::sqrt(rng.Value());
        local = dir * r;
        break;
    }
    case EmitterShape::Box:
        local = {rng.Range(-0.5f, 0.5f) * shape.boxSize.x, rng.Range(-0.5f, 0.5f) * shape.boxSize.y};
        dir = Direction(shape.direction + rng.Range(-shape.angle, shape.angle));
        break;
    case EmitterShape::Cone: {
        const Vec2 across = Direction(shape.direction + 90.0f);
        local = across * (shape.radius * rng.Range(-1.0f, 1.0f));
        dir = Direction(shape.direction + rng.Range(-shape.angle, shape.angle));
        break;
    }
    }

    Particle p;
    // Kept above zero because ParticleQuad divides by it.
    p.lifetime = std::max(settings.startLifetime.Pick(rng), 1e-4f);
    const float speed = settings.startSpeed.Pick(rng);
    const float size = settings.startSize.Pick(rng);
    p.rotation = settings.startRotation.Pick(rng);
    p.angularVelocity = settings.angularVelocity.Pick(rng);
    p.color = settings.palette.empty()
                  ? settings.startColor.Pick(rng)
                  : settings.palette[static_cast<std::size_t>(rng.Range(0, static_cast<int>(settings.palette.size())))];
    p.size = Vec2::Scale(settings.aspect, {size, size});

    if (settings.simulationSpace == SimulationSpace::World && gameObject) {
        const Transform& t = GetTransform();
        const Vec2 lossy = t.LossyScale();
        p.scale = 0.5f * (std::abs(lossy.x) + std::abs(lossy.y));
        p.position = t.TransformPoint(local);
        // The difference of two transformed points drops the translation and keeps turn and scale:
        // at (5, 0) with scale 2 and no turn, a speed of 3 along x becomes (11, 0) - (5, 0) = (6,
        // 0).
        p.velocity = t.TransformPoint(local + dir * speed) - p.position;
        p.size *= p.scale;
        p.rotation += t.Rotation();
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    storage[count++] = p;
}

void ParticleSystem::ParticleQuad(const Particle& p, Vec2& center, Vec2& size, float& degrees, Color& tint) const {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float k = settings.sizeOverLifetime.Evaluate(life);
    tint = color * p.color * Color::Lerp(Color::White(), settings.endTint, life);
    tint.a *= settings.alphaOverLifetime.Evaluate(life);
    size = p.size * k;
    degrees = p.rotation;
    center = p.position;
    // World-space particles took on the emitter's transform at birth; local ones take it here, so
    // they follow the emitter as it moves.
    if (settings.simulationSpace == SimulationSpace::Local) {
        const Transform& t = GetTransform();
        const Vec2 lossy = t.LossyScale();
        center = t.TransformPoint(p.position);
        size = Vec2::Scale(size, {std::abs(lossy.x), std::abs(lossy.y)});
        degrees += t.Rotation();
    }
}

void ParticleSystem::Draw(Painter& painter) const {
    if (!visible) return;
    const Texture* picture = texture.get();
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 center, size;
        float degrees;
        Color tint;
        ParticleQuad(storage[i], center, size, degrees, tint);
        if (tint.a <= 0.0f || size.x == 0.0f || size.y == 0.0f) continue;
        painter.DrawQuad(picture, center, size, degrees, tint);
    }
}

Rect ParticleSystem::WorldBounds() const {
    if (count == 0) return Renderer::WorldBounds();
    constexpr float inf = std::numeric_limits<float>::infinity();
    Rect bounds{{inf, inf}, {-inf, -inf}};
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 center, size;
        float degrees;
        Color tint;
        ParticleQuad(storage[i], center, size, degrees, tint);
        // A rotated quad stays within the circle through its corners.
        const float half = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
        bounds.min = {std::min(bounds.min.x, center.x - half), std::min(bounds.min.y, center.y - half)};
        bounds.max = {std::max(bounds.max.x, center.x + half), std::max(bounds.max.y, center.y + half)};
    }
    return bounds;
}

} // namespace Tavrel::Engine
