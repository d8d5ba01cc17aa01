/*
 * Drives a board through whole moves with simulated touches and logs what it reports. The
 * constructor adds a camera and an input driver, cell coordinates become screen points, and each
 * touch is queued and then consumed by stepping one frame. The recorder keeps swaps, passes and
 * delays as values and also as short words in one ordered log.
 */
#include "game/support/MoveCycleFixture.h"

#include <algorithm>

#include "core/JsonEnum.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Tests {

using namespace Game::Common;

std::string ShortWord(const BoardEvent& e) {
    const std::string name = BoardEventName(e.kind);
    switch (e.kind) {
    case BoardEventKind::Swap: return name + ":" + SwapResultName(e.swapResult);
    case BoardEventKind::Pass: return e.pass.matches.empty() ? name + ":none" : name;
    // Cuts to three characters without rounding: 0.25 prints as 0.250000 and is logged as 0.2.
    case BoardEventKind::Gravity: return name + ":" + std::to_string(e.delay).substr(0, 3);
    case BoardEventKind::Compliment: return name + ":" + std::string(Core::EnumName(e.compliment));
    case BoardEventKind::BonusTime: return name + ":" + std::to_string(e.seconds);
    default: return name;
    }
}

void MoveCycleEvents::OnEvent(const BoardEvent& e) {
    RecordingBoardEvents::OnEvent(e);
    if (e.kind == BoardEventKind::Swap) swaps.push_back(e.swapResult);
    if (e.kind == BoardEventKind::Pass) passes.push_back(e.pass);
    if (e.kind == BoardEventKind::Gravity) gravityDelays.push_back(e.delay);
    log.push_back(ShortWord(e));
}

int MoveCycleEvents::CountOf(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

MoveCycleFixture::MoveCycleFixture() {
    board->events = &moves;
    world.platform.screenWidth = 1080;
    world.platform.screenHeight = 1920;
    Engine::GameObject* eye = world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Engine::Camera>();
    // Half the visible height, so 16 world units span 1920 pixels, 120 pixels per unit.
    camera->orthographicSize = 8.0f;
    boardObject->AddComponent<BoardInputDriver>()->board = board;
}

Engine::Vec2 MoveCycleFixture::CellOnScreen(int x, int y) const {
    // Cells are stored row by row: with width 5, cell (2, 1) is index 7. The at call throws past
    // the end, but an x of 5 silently lands on the next row.
    const auto index = static_cast<std::size_t>(x + y * board->level.width);
    return camera->WorldToScreen(board->tilePositions.at(index));
}

void MoveCycleFixture::Frame() { world.Step(static_cast<float>(world.clock.TargetFrameTime())); }

void MoveCycleFixture::Press(int x, int y) {
    world.input.QueuePointerDown(CellOnScreen(x, y));
    Frame();
}

void MoveCycleFixture::SlideTo(int x, int y) {
    world.input.QueuePointerMove(CellOnScreen(x, y));
    Frame();
}

void MoveCycleFixture::Release(int x, int y) {
    world.input.QueuePointerUp(CellOnScreen(x, y));
    Frame();
}

void MoveCycleFixture::Drag(int x1, int y1, int x2, int y2) {
    // Three frames in all, one for each touch phase.
    Press(x1, y1);
    SlideTo(x2, y2);
    Release(x2, y2);
}

bool MoveCycleFixture::RunUntilSettled(double maxSeconds) {
    return world.RunUntil([this] { return board->AcceptsInput(); }, maxSeconds);
}

bool MoveCycleFixture::RunUntilPasses(std::size_t count, double maxSeconds) {
    // The count covers all passes held in moves, not just those added since this call.
    return world.RunUntil([this, count] { return moves.passes.size() >= count; }, maxSeconds);
}

} // namespace Tavrel::Tests
