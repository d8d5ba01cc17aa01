// The cost of animators in a frame: a board's worth of pieces (500), hinting with a looping
// clip, popping with one-shots fired over and over, or at rest.
#include <benchmark/benchmark.h>

#include "content/Animators.h"
#include "engine/Animator.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

std::vector<Animator*> Pieces(World& world, int count) {
    std::vector<Animator*> out;
    for (int i = 0; i < count; ++i) {
        GameObject* obj = world.CreateObject("piece");
        obj->transform.localPosition = {static_cast<float>(i % 25), static_cast<float>(i / 25)};
        out.push_back(Tavrel::Content::Animators::Piece(obj));
    }
    world.Step(1.0f / 60.0f);
    return out;
}

void BM_Animator_500Looping(benchmark::State& state) {
    World world;
    World::Scope scope(world);
    for (Animator* a : Pieces(world, 500)) a->SetTrigger("SuggestedMatch");
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Animator_500Looping);

void BM_Animator_500OneShotsRefired(benchmark::State& state) {
    World world;
    World::Scope scope(world);
    auto pieces = Pieces(world, 500);
    int frame = 0;
    for (auto _ : state) {
        // Every piece lands again every 20 frames, a few each frame.
        for (std::size_t i = static_cast<std::size_t>(frame % 20); i < pieces.size(); i += 20) pieces[i]->SetTrigger("Falling");
        world.Step(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Animator_500OneShotsRefired);

void BM_Animator_500Resting(benchmark::State& state) {
    World world;
    World::Scope scope(world);
    Pieces(world, 500);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Animator_500Resting);

} // namespace
