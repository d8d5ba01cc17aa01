#pragma once

#include "game/common/Enums.h"

namespace Tavrel::Game::Popups {

// What the in-game popups ask of the game scene that opened them. The game scene implements
// it next to its scene base; a popup finds it by looking at its parent scene, so a popup opened
// over any other scene simply skips these calls.
class IGameScenePopups {
public:
    virtual ~IGameScenePopups() = default;

    // The goals popup has closed itself: play may begin (the countdown and hints start).
    virtual void StartGame() = 0;
    // A continue was paid for: the limit is topped up and play resumes.
    virtual void Continue() = 0;
    // The player gave up at the continue offer: a life goes and the lose popup opens.
    virtual void OpenLosePopup() = 0;
    // Replay from an end popup, in the same scene (the caller has checked for a life).
    virtual void RestartGame() = 0;
    // Whether the level being played counts moves or seconds (what a continue buys).
    virtual Common::LimitType LevelLimitType() const = 0;
    // Leaving the level from the pause menu shows a video, without asking whether one is ready.
    virtual void ShowExitVideo() {}
};

} // namespace Tavrel::Game::Popups
