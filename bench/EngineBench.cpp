// The cost of one frame of the engine: 500 active objects, each with a behaviour, a routine
// and a running tween, updated headless on a manual clock.
#include <benchmark/benchmark.h>

#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

class Wanderer : public Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    Routine Pace() {
        for (;;) {
            co_await WaitForSeconds{0.25f};
            GetTransform().localRotation += 1.0f;
        }
    }
};

void Populate(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* obj = world.CreateObject("obj");
        obj->transform.localPosition = {static_cast<float>(i % 25), static_cast<float>(i / 25)};
        auto* w = obj->AddComponent<Wanderer>();
        w->StartCoroutine(w->Pace());
        world.tweens.MoveLocal(obj, {static_cast<float>(i % 25) + 1.0f, static_cast<float>(i / 25)}, 1.0f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, true);
    }
}

void BM_FrameUpdate500Objects(benchmark::State& state) {
    World world;
    Populate(world, 500);
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameUpdate500Objects);

} // namespace
