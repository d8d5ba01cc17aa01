#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/Fwd.h"
#include "engine/Fwd.h"
#include "game/common/BoardEventSink.h"

namespace Tavrel::App {

using Json = nlohmann::ordered_json;

// The board's events written down as the trace of `sim` and `replay`, each in its one JSON
// form (docs/sim.md lists them), with the game time since play started and the score.
class TraceRecorder : public Game::Common::BoardEventSink {
public:
    explicit TraceRecorder(SceneRun& run);
    ~TraceRecorder() override;
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // The trace: one JSON object per event, in order.
    const Json& Entries() const { return *entries; }
    std::vector<Game::Common::SwapResult> swaps;

    // Looks at the scene after a frame: the end popups that opened are entries too.
    void AfterFrame();

protected:
    void OnEvent(const Game::Common::BoardEvent& event) override;

private:
    SceneRun& run;
    std::unique_ptr<Json> entries;
    int winPopups = 0;
    int limitPopups = 0;
};

using Game::Common::SwapResultName;

// The report `sim` and `replay` print: the board, the score and limit, what was collected,
// the outcome, the stars and the profile keys written, the moves and (with a trace) the trace.
Json FinalReport(const SceneRun& run, Json moves, const TraceRecorder* trace);
// One key per line, and one line per row, move and trace entry: still one JSON object, but
// one that reads well and diffs well.
void WriteReport(const Json& report, std::ostream& out);

} // namespace Tavrel::App
