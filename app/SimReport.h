#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/IBoardEvents.h"

namespace Tavrel::Engine {
class World;
}

namespace Tavrel::App {

class SceneRun;
using Json = nlohmann::ordered_json;

// The board's event sink written down as the trace of `sim` and `replay`: every entry with
// the game time since play started and the score at that moment (docs/sim.md lists them).
class TraceRecorder : public Game::Common::IBoardEvents {
public:
    explicit TraceRecorder(SceneRun& run);
    ~TraceRecorder() override;
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    double startTime = 0.0;
    Json entries = Json::array();
    std::vector<Game::Common::SwapResult> swaps;

    void OnSwap(Game::Common::SwapResult result, Game::Common::BoardCell from, Game::Common::BoardCell to) override;
    void OnCombo(const std::string& kind, const std::vector<Game::Common::BoardCell>& cells) override;
    void OnPass(const Game::Common::PassReport& pass) override;
    void OnGravity(float delay) override;
    void OnCompliment(Game::UI::ComplimentType type) override;
    void OnBonusTime(int seconds) override;
    void OnChocolateSpread(int x, int y) override;
    void OnReshuffle() override;
    void OnCollectableCollected(Game::Common::CollectableType type, int x, int y) override;
    void OnEndOfTurn() override;
    void OnCheckEndGame() override;
    void OnBooster(Game::Common::BoosterType type, const std::vector<Game::Common::BoardCell>& cells) override;
    void OnAwardedCandy(Game::Common::SpecialPieceKind kind, int x, int y) override;
    // Looks at the scene after a frame: the end popups that opened are entries too.
    void AfterFrame();

private:
    Json Entry(const char* event) const;
    void Add(Json entry) { entries.push_back(std::move(entry)); }

    SceneRun& run;
    int winPopups = 0;
    int limitPopups = 0;
};

const char* SwapResultName(Game::Common::SwapResult result);

// The report `sim` and `replay` print: the board, the score and limit, what was collected,
// the outcome, the stars and the profile keys written, the moves and (with a trace) the trace.
Json FinalReport(const SceneRun& run, Json moves, const TraceRecorder* trace);
// One key per line, and one line per row, move and trace entry: still one JSON object, but
// one that reads well and diffs well.
void WriteReport(const Json& report, std::ostream& out);

} // namespace Tavrel::App
