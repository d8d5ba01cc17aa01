/*
 * Runs the sim command on small hand-drawn levels and checks what its JSON report says about the
 * --booster option. Each test has the fixture write a level into a temporary folder, puts the
 * returned path into a command line and hands that to RunSim, which gives back the parsed report
 * and the exit code. The tests compare two views of one run: the moves list, with a result for
 * each request, and the trace, from which Entries picks the events of one kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/LevelFiles.h"
#include "support/Match3Process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json RunSim(const std::string& args, int& exitCode) {
    const Tavrel::Tests::Match3Run run = Tavrel::Tests::RunMatch3("sim " + args);
    exitCode = run.exitCode;
    // json::parse throws on an empty string, so a run that printed nothing gives a null json and
    // the caller can still look at exitCode.
    return run.out.empty() ? json() : json::parse(run.out);
}

// A level of these tests: `limit` moves, won at `score` points, no award, six colours.
Tavrel::Tests::LevelPictureOptions Options(int score, int limit) {
    Tavrel::Tests::LevelPictureOptions options;
    options.limit = limit;
    options.goalsJson = Tavrel::Tests::ScoreGoalJson(score);
    options.score1 = 100;
    options.score2 = 200;
    options.score3 = 300;
    options.awardSpecialCandies = false;
    return options;
}

// Copies the matching entries in trace order, so back() is the last such event. Every entry must
// have an "event" key, because operator[] on a const json does not add a missing one.
std::vector<json> Entries(const json& trace, const std::string& event) {
    std::vector<json> out;
    for (const json& e : trace) {
        if (e["event"] == event) out.push_back(e);
    }
    return out;
}

class SimBoosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("match3-sim-booster-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(std::string_view cells, const Tavrel::Tests::LevelPictureOptions& options,
                      std::string_view elements = {}) {
        // The counter goes up before it is used, so the files are level1.json, level2.json and so
        // on, and a second level in one test does not overwrite the first.
        return Tavrel::Tests::WriteLevelFile(dir / ("level" + std::to_string(++files) + ".json"), cells, options,
                                             elements);
    }

    fs::path dir;
    int files = 0;
};

// Column 0 becomes four reds when the red at (1, 2) moves left; nothing else lines up.
constexpr const char* kBoard = R"(
    R R B Y
    R Y O P
    G R P B
    R O Y G
)";

TEST_F(SimBoosterTest, BoostersAreArmedFromTheirButtonsAndPlayedInOrderWithTheMoves) {
    int code = 0;
    // With a goal of 100000 points the level is still running when the boosters come; a won level
    // would leave later requests unplayed, as the win test below shows. The arguments with '>' are
    // quoted because a shell would take a bare one as a redirection.
    const json report = RunSim("--level " + Write(kBoard, Options(100000, 20)) +
                                   " --move '1,2>0,2' --booster Bomb@0,0 --booster Lollipop@3,3"
                                   " --booster 'Switch@2,0>3,0' --booster ColorBomb@1,1 --trace",
                               code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(report["moves"], json::parse(R"([
        {"move": "1,2>0,2", "result": "match"},
        {"booster": "Bomb@0,0", "result": "used"},
        {"booster": "Lollipop@3,3", "result": "used"},
        {"booster": "Switch@2,0>3,0", "result": "used"},
        {"booster": "ColorBomb@1,1", "result": "used"}
    ])")) << report["moves"].dump();
    // Boosters never cost a move.
    EXPECT_EQ(report["currentLimit"], 19);

    const json& trace = report["trace"];
    const auto boosters = Entries(trace, "booster");
    ASSERT_EQ(boosters.size(), 4u);
    EXPECT_EQ(boosters[0]["type"], "Bomb");
    EXPECT_EQ(boosters[0]["cells"], json::parse("[[0,0],[1,0],[0,1],[1,1]]"));
    EXPECT_EQ(boosters[1]["type"], "Lollipop");
    EXPECT_EQ(boosters[1]["cells"], json::parse("[[3,3]]"));
    EXPECT_EQ(boosters[2]["type"], "Switch");
    EXPECT_EQ(boosters[2]["cells"], json::parse("[[2,0],[3,0]]"));
    EXPECT_EQ(boosters[3]["type"], "ColorBomb");
    EXPECT_EQ(boosters[3]["cells"], json::parse("[[1,1]]"));
    // Each touch-and-go booster is reported before the fall it starts.
    for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
        // The event is tested first, so "type" is read from booster entries only. The loop stops
        // one short of the end because the check reads the entry that follows.
        if (trace[i]["event"] == "booster" && trace[i]["type"] != "Switch") {
            EXPECT_EQ(trace[i + 1]["event"], "gravity");
        }
    }
}

TEST_F(SimBoosterTest, RefusedBoostersAreCancelledBesideTheBoardAndTheRunGoesOn) {
    int code = 0;
    // Honey under the blue at (0, 0); a hole at (3, 3).
    const char* board = R"(
        B R B Y
        R Y O P
        G R P B
        R O Y ##
    )";
    const char* honey = R"(
        H . . .
        . . . .
        . . . .
        . . . .
    )";
    const json report = RunSim("--level " + Write(board, Options(100000, 20), honey) +
                                   " --booster ColorBomb@0,0 --booster Lollipop@3,3 --booster 'Switch@0,1>1,2'"
                                   " --booster Bomb@1,1 --booster Bomb@2,2 --move '1,0>0,0' --trace",
                               code);
    ASSERT_EQ(code, 0);
    // Honey under the candy, a hole, a diagonal neighbour, and an empty stock; then the
    // move is played on a board with no booster armed.
    json moves = report["moves"];
    ASSERT_EQ(moves.size(), 6u);
    // The Bomb at (1, 1) has already changed the board, so the exact result of the swap is left
    // open.
    EXPECT_NE(moves.back()["result"], "refused");
    moves.erase(moves.size() - 1);
    // Results come in command order. The hole gives "cancelled" and the other three failures
    // "refused"; the second Bomb fails because the first one used up the stock.
    EXPECT_EQ(moves, json::parse(R"([
        {"booster": "ColorBomb@0,0", "result": "refused"},
        {"booster": "Lollipop@3,3", "result": "cancelled"},
        {"booster": "Switch@0,1>1,2", "result": "refused"},
        {"booster": "Bomb@1,1", "result": "used"},
        {"booster": "Bomb@2,2", "result": "refused"}
    ])")) << report["moves"].dump();
    EXPECT_EQ(Entries(report["trace"], "booster").size(), 1u);
}

TEST_F(SimBoosterTest, AWinWithMovesLeftPaysThemOutBeforeTheWinPopup) {
    int code = 0;
    const json report =
        RunSim("--level " + Write(kBoard, Options(100, 5)) + " --move '1,2>0,2' --move '1,0>2,0' --trace",
               code);
    ASSERT_EQ(code, 0);
    // The level is over after the first move: the run ends with the win popup, and the
    // second move is never played.
    EXPECT_EQ(report["moves"], json::parse(R"([
        {"move": "1,2>0,2", "result": "match"},
        {"move": "1,0>2,0", "result": "notPlayed"}
    ])"));
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["currentLimit"], 0);
    const json& trace = report["trace"];
    const auto awards = Entries(trace, "award");
    // The limit is 5 and the winning move costs 1, which leaves 4 moves and so 4 awards; after the
    // payout currentLimit is 0.
    ASSERT_EQ(awards.size(), 4u);
    for (const json& a : awards) {
        EXPECT_TRUE(a["kind"] == "Wrapped" || a["kind"] == "VerticalStriped" || a["kind"] == "HorizontalStriped");
        EXPECT_TRUE(a.contains("x") && a.contains("y"));
    }
    const auto popups = Entries(trace, "winPopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_GT(popups[0]["t"].get<double>(), awards.back()["t"].get<double>());
    EXPECT_EQ(popups[0]["score"], report["score"]);
    EXPECT_GT(report["score"].get<int>(), awards.back()["score"].get<int>());
    // No special candy is left on the board the popup opens over.
    for (const json& row : report["board"]) {
        const std::string text = row.get<std::string>();
        EXPECT_EQ(text.find_first_of("-|@*"), std::string::npos) << text;
    }
}

TEST_F(SimBoosterTest, TheHelpAndTheErrorsKnowTheBoosterFlag) {
    int code = 0;
    // Only the exit code matters here, so the returned json is dropped. The three arguments fail
    // in different ways: an unknown booster name, column 4 on a board whose columns run from 0 to
    // 3, and a Switch with one cell where it takes two.
    RunSim("--level " + Write(kBoard, Options(100000, 20)) + " --booster Rocket@1,1", code);
    EXPECT_EQ(code, 2);
    RunSim("--level " + Write(kBoard, Options(100000, 20)) + " --booster Bomb@4,0", code);
    EXPECT_EQ(code, 2);
    RunSim("--level " + Write(kBoard, Options(100000, 20)) + " --booster Switch@1,1", code);
    EXPECT_EQ(code, 2);
    // Calls RunMatch3 directly because the help is plain text, which RunSim would try to parse as
    // JSON.
    const std::string help = Tavrel::Tests::RunMatch3("sim --help", "").out;
    EXPECT_NE(help.find("--booster"), std::string::npos) << help;
}

} // namespace
