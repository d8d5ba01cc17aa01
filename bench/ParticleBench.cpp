// The cost of a 500-particle effect: simulating a frame, and handing its quads to a painter.
#include <benchmark/benchmark.h>

#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

// Does almost no work per quad, so the draw benchmark mostly times the particle system's own side.
class NullPainter : public Painter {
public:
    float sink = 0.0f;
    // Summing values from the quad gives each call a result that depends on its arguments, which
    // the benchmark then keeps alive.
    void DrawQuad(const Texture*, Vec2 center, Vec2, float, Color tint) override { sink += center.x + tint.a; }
};

// A looping effect kept full: 500 particles living one second, 500 born a second.
ParticleSystem* FullEffect(World& world) {
    ParticleSettings s = ParticlePresets::Confetti({Color::Hex(0xff0000), Color::Hex(0x00ff00), Color::Hex(0x0000ff)});
    s.loop = true;
    s.maxParticles = 500;
    s.rateOverTime = 500.0f;
    // Without bursts the steady rate is the only source, so the count does not jump when the
    // effect loops.
    s.bursts.clear();
    s.startLifetime = 1.0f;
    auto* ps = world.CreateObject("effect")->AddComponent<ParticleSystem>(s);
    // 90 steps of 1/60 s make 1.5 s, longer than the 1 s lifetime, so births and deaths have
    // evened out before timing starts.
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);
    return ps;
}

void BM_Particles_500Update(benchmark::State& state) {
    World world;
    World::Scope scope(world);
    ParticleSystem* ps = FullEffect(world);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["particles"] = static_cast<double>(ps->ParticleCount());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ps->ParticleCount()));
}
BENCHMARK(BM_Particles_500Update);

void BM_Particles_500Draw(benchmark::State& state) {
    World world;
    World::Scope scope(world);
    ParticleSystem* ps = FullEffect(world);
    NullPainter painter;
    for (auto _ : state) {
        // The world is not stepped here, so simulation stays out of the measured time.
        ps->Draw(painter);
        benchmark::DoNotOptimize(painter.sink);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ps->ParticleCount()));
}
BENCHMARK(BM_Particles_500Draw);

} // namespace
