#include "content/BoardSimulation.h"

#include <algorithm>

#include "content/BoardTemplates.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Content {

using Engine::GameObject;
using Engine::Vec2;

namespace {

// The game scene hands the pointer to the board every frame while play is on; so does this.
class SimBoardInput : public Engine::Behaviour {
public:
    Game::Common::GameBoard* board = nullptr;
    void Update() override {
        if (board) board->HandleInput();
    }
};

// Room around the board, in cells.
constexpr float kMargin = 0.5f;

} // namespace

BoardSimulation::BoardSimulation(Engine::World& w, int level) : world(w) {
    scene.level = level;
    GameObject* eye = world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Engine::Camera>();
    GameObject* pools = world.CreateObject("Pools");
    GameObject* boardObject = world.CreateObject("GameBoard");
    board = boardObject->AddComponent<Game::Common::GameBoard>();
    board->gameScene = &scene;
    board->tilePool = MakeTilePool(world, pools);
    board->fxPool = MakeFxPool(world, pools);
    boardObject->AddComponent<SimBoardInput>()->board = board;
}

void BoardSimulation::Load() {
    board->LoadLevel();
    // The whole board in view, whatever the window's shape.
    const Vec2 screen{static_cast<float>(std::max(1, world.platform.screenWidth)),
                      static_cast<float>(std::max(1, world.platform.screenHeight))};
    const float aspect = screen.x / screen.y;
    const float cell = std::max({board->tileW, board->tileH, kBoardCellSize});
    const float halfHeight = (static_cast<float>(board->level.height) * 0.5f + kMargin) * cell;
    const float halfWidth = (static_cast<float>(board->level.width) * 0.5f + kMargin) * cell;
    camera->orthographicSize = std::max(halfHeight, halfWidth / aspect);
    const float centerY = board->boardCenter ? board->boardCenter->Position().y : 0.0f;
    camera->GetTransform().SetPosition({0.0f, centerY});
}

void BoardSimulation::StartGame() { board->StartGame(); }

bool BoardSimulation::Settled() const { return board->AcceptsInput(); }

bool BoardSimulation::RunUntilSettled(double maxSeconds) {
    return world.RunUntil([this] { return Settled(); }, maxSeconds);
}

Vec2 BoardSimulation::CellOnScreen(int x, int y) const {
    const auto index = static_cast<std::size_t>(x + y * board->level.width);
    return camera->WorldToScreen(board->tilePositions.at(index));
}

void BoardSimulation::Frame() { world.Step(static_cast<float>(world.clock.TargetFrameTime())); }

void BoardSimulation::Drag(int x1, int y1, int x2, int y2) {
    world.input.QueuePointerDown(CellOnScreen(x1, y1));
    Frame();
    world.input.QueuePointerMove(CellOnScreen(x2, y2));
    Frame();
    world.input.QueuePointerUp(CellOnScreen(x2, y2));
    Frame();
}

} // namespace Tavrel::Content
