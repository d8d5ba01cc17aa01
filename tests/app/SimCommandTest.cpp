/*
 * Checks the sim command from the outside: the fixture writes one 4x4 level, the tests run the
 * command and look at the exit code, the error text and the JSON on the output. The good runs
 * cover repeatability, the result of each move and the order of the trace. The failing runs show
 * two exit codes: 2 for arguments that cannot be used or files that cannot be read, and 1 for a
 * file that is read but whose content is rejected. In both cases nothing may be printed to the
 * output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/LevelFiles.h"
#include "support/Match3Process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Tavrel::Tests::Match3Run;

Match3Run Sim(const std::string& args) { return Tavrel::Tests::RunMatch3("sim " + args); }

// The level of these tests: won at 1,000 points, no award, in all six colours.
Tavrel::Tests::LevelPictureOptions Options(std::vector<std::string> colors = {"Blue", "Green", "Orange", "Purple", "Red",
                                                                             "Yellow"}) {
    // No limit is set, so the default stays in force; the 19 moves left after one swap below show
    // that it is 20.
    Tavrel::Tests::LevelPictureOptions options;
    options.goalsJson = Tavrel::Tests::ScoreGoalJson(1000);
    options.colors = std::move(colors);
    options.awardSpecialCandies = false;
    return options;
}

class SimCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("match3-sim-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Column 0 becomes four reds when the red at (1, 2) moves left.
        Tavrel::Tests::WriteLevelFile(dir / "level.json", R"(
            R R B Y
            R Y O P
            G R P B
            R O Y G
        )", Options());
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string Level() const { return (dir / "level.json").string(); }

    fs::path dir;
};

TEST_F(SimCommandTest, TheSameSeedPlaysTheSameGame) {
    const std::string args = "--level " + Level() + " --seed 7 --move '1,2>0,2' --move '2,0>2,1' --trace";
    const Match3Run first = Sim(args);
    const Match3Run second = Sim(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    // Without this check two runs that both printed nothing would count as equal.
    EXPECT_FALSE(first.out.empty());
}

TEST_F(SimCommandTest, EachMoveIsPlayedThroughTheBoardAndReportedWithItsResult) {
    const Match3Run run = Sim("--level " + Level() + " --move '1,2>0,2' --move '1,0>2,0' --move '0,0>2,0' --trace");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(run.out);
    // A swap of neighbours that lines up nothing is "illegal". The third request names cells two
    // columns apart; it is "refused" and leaves no entry in the trace, whose last entry is the
    // illegal swap.
    EXPECT_EQ(report["moves"], json::parse(R"([
        {"move": "1,2>0,2", "result": "match"},
        {"move": "1,0>2,0", "result": "illegal"},
        {"move": "0,0>2,0", "result": "refused"}
    ])"));
    // Only the accepted swap costs a move.
    EXPECT_EQ(report["currentLimit"], 19);
    EXPECT_GT(report["score"].get<int>(), 0);
    // At least 4, not exactly 4: the refill after the match can complete further red lines.
    EXPECT_GE(report["collectedCandies"]["Red"].get<int>(), 4);
    EXPECT_EQ(report["board"].size(), 4u);
    EXPECT_EQ(report["elements"][0], ". . . .");

    const json& trace = report["trace"];
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace[0]["event"], "swap");
    EXPECT_EQ(trace[0]["result"], "match");
    EXPECT_EQ(trace[0]["cells"], json::parse("[[1,2],[0,2]]"));
    // The player's pass: the column of four, and a horizontal striped red where the dragged
    // candy came to rest (a horizontal swap).
    const auto pass = std::find_if(trace.begin(), trace.end(), [](const json& e) { return e["event"] == "pass"; });
    // Later passes can come from falling candies, so the search takes the first one, which the
    // swap itself caused.
    ASSERT_NE(pass, trace.end());
    EXPECT_EQ((*pass)["player"], true);
    EXPECT_EQ((*pass)["matches"], json::parse(R"([{"type": "Vertical", "cells": [[0,0],[0,1],[0,2],[0,3]]}])"));
    EXPECT_EQ((*pass)["created"], json::parse(R"([{"kind": "HorizontalStriped", "color": "Red", "x": 0, "y": 2}])"));
    EXPECT_GT((*pass)["score"].get<int>(), 0);
    // Every entry has its time and the score at that moment; time never goes back.
    double last = 0.0;
    for (const json& e : trace) {
        // A fatal check, since the reads below need these keys to be there.
        ASSERT_TRUE(e.contains("t") && e.contains("score") && e.contains("event")) << e.dump();
        // Equal times are allowed, as several events can share one moment.
        EXPECT_GE(e["t"].get<double>(), last);
        last = e["t"].get<double>();
    }
    // The accepted move ended with the end check before the next move was tried.
    EXPECT_EQ(trace.back()["result"], "illegal");
    EXPECT_EQ(trace[trace.size() - 2]["event"], "checkEndGame");
    // Without --trace there is none.
    EXPECT_FALSE(json::parse(Sim("--level " + Level()).out).contains("trace"));
}

TEST_F(SimCommandTest, BadArgumentsAndUnreadableFilesAreAClearErrorWithExitCodeTwo) {
    struct Case {
        std::string args;
        const char* says;
    };
    // The text looked for is only a part of the message. Valid columns are 0 to 3, so the swap to
    // (4,0) leaves the 4x4 board.
    const Case cases[] = {
        {"", "needs --level FILE"},
        {"--level " + Level() + " --frobnicate", "unknown option '--frobnicate'"},
        {"--level", "--level needs a level file"},
        {"--level " + (dir / "missing.json").string(), "cannot read the level file"},
        {"--level " + dir.string(), "cannot read the level file"},
        {"--level " + Level() + " --level " + Level(), "--level is given more than once"},
        {"--level " + Level() + " --config " + (dir / "nope.json").string(), "cannot read the configuration file"},
        {"--level " + Level() + " --seed many", "--seed needs a whole number"},
        {"--level " + Level() + " --move 1,2-0,2", "is not of the form X1,Y1>X2,Y2"},
        {"--level " + Level() + " --move '3,0>4,0'", "cell (4,0) is outside the 4x4 board"},
    };
    for (const auto& c : cases) {
        const Match3Run run = Sim(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}

TEST_F(SimCommandTest, ALevelOrConfigurationThatDoesNotLoadIsNamedWithExitCodeOne) {
    const std::string broken = Write("broken.json", "{\"id\": 1, \"width\": ");
    // One colour only: every refill would complete a line again and the board never settle.
    const std::string endless = Tavrel::Tests::WriteLevelFile(dir / "endless.json", R"(
        ?? ?? ??
        ?? ?? ??
        ?? ?? ??
    )", Options({"Red"}));
    // This file parses as JSON; it is the value -10 that is rejected, so the message can name the
    // field.
    const std::string config = Write("tuning.json", R"({"maxLives": 5, "defaultTileScore": -10})");
    struct Case {
        std::string args;
        std::string says;
    };
    // Each message starts with the path of the file at fault, then gives the field where there is
    // one, and then the reason.
    const Case cases[] = {
        {"--level " + broken, broken + ": malformed JSON"},
        {"--level " + endless, endless + ": availableColors: a level needs at least 3 different candy colours"},
        {"--level " + Level() + " --config " + config, config + ": defaultTileScore: a score cannot be below 0"},
    };
    for (const auto& c : cases) {
        const Match3Run run = Sim(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}

} // namespace
