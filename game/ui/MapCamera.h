#pragma once

#include "engine/Component.h"

namespace Tavrel::Game::UI {

// The level map's camera: on a 16:9 portrait screen it shows 10 units top to bottom.
// Applied when the map starts.
class MapCamera : public Engine::Behaviour {
public:
    static constexpr float kSize = 5.0f;

    void Start() override { SetCamera(); }

    // With r = window height / width rounded to two decimals (halves to the even digit),
    // 1.76 <= r <= 1.78 sets the main camera's size to 5; any other shape leaves it.
    void SetCamera();
    // The rule itself, for a window of `width` x `height` pixels.
    static bool IsSixteenByNine(int width, int height);
};

} // namespace Tavrel::Game::UI
