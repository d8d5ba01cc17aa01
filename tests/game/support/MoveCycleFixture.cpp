#include "game/support/MoveCycleFixture.h"

#include <algorithm>

#include "core/JsonEnum.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Tests {

using namespace Game::Common;

namespace {
const char* SwapName(SwapResult result) {
    switch (result) {
    case SwapResult::Match: return "Match";
    case SwapResult::Combo: return "Combo";
    case SwapResult::Illegal: return "Illegal";
    }
    return "?";
}
} // namespace

void MoveCycleEvents::OnSwap(SwapResult result, BoardCell, BoardCell) {
    swaps.push_back(result);
    log.push_back(std::string("swap:") + SwapName(result));
}

void MoveCycleEvents::OnPass(const PassReport& pass) {
    passes.push_back(pass);
    log.push_back(pass.matches.empty() ? "pass:none" : "pass");
}

void MoveCycleEvents::OnGravity(float delay) {
    gravityDelays.push_back(delay);
    log.push_back("gravity:" + std::to_string(delay).substr(0, 3));
}

void MoveCycleEvents::OnCompliment(Game::UI::ComplimentType type) {
    log.push_back("compliment:" + std::string(Core::EnumName(type)));
}

void MoveCycleEvents::OnBonusTime(int seconds) { log.push_back("bonusTime:" + std::to_string(seconds)); }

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
    camera->orthographicSize = 8.0f;
    boardObject->AddComponent<BoardInputDriver>()->board = board;
}

Engine::Vec2 MoveCycleFixture::CellOnScreen(int x, int y) const {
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
    Press(x1, y1);
    SlideTo(x2, y2);
    Release(x2, y2);
}

bool MoveCycleFixture::RunUntilSettled(double maxSeconds) {
    return world.RunUntil([this] { return board->AcceptsInput(); }, maxSeconds);
}

bool MoveCycleFixture::RunUntilPasses(std::size_t count, double maxSeconds) {
    return world.RunUntil([this, count] { return moves.passes.size() >= count; }, maxSeconds);
}

} // namespace Tavrel::Tests
