#pragma once

#include <string>
#include <vector>

#include "game/common/BoardEvent.h"
#include "game/common/Fwd.h"
#include "game/common/IBoardEvents.h"

namespace Tavrel::Game::Common {

// Listens to the board and hands each step of play on as one BoardEvent, stamped with the
// time since `startTime` and the board's score. Recorders derive from it and read records
// only: its board calls are final, so no recorder words an event its own way. The board's
// finer calls (sounds, single pieces, elements, blocks) stay open to override.
class BoardEventSink : public IBoardEvents {
public:
    // Stamps the time and score from this board; without one both are 0.
    const GameBoard* board = nullptr;
    double startTime = 0.0;

    // Stamps `event` and hands it to OnEvent: for what the scene reports (the end popups).
    void Report(BoardEvent event);

    void OnSwap(SwapResult result, BoardCell from, BoardCell to) final;
    void OnCombo(const std::string& kind, const std::vector<BoardCell>& cells) final;
    void OnPass(const PassReport& pass) final;
    void OnGravity(float delay) final;
    void OnCollectableCollected(CollectableType type, int x, int y) final;
    void OnChocolateSpread(int x, int y) final;
    void OnCompliment(UI::ComplimentType type) final;
    void OnBonusTime(int seconds) final;
    void OnEndOfTurn() final;
    void OnCheckEndGame() final;
    void OnReshuffle() final;
    void OnBooster(BoosterType type, const std::vector<BoardCell>& cells) final;
    void OnAwardedCandy(SpecialPieceKind kind, int x, int y) final;

protected:
    virtual void OnEvent(const BoardEvent& event) = 0;
};

} // namespace Tavrel::Game::Common
