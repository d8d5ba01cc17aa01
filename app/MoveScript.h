#pragma once

#include <optional>
#include <string>

#include "app/Fwd.h"
#include "game/common/Enums.h"

namespace Tavrel::App {

// A swap, or a booster armed from its button and used on one cell (or, for the switch, on
// two), as `match3 sim` and `match3 screenshot` take them on the command line.
struct ScriptedMove {
    std::string text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::optional<Game::Common::BoosterType> booster;
};

// "X1,Y1>X2,Y2"
std::optional<ScriptedMove> ParseScriptedSwap(const std::string& text);
// "Bomb@X,Y", "Lollipop@X,Y", "ColorBomb@X,Y" or "Switch@X1,Y1>X2,Y2"
std::optional<ScriptedMove> ParseScriptedBooster(const std::string& text);

// What the flags' errors say about their form.
inline constexpr const char* kSwapForm = "X1,Y1>X2,Y2";
inline constexpr const char* kBoosterForm = "Bomb@X,Y, Lollipop@X,Y, ColorBomb@X,Y or Switch@X1,Y1>X2,Y2";

// Empty when every cell of the move is on a `width` x `height` board, else what is wrong.
std::string CheckScriptedMoveCells(const ScriptedMove& move, int width, int height);

// Arms the booster from its button and touches the board as a player would: "used" once its
// effect went off and one was spent; "cancelled" when the touch found no piece and disarmed
// it; "refused" when the button would not arm it (none in stock, board busy) or the board
// would not act on the piece. A refused booster stays armed, so it is then cancelled with a
// touch beside the board, as a player would. `settleSeconds` bounds the wait for its effect.
const char* PlayScriptedBooster(SceneRun& run, const ScriptedMove& move, double settleSeconds);

// The two halves of it, for a caller that watches the effect as it plays: the button is
// pressed and the board touched (nothing settles), then the result is read once it has.
struct BoosterTouch {
    bool armed = false;
    int stockBefore = 0;
};
BoosterTouch TouchWithBooster(SceneRun& run, const ScriptedMove& move);
const char* FinishBooster(SceneRun& run, const ScriptedMove& move, const BoosterTouch& touch, double settleSeconds);

} // namespace Tavrel::App
