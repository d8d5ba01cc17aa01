/*
 * Sizes the main camera once at Start to suit the shape of the display. Height over width is
 * rounded to whole hundredths and looked up in a table of ranges; a ratio outside them leaves the
 * camera's size alone.
 */
#include "game/ui/GameSceneCamera.h"

#include <cstdint>

#include "engine/Camera.h"
#include "engine/Platform.h"
#include "engine/World.h"

namespace Tavrel::Game::UI {

namespace {
struct RatioRow {
    int from;  // hundredths, both ends included
    int to;
    float size;
};
// The ranges do not overlap, so their order does not matter; a new row must keep it so, since the
// first match wins.
constexpr RatioRow kRatios[] = {
    {160, 160, 10.85f}, {176, 178, 10.45f}, {149, 152, 11.2f}, {132, 135, 11.9f}, {165, 169, 10.9f},
    {123, 127, 12.3f},  {214, 218, 12.8f},  {209, 213, 12.5f}, {195, 200, 11.8f},
};
} // namespace

int GameSceneCamera::RatioHundredths(int width, int height) {
    // No row contains 0, so an unknown display size changes nothing.
    if (width <= 0 || height <= 0) return 0;
    // Exact in integers, so 1.625 really is a midpoint.
    const std::int64_t scaled = std::int64_t{height} * 100;
    std::int64_t q = scaled / width;
    const std::int64_t twiceRest = (scaled % width) * 2;
    // Rounds to nearest, with midpoints going to the even number. 1080 by 1920 gives 177 with 840
    // left over, so 178 and size 10.45; 800 by 1300 is exactly 162.5 and stays 162, which has no
    // row.
    if (twiceRest > width || (twiceRest == width && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

std::optional<float> GameSceneCamera::SizeForRatio(int hundredths) {
    for (const RatioRow& row : kRatios) {
        if (hundredths >= row.from && hundredths <= row.to) return row.size;
    }
    return std::nullopt;
}

void GameSceneCamera::Start() { SetCamera(); }

void GameSceneCamera::SetCamera() {
    Engine::World& world = GetWorld();
    Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera) return;
    const int ratio = RatioHundredths(world.platform.displayWidth, world.platform.displayHeight);
    if (auto size = SizeForRatio(ratio)) camera->orthographicSize = *size;
}

} // namespace Tavrel::Game::UI
