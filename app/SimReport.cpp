/*
 * Turns a headless run into JSON. During play a recorder sits in the board's event slot and the
 * run's after-frame callback, appending entries as they arrive; afterwards the final state, the
 * caller's moves and the optional trace are gathered into one report and printed. The recorder
 * must be destroyed before the run it refers to, since its destructor writes to that run. The Json
 * type keeps insertion order, so reordering the assignments reorders the output.
 */
#include "app/SimReport.h"

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SceneRun.h"
#include "core/JsonEnum.h"
#include "engine/World.h"
#include "game/common/BoardNotation.h"
#include "game/common/Enums.h"
#include "game/common/GameBoard.h"
#include "game/scenes/GameScene.h"

namespace Tavrel::App {

namespace {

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

// The entries sit behind a pointer because the header sees only a forward declaration of the JSON
// type.
TraceRecorder::TraceRecorder(SceneRun& r) : run(r), entries(std::make_unique<Json>(Json::array())) {
    board = &run.Board();
    startTime = run.World().clock.time;
    run.Board().events = this;
    // The callback holds this recorder's address, so the destructor has to clear it, or a later
    // frame would call into a dead object.
    run.afterFrame = [this] { AfterFrame(); };
}

// The board outlives the recorder: it must not report into it while the world goes.
TraceRecorder::~TraceRecorder() {
    run.Board().events = nullptr;
    run.afterFrame = nullptr;
}

void TraceRecorder::OnEvent(const Game::Common::BoardEvent& event) {
    if (event.kind == Game::Common::BoardEventKind::Swap) swaps.push_back(event.swapResult);
    entries->push_back(Game::Common::ToJson(event));
}

void TraceRecorder::AfterFrame() {
    const auto& scene = run.Scene();
    // The scene keeps a running count, so the gap to the last count seen tells how many popups are
    // new: 1 seen and 2 shown reports one event, and equal counts report none.
    for (; winPopups < scene.winPopupsShown; ++winPopups) {
        Game::Common::BoardEvent e;
        e.kind = Game::Common::BoardEventKind::WinPopup;
        e.stars = scene.starsShown;
        Report(std::move(e));
    }
    for (; limitPopups < scene.limitPopupsShown; ++limitPopups) {
        Game::Common::BoardEvent e;
        e.kind = Game::Common::BoardEventKind::LimitPopup;
        Report(std::move(e));
    }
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
    // A missing stars value becomes null, which stays distinct from 0.
    report["stars"] = stars ? Json(*stars) : Json(nullptr);
    Json profile = Json::object();
    for (const auto& [key, value] : run.ProfileWrites()) {
        if (const int* number = std::get_if<int>(&value)) profile[key] = *number;
        else if (const std::string* text = std::get_if<std::string>(&value)) profile[key] = *text;
        else profile[key] = nullptr;
    }
    report["profile"] = std::move(profile);
    report["moves"] = std::move(moves);
    // The entries are copied, so the report stays whole after the recorder is gone; without a
    // recorder the key is left out.
    if (trace) report["trace"] = trace->Entries();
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
        // Only a non-empty array directly under a key is spread out, one element per line; an
        // empty one prints as [] beside its key, and nested arrays stay compact.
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
