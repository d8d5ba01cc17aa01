#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/common/Enums.h"
#include "game/common/IBoardEvents.h"

namespace Tavrel::Game::Common {

// The steps of play worth reading back, as one record: `match3 sim`'s trace, the replay, the
// test recorders and the playtest bot all read these, and ToJson is their one written form.
// The words (each kind's `event` name and its keys) are listed once, in docs/sim.md; a test
// holds the two together.
enum class BoardEventKind : std::uint8_t {
    Swap,          // cells (from, to), swapResult
    Combo,         // combo, cells
    Pass,          // pass
    Gravity,       // delay
    Collectable,   // collectable, cell
    Chocolate,     // cell
    Compliment,    // compliment
    BonusTime,     // seconds
    EndOfTurn,
    CheckEndGame,
    Reshuffle,
    Booster,       // booster, cells
    Award,         // awarded, cell
    WinPopup,      // stars
    LimitPopup,
};
inline constexpr BoardEventKind kAllBoardEventKinds[] = {
    BoardEventKind::Swap,         BoardEventKind::Combo,     BoardEventKind::Pass,       BoardEventKind::Gravity,
    BoardEventKind::Collectable,  BoardEventKind::Chocolate, BoardEventKind::Compliment, BoardEventKind::BonusTime,
    BoardEventKind::EndOfTurn,    BoardEventKind::CheckEndGame, BoardEventKind::Reshuffle, BoardEventKind::Booster,
    BoardEventKind::Award,        BoardEventKind::WinPopup,  BoardEventKind::LimitPopup,
};

// One event; the fields its kind names above are set, the others keep their defaults.
struct BoardEvent {
    BoardEventKind kind = BoardEventKind::EndOfTurn;
    double t = 0.0;  // seconds since the sink began listening
    int score = 0;   // the score at that moment
    SwapResult swapResult = SwapResult::Match;
    std::vector<BoardCell> cells;
    std::string combo;  // the combo's kind ("TwoWrappedCandyCombo")
    PassReport pass;
    float delay = 0.0f;
    CollectableType collectable = CollectableType::Cherry;
    BoardCell cell;
    UI::ComplimentType compliment = UI::ComplimentType::Good;
    int seconds = 0;
    BoosterType booster = BoosterType::Bomb;
    SpecialPieceKind awarded = SpecialPieceKind::HorizontalStriped;
    int stars = 0;
};

// The `event` word of a kind ("swap", "endOfTurn").
const char* BoardEventName(BoardEventKind kind);
// The words of a swap's result and of a special piece's kind, as the trace writes them.
const char* SwapResultName(SwapResult result);
const char* SpecialPieceKindName(SpecialPieceKind kind);

// {"t", "score", "event", then the kind's own keys}; times in milliseconds' precision.
nlohmann::ordered_json ToJson(const BoardEvent& event);

} // namespace Tavrel::Game::Common
