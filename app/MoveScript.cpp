/*
 * Turns command-line text into moves and plays booster moves on a running scene. The parsers check
 * only the form of the text; CheckScriptedMoveCells checks the cells once the board's size is
 * known. A booster is played by TouchWithBooster and then FinishBooster, linked by a BoosterTouch
 * that carries the stock count from before the button was pressed.
 */
#include "app/MoveScript.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "app/SceneRun.h"
#include "core/JsonEnum.h"
#include "game/common/Enums.h"
#include "game/scenes/GameScene.h"

namespace Tavrel::App {

using Game::Common::BoosterType;

namespace {

bool ParseInt(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "X,Y"
bool ParseCell(std::string_view part, int& x, int& y) {
    const auto comma = part.find(',');
    // Splits at the first comma: "3,4" gives x 3 and y 4, while "3,4,5" fails because "4,5" is not
    // one number. Negative numbers pass here and are left to the board check.
    return comma != std::string_view::npos && ParseInt(part.substr(0, comma), x) && ParseInt(part.substr(comma + 1), y);
}

} // namespace

std::optional<ScriptedMove> ParseScriptedSwap(const std::string& text) {
    const auto arrow = text.find('>');
    if (arrow == std::string::npos) return std::nullopt;
    ScriptedMove move{text};
    const std::string_view all(text);
    if (!ParseCell(all.substr(0, arrow), move.x1, move.y1) || !ParseCell(all.substr(arrow + 1), move.x2, move.y2)) {
        return std::nullopt;
    }
    return move;
}

std::optional<ScriptedMove> ParseScriptedBooster(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos) return std::nullopt;
    const std::string name = text.substr(0, at);
    const std::string cells = text.substr(at + 1);
    // The boosters by the names level files give them.
    const std::optional<BoosterType> booster = Core::EnumFromName<BoosterType>(name);
    if (!booster) return std::nullopt;
    std::optional<ScriptedMove> move;
    if (*booster == BoosterType::Switch) {
        move = ParseScriptedSwap(cells);
    } else {
        ScriptedMove one{text};
        if (!ParseCell(cells, one.x1, one.y1)) return std::nullopt;
        // One cell fills both ends, so the board check can test two cells for any move.
        one.x2 = one.x1;
        one.y2 = one.y1;
        move = one;
    }
    if (move) {
        move->booster = *booster;
        // For the switch, ParseScriptedSwap kept only the part after '@'; the full text is put
        // back for error messages.
        move->text = text;
    }
    return move;
}

std::string CheckScriptedMoveCells(const ScriptedMove& m, int width, int height) {
    for (const auto& [x, y] : {std::pair{m.x1, m.y1}, std::pair{m.x2, m.y2}}) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return std::string(m.booster ? "--booster " : "--move ") + m.text + ": cell (" + std::to_string(x) + "," +
                   std::to_string(y) + ") is outside the " + std::to_string(width) + "x" + std::to_string(height) +
                   " board";
        }
    }
    return {};
}

BoosterTouch TouchWithBooster(SceneRun& run, const ScriptedMove& m) {
    const BoosterType type = *m.booster;
    BoosterTouch touch;
    // Must be read before the press, as FinishBooster recognises a use by a lower count.
    // `m.booster` has to be set.
    touch.stockBefore = run.BoosterStock(type);
    run.PressBoosterButton(type);
    if (!run.Scene().boosterMode) {
        // With none in stock the button offers the booster shop; the player backs out of it.
        run.CloseOpenPopups();
        return touch;
    }
    touch.armed = true;
    if (type == BoosterType::Switch) {
        run.Drag(m.x1, m.y1, m.x2, m.y2);
    } else {
        run.Tap(m.x1, m.y1);
    }
    return touch;
}

const char* FinishBooster(SceneRun& run, const ScriptedMove& m, const BoosterTouch& touch, double settleSeconds) {
    if (!touch.armed) return "refused";
    if (!run.RunUntilSettled(settleSeconds)) return "used";  // the caller reports the hang
    // A stock of 3 that is now 2 means the booster was used. If it is still 3, boosterMode
    // decides: off means cancelled, on means still armed, and the tap beside the board ends that.
    if (run.BoosterStock(*m.booster) < touch.stockBefore) return "used";
    if (!run.Scene().boosterMode) return "cancelled";
    run.TapBesideBoard();
    return "refused";
}

const char* PlayScriptedBooster(SceneRun& run, const ScriptedMove& m, double settleSeconds) {
    return FinishBooster(run, m, TouchWithBooster(run, m), settleSeconds);
}

} // namespace Tavrel::App
