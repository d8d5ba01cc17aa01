// The cost of one frame of the engine: 500 active objects, each with a behaviour, a routine
// and a running tween, updated headless on a manual clock.
#include <benchmark/benchmark.h>

#include "engine/Tween.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

class Wanderer : public Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    // The loop has no exit, so the routine lives as long as its object. At 1/60 s a step, a 0.25 s
    // wait spans about 15 frames; in the frames between, the cost is that of a waiting routine.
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
        // Objects fill rows of 25: number 27 lands at column 2, row 1.
        obj->transform.localPosition = {static_cast<float>(i % 25), static_cast<float>(i / 25)};
        auto* w = obj->AddComponent<Wanderer>();
        w->StartCoroutine(w->Pace());
        // The target is one unit right of the start. The looping matters: a single one-second run
        // would end after about 60 steps, and later iterations would then time a lighter frame.
        world.tweens.MoveLocal(obj, {static_cast<float>(i % 25) + 1.0f, static_cast<float>(i / 25)}, 1.0f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, true);
    }
}

void BM_FrameUpdate500Objects(benchmark::State& state) {
    World world;
    Populate(world, 500);
    // One step runs before timing, so first-frame work stays out of the result.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    // An item is one object updated for one frame, so 100 iterations count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameUpdate500Objects);

} // namespace

// Drawing one such frame to an offscreen 1080 x 1920 surface with the software renderer:
// 500 sprites (pictures uploaded once) and a canvas with a text label and an image.
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/TextureArt.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"

namespace {

// Only drawing is timed: the world is stepped once during setup, and the loop then renders the
// same still scene again and again.
void BM_DrawFrame500Sprites1080x1920(benchmark::State& state) {
    World world;
    auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
    camera->gameObject->tag = "MainCamera";
    camera->orthographicSize = 9.6f;
    auto picture = TextureArt::Circle(96);
    for (int i = 0; i < 500; ++i) {
        GameObject* obj = world.CreateObject("sprite");
        // The grid runs from x -5 to 5.08 and y -9 to 8.1. Columns are 0.42 apart but sprites are
        // 0.8 wide, so neighbours in a row overlap and pixels get drawn more than once.
        obj->transform.localPosition = {-5.0f + static_cast<float>(i % 25) * 0.42f, -9.0f + static_cast<float>(i / 25) * 0.9f};
        // All sprites share one picture and differ in tint, so the upload count stays at one while
        // the colours vary.
        auto* sprite = obj->AddComponent<Sprite>(picture, Color::Hex(0x3A7BFF + static_cast<std::uint32_t>(i * 97)));
        sprite->size = {0.8f, 0.8f};
        // Orders 0, 1 and 2 alternate along a row, so drawing order differs from creation order
        // and sorting has work to do.
        sprite->sortingOrder = i % 3;
    }
    GameObject* canvas = world.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->size = {1080, 1920};
    GameObject* label = world.CreateObject("label", canvas);
    label->AddComponent<RectTransform>()->size = {900, 120};
    label->transform.localPosition = {0, 800};
    label->AddComponent<Text>("Score 12345", 80.0f);
    GameObject* panel = world.CreateObject("panel", canvas);
    panel->AddComponent<RectTransform>()->size = {900, 300};
    panel->AddComponent<Image>(TextureArt::RoundedRect(256, 96, 30.0f));
    Populate(world, 0);
    OffscreenTarget target(1080, 1920);
    if (!target.IsValid()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    world.Step(1.0f / 60.0f);
    // The first render is left untimed because it carries the one-off picture uploads.
    target.Render(world);
    for (auto _ : state) {
        target.Render(world);
    }
}
BENCHMARK(BM_DrawFrame500Sprites1080x1920)->Unit(benchmark::kMillisecond);

} // namespace
