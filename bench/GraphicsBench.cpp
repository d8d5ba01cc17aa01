// The cost of drawing a board frame on the software renderer: a background, 100 candies,
// a HUD with panels and text, as the game shows it in a 1080 x 1920 window.
#include <benchmark/benchmark.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/TextureArt.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

// Fills the world with a fixed scene, with no random choices, so runs with different arguments
// draw the same board.
void BuildBoard(World& world) {
    auto* camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->gameObject->tag = "MainCamera";
    camera->orthographicSize = 9.0f;
    auto* bg = world.CreateObject("Background")->AddComponent<Sprite>(
        TextureArt::LinearGradient(8, 256, Color::Hex(0x2B3A67), Color::Hex(0x0E1428)));
    // With an orthographic size of 9 the view is 18 units tall and, at 1080 x 1920, 18 * 1080 /
    // 1920 = 10.125 wide, so this size just covers it.
    bg->size = {10.2f, 18.0f};
    bg->sortingOrder = -10;
    const Color colours[] = {Color::Hex(0xE84A5F), Color::Hex(0x3FA7F5), Color::Hex(0x5CD65C),
                             Color::Hex(0xF5D33F), Color::Hex(0xA65CF5), Color::Hex(0xF59A3F)};
    std::shared_ptr<Texture> candies[6];
    // Six textures are made once and shared by the hundred sprites below.
    for (int i = 0; i < 6; ++i) {
        ShapeStyle style{colours[i], Color::Lerp(colours[i], Color::Black(), 0.3f), 4, Color::Lerp(colours[i], Color::Black(), 0.5f), 1.0f};
        candies[i] = TextureArt::Circle(128, style);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* o = world.CreateObject("Candy");
        // The remainder gives the column and the integer division the row: i = 37 lands in column
        // 7, row 3, at (2.5, -1.5).
        o->transform.localPosition = {-4.5f + float(i % 10), -4.5f + float(i / 10)};
        o->AddComponent<Sprite>(candies[i % 6])->size = {0.92f, 0.92f};
    }
    Canvas* canvas = UIFactory::CreateCanvas(world);
    auto panel = TextureArt::RoundedRect(96, 96, 32, {Color::Hex(0xFFF4E0), Color::Hex(0xF0C890), 4, Color::Hex(0x8A4B1F)});
    // Box centres fall at x = -350, 0 and 350, so boxes 320 wide leave gaps of 30.
    for (int i = 0; i < 3; ++i) {
        Image* box = UIFactory::CreateImage(canvas->gameObject, "Box", {320, 180}, {-350.0f + 350.0f * float(i), 820}, panel);
        box->type = Image::Type::Sliced;
        Text* label = UIFactory::CreateText(box->gameObject, "Label", i == 0 ? "Moves 24" : i == 1 ? "Score 12840" : "Level 57",
                                            54, {300, 160}, {}, Color::Hex(0x8A4B1F));
        label->shrinkToFit = true;
    }
    UIFactory::CreateText(canvas->gameObject, "Goal", "Clear 30 red candies and bring the cherries down", 44,
                          {900, 160}, {0, -800});
}

void BM_Render_Board(benchmark::State& state) {
    World world;
    World::Scope scope(world);
    BuildBoard(world);
    OffscreenTarget target(int(state.range(0)), int(state.range(1)));
    // Set before the warm-up frames, so that they run in the same mode as the timed ones.
    target.Renderer().usePreparedCopies = state.range(2) != 0;
    for (int i = 0; i < 10; ++i) target.Render(world);  // uploads and prepared copies
    for (auto _ : state) target.Render(world);
    // Both counters describe the last frame alone; the world is not stepped between frames, so the
    // scene stays as it was built.
    state.counters["blits"] = target.Renderer().LastFrameStats().blits;
    state.counters["prepared"] = target.Renderer().LastFrameStats().preparedBlits;
}
// The first two runs differ only in prepared copies; the third has a quarter of the pixels.
BENCHMARK(BM_Render_Board)
    ->ArgNames({"w", "h", "prepared"})
    ->Args({1080, 1920, 1})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
