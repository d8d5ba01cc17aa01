/*
 * Turns the board's callbacks into BoardEvent records. Each callback fills the fields of its kind
 * and passes the record to Report, which stamps it and hands it to the derived class through
 * OnEvent, all within the same call.
 */
#include "game/common/BoardEventSink.h"

#include <utility>

#include "engine/World.h"
#include "game/common/GameBoard.h"

namespace Tavrel::Game::Common {

// The record is taken by value, so stamping leaves the caller's own untouched. With the clock at
// 12.5 and startTime at 10, t becomes 2.5. Without a board, t and score stay as they came in.
void BoardEventSink::Report(BoardEvent event) {
    if (board) {
        event.t = board->GetWorld().clock.time - startTime;
        event.score = board->gameState.score;
    }
    // The reference is to this call's local record, so a recorder that keeps the event has to copy
    // it.
    OnEvent(event);
}

// Each call is one record: its kind and what it carries.
void BoardEventSink::OnSwap(SwapResult result, BoardCell from, BoardCell to) {
    // Designated initialisers must follow the order in which BoardEvent declares its fields.
    Report({.kind = BoardEventKind::Swap, .swapResult = result, .cells = {from, to}});
}
void BoardEventSink::OnCombo(const std::string& kind, const std::vector<BoardCell>& cells) {
    Report({.kind = BoardEventKind::Combo, .cells = cells, .combo = kind});
}
void BoardEventSink::OnPass(const PassReport& pass) { Report({.kind = BoardEventKind::Pass, .pass = pass}); }
void BoardEventSink::OnGravity(float delay) { Report({.kind = BoardEventKind::Gravity, .delay = delay}); }
void BoardEventSink::OnCollectableCollected(CollectableType type, int x, int y) {
    Report({.kind = BoardEventKind::Collectable, .collectable = type, .cell = {x, y}});
}
void BoardEventSink::OnChocolateSpread(int x, int y) { Report({.kind = BoardEventKind::Chocolate, .cell = {x, y}}); }
void BoardEventSink::OnCompliment(UI::ComplimentType type) {
    Report({.kind = BoardEventKind::Compliment, .compliment = type});
}
void BoardEventSink::OnBonusTime(int seconds) { Report({.kind = BoardEventKind::BonusTime, .seconds = seconds}); }
void BoardEventSink::OnEndOfTurn() { Report({.kind = BoardEventKind::EndOfTurn}); }
void BoardEventSink::OnCheckEndGame() { Report({.kind = BoardEventKind::CheckEndGame}); }
void BoardEventSink::OnReshuffle() { Report({.kind = BoardEventKind::Reshuffle}); }
void BoardEventSink::OnBooster(BoosterType type, const std::vector<BoardCell>& cells) {
    Report({.kind = BoardEventKind::Booster, .cells = cells, .booster = type});
}
void BoardEventSink::OnAwardedCandy(SpecialPieceKind kind, int x, int y) {
    Report({.kind = BoardEventKind::Award, .cell = {x, y}, .awarded = kind});
}

} // namespace Tavrel::Game::Common
