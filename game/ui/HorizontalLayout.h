#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Fwd.h"

namespace Tavrel::Game::UI {

// Lines up the shown children of its object side by side, centred on it, each as wide as its
// rectangle times its scale, `spacing` apart. Children keep their height. Runs every frame,
// so children that come and go (goal elements) close up by themselves.
class HorizontalLayout : public Engine::Behaviour {
public:
    float spacing = 24.0f;

    void Update() override { Arrange(); }
    void Arrange();

private:
    // The children on show with their rectangles, kept from frame to frame to save allocating.
    std::vector<std::pair<Engine::Transform*, const Engine::RectTransform*>> shown;
};

} // namespace Tavrel::Game::UI
