#pragma once

#include <optional>

#include "engine/Component.h"

namespace Tavrel::Game::UI {

// Fits the board to the phone's shape: the main camera's size comes from a table of screen
// ratios (height / width of the physical display); other shapes keep the scene's size.
class GameSceneCamera : public Engine::Behaviour {
public:
    void Start() override;
    void SetCamera();

    // Height / width in hundredths, rounded to the nearest, halves to even (1920 x 1080: 178).
    static int RatioHundredths(int width, int height);
    // The camera size for a ratio in hundredths, if the table has one.
    static std::optional<float> SizeForRatio(int hundredths);
};

} // namespace Tavrel::Game::UI
