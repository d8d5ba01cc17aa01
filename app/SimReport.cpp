#include "app/SimReport.h"

#include <cmath>

#include "app/SceneRun.h"
#include "core/JsonEnum.h"
#include "engine/World.h"
#include "game/common/BoardNotation.h"
#include "game/common/Enums.h"
#include "game/common/GameBoard.h"
#include "game/scenes/GameScene.h"

namespace Tavrel::App {

using Game::Common::BoardCell;
using Game::Common::BoosterType;

namespace {

// Milliseconds are plenty, and keep the numbers short.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

Json CellJson(BoardCell cell) { return Json::array({cell.x, cell.y}); }

} // namespace

const char* SwapResultName(Game::Common::SwapResult result) {
    switch (result) {
    case Game::Common::SwapResult::Match: return "match";
    case Game::Common::SwapResult::Combo: return "combo";
    case Game::Common::SwapResult::Illegal: return "illegal";
    }
    return "refused";
}

namespace {

const char* SpecialKindName(Game::Common::SpecialPieceKind kind) {
    switch (kind) {
    case Game::Common::SpecialPieceKind::HorizontalStriped: return "HorizontalStriped";
    case Game::Common::SpecialPieceKind::VerticalStriped: return "VerticalStriped";
    case Game::Common::SpecialPieceKind::Wrapped: return "Wrapped";
    case Game::Common::SpecialPieceKind::ColorBomb: return "ColorBomb";
    }
    return "?";
}

Json Cells(const std::vector<BoardCell>& cells) {
    Json list = Json::array();
    for (const BoardCell& c : cells) list.push_back(CellJson(c));
    return list;
}

template <class Map>
Json Counts(const Map& counts) {
    Json out = Json::object();
    for (const auto& [key, value] : counts) out[std::string(Core::EnumName(key))] = value;
    return out;
}

Json Rows(const std::vector<std::string>& rows) {
    Json out = Json::array();
    for (const auto& row : rows) out.push_back(row);
    return out;
}

} // namespace

TraceRecorder::TraceRecorder(SceneRun& r) : run(r) {
    startTime = run.World().clock.time;
    run.Board().events = this;
    run.afterFrame = [this] { AfterFrame(); };
}

// The board outlives the recorder: it must not report into it while the world goes.
TraceRecorder::~TraceRecorder() {
    run.Board().events = nullptr;
    run.afterFrame = nullptr;
}

Json TraceRecorder::Entry(const char* event) const {
    return Json{{"t", Rounded(run.World().clock.time - startTime)}, {"score", run.Board().gameState.score}, {"event", event}};
}

void TraceRecorder::OnSwap(Game::Common::SwapResult result, BoardCell from, BoardCell to) {
    swaps.push_back(result);
    Json e = Entry("swap");
    e["result"] = SwapResultName(result);
    e["cells"] = Json::array({CellJson(from), CellJson(to)});
    Add(std::move(e));
}

void TraceRecorder::OnCombo(const std::string& kind, const std::vector<BoardCell>& cells) {
    Json e = Entry("combo");
    e["kind"] = kind;
    e["cells"] = Cells(cells);
    Add(std::move(e));
}

void TraceRecorder::OnPass(const Game::Common::PassReport& pass) {
    Json e = Entry("pass");
    e["player"] = pass.player;
    Json matches = Json::array();
    for (const auto& m : pass.matches) {
        matches.push_back(Json{{"type", std::string(Core::EnumName(m.type))}, {"cells", Cells(m.cells)}});
    }
    e["matches"] = std::move(matches);
    Json created = Json::array();
    for (const auto& c : pass.created) {
        Json piece{{"kind", SpecialKindName(c.kind)}};
        piece["color"] = c.color ? Json(std::string(Core::EnumName(*c.color))) : Json(nullptr);
        piece["x"] = c.x;
        piece["y"] = c.y;
        created.push_back(std::move(piece));
    }
    e["created"] = std::move(created);
    Add(std::move(e));
}

void TraceRecorder::OnGravity(float delay) {
    Json e = Entry("gravity");
    e["delay"] = Rounded(delay);
    Add(std::move(e));
}

void TraceRecorder::OnCompliment(Game::UI::ComplimentType type) {
    Json e = Entry("compliment");
    e["type"] = std::string(Core::EnumName(type));
    Add(std::move(e));
}

void TraceRecorder::OnBonusTime(int seconds) {
    Json e = Entry("bonusTime");
    e["seconds"] = seconds;
    Add(std::move(e));
}

void TraceRecorder::OnChocolateSpread(int x, int y) {
    Json e = Entry("chocolate");
    e["x"] = x;
    e["y"] = y;
    Add(std::move(e));
}

void TraceRecorder::OnReshuffle() { Add(Entry("reshuffle")); }

void TraceRecorder::OnCollectableCollected(Game::Common::CollectableType type, int x, int y) {
    Json e = Entry("collectable");
    e["type"] = std::string(Core::EnumName(type));
    e["x"] = x;
    e["y"] = y;
    Add(std::move(e));
}

void TraceRecorder::OnEndOfTurn() { Add(Entry("endOfTurn")); }
void TraceRecorder::OnCheckEndGame() { Add(Entry("checkEndGame")); }

void TraceRecorder::OnBooster(BoosterType type, const std::vector<BoardCell>& cells) {
    Json e = Entry("booster");
    e["type"] = std::string(Core::EnumName(type));
    e["cells"] = Cells(cells);
    Add(std::move(e));
}

void TraceRecorder::OnAwardedCandy(Game::Common::SpecialPieceKind kind, int x, int y) {
    Json e = Entry("award");
    e["kind"] = SpecialKindName(kind);
    e["x"] = x;
    e["y"] = y;
    Add(std::move(e));
}

void TraceRecorder::AfterFrame() {
    const auto& scene = run.Scene();
    for (; winPopups < scene.winPopupsShown; ++winPopups) {
        Json e = Entry("winPopup");
        e["stars"] = scene.starsShown;
        Add(std::move(e));
    }
    for (; limitPopups < scene.limitPopupsShown; ++limitPopups) Add(Entry("limitPopup"));
}

Json FinalReport(const SceneRun& run, Json moves, const TraceRecorder* trace) {
    const auto& board = run.Board();
    const auto& state = board.gameState;
    Json report = Json::object();
    report["board"] = Rows(Game::Common::BoardRows(board));
    report["elements"] = Rows(Game::Common::ElementRows(board));
    report["score"] = state.score;
    report["currentLimit"] = board.currentLimit;
    report["collectedCandies"] = Counts(state.collectedCandies);
    report["collectedElements"] = Counts(state.collectedElements);
    report["collectedSpecialBlocks"] = Counts(state.collectedSpecialBlocks);
    report["collectedCollectables"] = Counts(state.collectedCollectables);
    report["destroyedAllChocolates"] = state.destroyedAllChocolates;
    report["outcome"] = run.Outcome();
    const auto stars = run.Stars();
    report["stars"] = stars ? Json(*stars) : Json(nullptr);
    Json profile = Json::object();
    for (const auto& [key, value] : run.ProfileWrites()) {
        if (const int* number = std::get_if<int>(&value)) profile[key] = *number;
        else if (const std::string* text = std::get_if<std::string>(&value)) profile[key] = *text;
        else profile[key] = nullptr;
    }
    report["profile"] = std::move(profile);
    report["moves"] = std::move(moves);
    if (trace) report["trace"] = trace->entries;
    return report;
}

// One key per line, and one line per row, move and trace entry: still one JSON object, but
// one that reads well and diffs well.
void WriteReport(const Json& report, std::ostream& out) {
    out << "{\n";
    bool firstKey = true;
    for (const auto& [key, value] : report.items()) {
        out << (firstKey ? "" : ",\n") << "  " << Json(key).dump() << ": ";
        firstKey = false;
        if (value.is_array() && !value.empty()) {
            out << "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) out << (i ? ",\n" : "") << "    " << value[i].dump();
            out << "\n  ]";
        } else {
            out << value.dump();
        }
    }
    out << "\n}\n";
}


} // namespace Tavrel::App
