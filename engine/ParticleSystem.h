#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/Fwd.h"
#include "engine/ParticleSettings.h"
#include "engine/Random.h"
#include "engine/Renderer.h"

namespace Tavrel::Engine {

// A particle effect: emits over its cycle (a rate and bursts), moves particles under
// gravity and drag, and draws each live one as a tinted quad. Storage is made once for
// `settings.maxParticles`; nothing is allocated frame to frame.
//
// Emission happens in Update, from where the emitter is then, so an effect taken from a
// pool, moved and played in the same frame starts at its new place. Effects draw their
// randomness from a source of their own, seeded from the world's without drawing from it:
// how many particles a frame emits depends on the frame rate, and that must never change
// what the game's own random draws produce.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec2 position;  // world or emitter-local, after `settings.simulationSpace`
        Vec2 velocity;
        Vec2 size;
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        Color color;
        float age = 0.0f;
        float lifetime = 1.0f;
        float scale = 1.0f;  // the emitter's scale at birth (world space), for gravity
    };

    explicit ParticleSystem(ParticleSettings settings = {});

    ParticleSettings settings;
    // The picture of every particle; none draws plain quads.
    std::shared_ptr<Texture> texture;

    // Starts a new emission cycle; live particles carry on.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles now, playing or not (as far as storage allows).
    void Emit(int count);

    bool IsEmitting() const { return emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting || count > 0; }
    std::size_t ParticleCount() const { return count; }
    std::size_t Capacity() const { return storage.size(); }
    std::span<const Particle> Particles() const { return {storage.data(), count}; }
    // Seconds into the current emission cycle.
    float CycleTime() const { return elapsed; }
    // Restarts the effect's random sequence.
    void Seed(std::uint64_t seed);

    Rect WorldBounds() const override;
    void Draw(Painter& painter) const override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureCapacity();
    Random& Rng();
    void Simulate(float dt);
    void EmitWindow(float from, float to, bool includeEnd);
    void EmitOne();
    void ParticleQuad(const Particle& p, Vec2& center, Vec2& size, float& degrees, Color& tint) const;

    std::vector<Particle> storage;
    std::size_t count = 0;
    bool emitting = false;
    float elapsed = 0.0f;
    float rateCarry = 0.0f;  // fraction of a particle owed by the rate
    Random random;
    bool seeded = false;
};

} // namespace Tavrel::Engine
