#include "game/common/BoardEventSink.h"

#include <utility>

#include "engine/World.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Game::Common {

void BoardEventSink::Report(BoardEvent event) {
    if (board) {
        event.t = board->GetWorld().clock.time - startTime;
        event.score = board->gameState.score;
    }
    OnEvent(event);
}

void BoardEventSink::OnSwap(SwapResult result, BoardCell from, BoardCell to) {
    BoardEvent e = Of(BoardEventKind::Swap);
    e.swapResult = result;
    e.cells = {from, to};
    Report(std::move(e));
}

void BoardEventSink::OnCombo(const std::string& kind, const std::vector<BoardCell>& cells) {
    BoardEvent e = Of(BoardEventKind::Combo);
    e.combo = kind;
    e.cells = cells;
    Report(std::move(e));
}

void BoardEventSink::OnPass(const PassReport& pass) {
    BoardEvent e = Of(BoardEventKind::Pass);
    e.pass = pass;
    Report(std::move(e));
}

void BoardEventSink::OnGravity(float delay) {
    BoardEvent e = Of(BoardEventKind::Gravity);
    e.delay = delay;
    Report(std::move(e));
}

void BoardEventSink::OnCollectableCollected(CollectableType type, int x, int y) {
    BoardEvent e = Of(BoardEventKind::Collectable);
    e.collectable = type;
    e.cell = {x, y};
    Report(std::move(e));
}

void BoardEventSink::OnChocolateSpread(int x, int y) {
    BoardEvent e = Of(BoardEventKind::Chocolate);
    e.cell = {x, y};
    Report(std::move(e));
}

void BoardEventSink::OnCompliment(UI::ComplimentType type) {
    BoardEvent e = Of(BoardEventKind::Compliment);
    e.compliment = type;
    Report(std::move(e));
}

void BoardEventSink::OnBonusTime(int seconds) {
    BoardEvent e = Of(BoardEventKind::BonusTime);
    e.seconds = seconds;
    Report(std::move(e));
}

void BoardEventSink::OnEndOfTurn() { Report(Of(BoardEventKind::EndOfTurn)); }
void BoardEventSink::OnCheckEndGame() { Report(Of(BoardEventKind::CheckEndGame)); }
void BoardEventSink::OnReshuffle() { Report(Of(BoardEventKind::Reshuffle)); }

void BoardEventSink::OnBooster(BoosterType type, const std::vector<BoardCell>& cells) {
    BoardEvent e = Of(BoardEventKind::Booster);
    e.booster = type;
    e.cells = cells;
    Report(std::move(e));
}

void BoardEventSink::OnAwardedCandy(SpecialPieceKind kind, int x, int y) {
    BoardEvent e = Of(BoardEventKind::Award);
    e.awarded = kind;
    e.cell = {x, y};
    Report(std::move(e));
}

} // namespace Tavrel::Game::Common
