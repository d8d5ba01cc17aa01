/*
 * Writes one board event as an ordered JSON object. ToJson puts the time, score and event word
 * first, then switches on the kind and adds just the keys that kind carries, so the fields a kind
 * does not use stay out of the output. Enums become words either through the switch functions here
 * or through Core::EnumName by way of Name. The keys come out in the order they are inserted, so
 * moving an assignment changes the written form. Nothing is kept between calls.
 */
#include "game/common/BoardEvent.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/JsonEnum.h"

namespace Tavrel::Game::Common {

using Json = nlohmann::ordered_json;

namespace {

// Milliseconds are plenty, and keep the numbers short.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// Column first: the cell x 3, y 5 becomes [3,5].
Json CellJson(BoardCell cell) { return Json::array({cell.x, cell.y}); }

// Starting from Json::array() makes an empty list come out as []; a default Json would be written
// as null.
Json Cells(const std::vector<BoardCell>& cells) {
    Json list = Json::array();
    for (const BoardCell& c : cells) list.push_back(CellJson(c));
    return list;
}

template <class E>
std::string Name(E value) {
    return std::string(Core::EnumName(value));
}

} // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind. A value outside the list falls through to "?".
const char* BoardEventName(BoardEventKind kind) {
    switch (kind) {
    case BoardEventKind::Swap: return "swap";
    case BoardEventKind::Combo: return "combo";
    case BoardEventKind::Pass: return "pass";
    case BoardEventKind::Gravity: return "gravity";
    case BoardEventKind::Collectable: return "collectable";
    case BoardEventKind::Chocolate: return "chocolate";
    case BoardEventKind::Compliment: return "compliment";
    case BoardEventKind::BonusTime: return "bonusTime";
    case BoardEventKind::EndOfTurn: return "endOfTurn";
    case BoardEventKind::CheckEndGame: return "checkEndGame";
    case BoardEventKind::Reshuffle: return "reshuffle";
    case BoardEventKind::Booster: return "booster";
    case BoardEventKind::Award: return "award";
    case BoardEventKind::WinPopup: return "winPopup";
    case BoardEventKind::LimitPopup: return "limitPopup";
    }
    return "?";
}

// Every result not named in the switch is written as "refused", so a new enumerator would take
// that word too until it gets its own case.
const char* SwapResultName(SwapResult result) {
    switch (result) {
    case SwapResult::Match: return "match";
    case SwapResult::Combo: return "combo";
    case SwapResult::Illegal: return "illegal";
    }
    return "refused";
}

const char* SpecialPieceKindName(SpecialPieceKind kind) {
    switch (kind) {
    case SpecialPieceKind::HorizontalStriped: return "HorizontalStriped";
    case SpecialPieceKind::VerticalStriped: return "VerticalStriped";
    case SpecialPieceKind::Wrapped: return "Wrapped";
    case SpecialPieceKind::ColorBomb: return "ColorBomb";
    }
    return "?";
}

Json ToJson(const BoardEvent& e) {
    // Each inner pair starts with a string, which makes nlohmann build an object here and not an
    // array. A time of 1.23456 is written as 1.235.
    Json j{{"t", Rounded(e.t)}, {"score", e.score}, {"event", BoardEventName(e.kind)}};
    switch (e.kind) {
    case BoardEventKind::Swap:
        j["result"] = SwapResultName(e.swapResult);
        j["cells"] = Cells(e.cells);
        break;
    case BoardEventKind::Combo:
        j["kind"] = e.combo;
        j["cells"] = Cells(e.cells);
        break;
    // The braces give the local arrays their own scope; without them the later case labels would
    // jump past their initialisation, which does not compile.
    case BoardEventKind::Pass: {
        j["player"] = e.pass.player;
        Json matches = Json::array();
        for (const auto& m : e.pass.matches) matches.push_back(Json{{"type", Name(m.type)}, {"cells", Cells(m.cells)}});
        j["matches"] = std::move(matches);
        Json created = Json::array();
        for (const auto& c : e.pass.created) {
            Json piece{{"kind", SpecialPieceKindName(c.kind)}};
            // The key is present even for a piece without a colour, with null as its value. Both
            // arms are made Json so that the conditional has one type.
            piece["color"] = c.color ? Json(Name(*c.color)) : Json(nullptr);
            piece["x"] = c.x;
            piece["y"] = c.y;
            created.push_back(std::move(piece));
        }
        j["created"] = std::move(created);
        break;
    }
    // The float widens to double before rounding, so 0.3f is written as 0.3 and not as
    // 0.30000001192092896.
    case BoardEventKind::Gravity: j["delay"] = Rounded(e.delay); break;
    case BoardEventKind::Collectable:
        j["type"] = Name(e.collectable);
        j["x"] = e.cell.x;
        j["y"] = e.cell.y;
        break;
    case BoardEventKind::Chocolate:
        j["x"] = e.cell.x;
        j["y"] = e.cell.y;
        break;
    case BoardEventKind::Compliment: j["type"] = Name(e.compliment); break;
    case BoardEventKind::BonusTime: j["seconds"] = e.seconds; break;
    case BoardEventKind::Booster:
        j["type"] = Name(e.booster);
        j["cells"] = Cells(e.cells);
        break;
    case BoardEventKind::Award:
        j["kind"] = SpecialPieceKindName(e.awarded);
        j["x"] = e.cell.x;
        j["y"] = e.cell.y;
        break;
    case BoardEventKind::WinPopup: j["stars"] = e.stars; break;
    // These kinds end with the three common keys alone. They are listed by name, not caught by a
    // default, so that a new kind can still raise a compiler warning here.
    case BoardEventKind::EndOfTurn:
    case BoardEventKind::CheckEndGame:
    case BoardEventKind::Reshuffle:
    case BoardEventKind::LimitPopup: break;
    }
    return j;
}

} // namespace Tavrel::Game::Common
