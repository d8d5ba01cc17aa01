#pragma once

#include <string>

namespace Tavrel::Game::UI {

// Canvas units of the level map per world unit of its camera: the map camera shows 10 units
// over the canvas's 1920 (orthographic size 5), so "one unit above a button" is 192 units.
inline constexpr float kMapUnit = 192.0f;

// What a level button asks of the level map, which lives in a higher layer (the scenes).
// The map's controller implements it; a button finds it on the object named "LevelScene".
class ILevelMapScene {
public:
    virtual ~ILevelMapScene() = default;

    // The lives shop, over the darkened map.
    virtual void OpenBuyLivesPopup() = 0;
    // The start popup of `numLevel`, filled once it is open.
    virtual void OpenStartGamePopup(int numLevel) = 0;
    // The game's message box with `text`.
    virtual void OpenAlert(const std::string& text) = 0;
};

// What the level map asks of the start popup.
class ILevelStartPopup {
public:
    virtual ~ILevelStartPopup() = default;
    virtual void LoadLevelData(int numLevel) = 0;
};

} // namespace Tavrel::Game::UI
