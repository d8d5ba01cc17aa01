#pragma once

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "game/common/IBoardEvents.h"
#include "game/support/BoardFixture.h"

namespace Tavrel::Tests {

// Hands the pointer to the board every frame, as the game scene does while play is on.
class BoardInputDriver : public Engine::Behaviour {
public:
    Game::Common::GameBoard* board = nullptr;
    void Update() override {
        if (board) board->HandleInput();
    }
};

// A record as a short word: its trace name, and for a few kinds what tells them apart
// ("swap:match", "pass:none", "gravity:0.5", "compliment:Good", "bonusTime:2").
std::string ShortWord(const Game::Common::BoardEvent& event);

// Everything the move cycle reports, in order, as short words, and the passes, swaps and
// fall delays on their own.
class MoveCycleEvents : public RecordingBoardEvents {
public:
    std::vector<std::string> log;
    std::vector<Game::Common::PassReport> passes;
    std::vector<Game::Common::SwapResult> swaps;
    std::vector<float> gravityDelays;

    int CountOf(const std::string& entry) const;

protected:
    void OnEvent(const Game::Common::BoardEvent& event) override;
};

// A board fixture with a camera over the board and the pointer wired to HandleInput, so
// tests drag pieces the way the player does.
class MoveCycleFixture : public BoardFixture {
public:
    MoveCycleFixture();

    MoveCycleEvents moves;
    Engine::Camera* camera = nullptr;

    // Press on the centre of one cell, slide to the centre of another, let go: one frame each.
    void Drag(int x1, int y1, int x2, int y2);
    void Press(int x, int y);
    void Release(int x, int y);
    void SlideTo(int x, int y);
    Engine::Vec2 CellOnScreen(int x, int y) const;
    // Runs until the board would take the next touch (false at the time limit).
    bool RunUntilSettled(double maxSeconds = 120.0);
    // Runs until this many passes have reported.
    bool RunUntilPasses(std::size_t count, double maxSeconds = 30.0);
    void Frame();
};

} // namespace Tavrel::Tests
