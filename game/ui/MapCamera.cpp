/*
 * Sets the main camera's orthographic size for windows close to 16:9 portrait, and leaves every
 * other shape and a missing main camera alone.
 */
#include "game/ui/MapCamera.h"

#include <cfenv>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Platform.h"
#include "engine/World.h"

namespace Tavrel::Game::UI {

bool MapCamera::IsSixteenByNine(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Compared in hundredths, so 1.78 is exactly 178 and no float edge slips through.
    const int previous = std::fegetround();
    // The mode set here makes nearbyint send ties to the even digit; the caller's mode is put back
    // afterwards. A 1080x1920 window gives 177.78, rounds to 178 and passes.
    std::fesetround(FE_TONEAREST);
    const double hundredths = std::nearbyint(static_cast<double>(height) * 100.0 / static_cast<double>(width));
    std::fesetround(previous);
    return hundredths >= 176.0 && hundredths <= 178.0;
}

void MapCamera::SetCamera() {
    Engine::World& world = GetWorld();
    Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera) return;
    if (IsSixteenByNine(world.platform.screenWidth, world.platform.screenHeight)) camera->orthographicSize = kSize;
}

} // namespace Tavrel::Game::UI
