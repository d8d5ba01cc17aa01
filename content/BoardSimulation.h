#pragma once

#include "engine/Math.h"
#include "game/common/IBoardScene.h"

namespace Tavrel::Engine {
class Camera;
class World;
} // namespace Tavrel::Engine
namespace Tavrel::Game::Common {
class GameBoard;
}

namespace Tavrel::Content {

// The little of the game scene a board needs when it plays on its own: the level to load
// and somewhere to send the end check. Nothing is shown and no popup ever opens.
class SimBoardScene : public Game::Common::IBoardScene {
public:
    int level = 1;
    int checkEndGameCalls = 0;

    void CheckEndGame() override { ++checkEndGameCalls; }
    bool IsBoosterMode() const override { return false; }
    int SelectedLevel() const override { return level; }
    void SetBg(int /*levelId*/) override {}
};

// A board with its pools, a camera over it and the pointer wired to its input, without a
// scene: the simulation, the playtests and the benchmarks play through it exactly as the
// game does, with touches in window pixels. The world needs the board templates
// (RegisterBoardTemplates) and the resources "game_configuration" and "Levels/<level>".
class BoardSimulation {
public:
    explicit BoardSimulation(Engine::World& world, int level = 1);
    BoardSimulation(const BoardSimulation&) = delete;
    BoardSimulation& operator=(const BoardSimulation&) = delete;

    Engine::World& world;
    SimBoardScene scene;
    Game::Common::GameBoard* board = nullptr;
    Engine::Camera* camera = nullptr;

    // Loads the configuration and the level (throws Core::JsonLoadError when one cannot be
    // read) and frames the camera on the board.
    void Load();
    void StartGame();

    // The board would take a touch now.
    bool Settled() const;
    // Runs the world until the board settles; false when `maxSeconds` of game time ran out.
    bool RunUntilSettled(double maxSeconds);

    // The centre of cell (x, y) in window pixels.
    Engine::Vec2 CellOnScreen(int x, int y) const;
    // Presses on the centre of one cell, slides to the centre of another and lets go, one
    // frame each, as a finger would.
    void Drag(int x1, int y1, int x2, int y2);

private:
    void Frame();
};

} // namespace Tavrel::Content
