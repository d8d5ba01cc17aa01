/*
 * Plays whole levels through the command line and checks how they end: the outcome, the stars, the
 * popups and what is written to the player's profile. It also covers the other commands that work
 * on levels: playtest, which plays many games and sums them up, and level new and level show,
 * which turn a text picture into a level file and back. The fixture gives each test its own folder
 * for levels, pictures and profiles. Sim returns the parsed report of a run; tests that need the
 * raw output, the error text or another command call RunMatch3 themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/common/LevelPicture.h"
#include "support/LevelFiles.h"
#include "support/Match3Process.h"

namespace Tavrel::Tests {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> Entries(const json& trace, const std::string& event) {
    std::vector<json> out;
    for (const json& e : trace) {
        if (e["event"] == event) out.push_back(e);
    }
    return out;
}

class SimOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run side by side in separate folders;
        // remove_all then clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("m3_sim_outcome_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Level(const std::string& name, std::string_view cells, const LevelPictureOptions& options) {
        return WriteLevelFile(dir / (name + ".json"), cells, options);
    }
    static LevelPictureOptions Options(int limit, const std::string& goals) {
        LevelPictureOptions o;
        o.limit = limit;
        o.goalsJson = goals;
        // Refills use these three colours, so no new red falls into the pictures below, where red
        // makes the match.
        o.colors = {"Blue", "Green", "Yellow"};
        o.score1 = 100;
        o.score2 = 200;
        o.score3 = 100000;
        return o;
    }
    static json Sim(const std::string& args, int expectedCode = 0) {
        const Match3Run run = RunMatch3("sim " + args);
        // The check is not fatal, so the output is still parsed. An empty output becomes a null
        // json because json::parse would throw on it.
        EXPECT_EQ(run.exitCode, expectedCode) << run.err;
        return run.out.empty() ? json() : json::parse(run.out);
    }

    fs::path dir;
};

// Dragging the red at (1, 1) down lines up the bottom row's three reds.
constexpr const char* kOneMove = R"(
    Y  G  B  Y
    B  R  G  B
    B  Y  R  R
)";
// Moved to the left, the red at (0, 2) lines up three, and the cherry above falls to the
// bottom, where it is collected.
constexpr const char* kFruit = R"(
    Y  G  B  Y
    B  ch G  B
    R  G  R  R
)";
// The goal is 150 points and the second star needs 200, so a win that stays under 200 earns 1
// star, as the first case below expects.
const std::string kScore200 = ScoreGoalJson(150);
const std::string kScoreHuge = ScoreGoalJson(100000);

TEST_F(SimOutcomeTest, AWinALossOnMovesAndALossOnTimeReportTheirOutcomeStarsAndProfile) {
    // No move is played on this level, so only the clock can end it: with a limit of 5, waiting 10
    // passes the limit and waiting 2 does not.
    LevelPictureOptions time = Options(5, kScoreHuge);
    time.limitType = Game::Common::LimitType::Time;
    struct Case {
        const char* name;
        std::string level;
        std::string args;
        const char* outcome;
        // Held as json so that one field can be the number 1 or null; null is expected when the
        // level was not won.
        json stars;
    };
    const Case cases[] = {
        {"won on the last move", Level("win", kOneMove, Options(1, kScore200)), "--move '1,1>1,2'", "won", 1},
        {"out of moves", Level("lose", kOneMove, Options(1, kScoreHuge)), "--move '1,1>1,2'", "outOfLimit", nullptr},
        {"out of time after the wait", Level("time", kOneMove, time), "--wait 10", "outOfLimit", nullptr},
        {"time still running", Level("time2", kOneMove, time), "--wait 2", "playing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json report = Sim("--level " + c.level + " " + c.args + " --trace");
        EXPECT_EQ(report["outcome"], c.outcome);
        EXPECT_EQ(report["stars"], c.stars);
        const json& profile = report["profile"];
        // The conversion to std::string makes this compare the text; two const char* would compare
        // addresses.
        if (std::string(c.outcome) == "won") {
            // The level's id is 1, so its results are stored under keys ending in _1 and a win
            // opens level 2. After a loss or in a running game the star and next_level keys must
            // be absent.
            EXPECT_EQ(profile["level_stars_1"], c.stars);
            EXPECT_EQ(profile["level_score_1"], report["score"]);
            EXPECT_EQ(profile["next_level"], 2);
            ASSERT_EQ(Entries(report["trace"], "winPopup").size(), 1u);
        } else {
            EXPECT_FALSE(profile.contains("level_stars_1")) << profile.dump();
            EXPECT_FALSE(profile.contains("next_level")) << profile.dump();
            // Running out, of moves or of time, shows one limitPopup; the game still in play shows
            // none.
            EXPECT_EQ(Entries(report["trace"], "limitPopup").size(), std::string(c.outcome) == "outOfLimit" ? 1u : 0u);
        }
    }
}

TEST_F(SimOutcomeTest, AProfileFolderCarriesProgressFromOneRunToTheNext) {
    const std::string level = Level("win", kOneMove, Options(1, kScore200));
    const fs::path profile = dir / "profile";
    const json first = Sim("--level " + level + " --profile " + profile.string() + " --move '1,1>1,2'");
    EXPECT_EQ(first["outcome"], "won");
    EXPECT_EQ(first["profile"]["next_level"], 2);
    EXPECT_EQ(first["profile"]["num_coins"], 500) << "a first run fills in the new profile";
    EXPECT_TRUE(fs::exists(profile));
    // The second win finds the level unlocked already and the profile filled in: neither is
    // written again.
    const json second = Sim("--level " + level + " --profile " + profile.string() + " --move '1,1>1,2'");
    EXPECT_EQ(second["outcome"], "won");
    // The report's profile part lists what this run wrote, not all that is stored, so a key
    // missing here means that the second run left it alone.
    EXPECT_FALSE(second["profile"].contains("next_level")) << second["profile"].dump();
    EXPECT_FALSE(second["profile"].contains("num_coins")) << second["profile"].dump();
}

TEST_F(SimOutcomeTest, AFruitWonWithMovesLeftOpensOneWinPopupAfterTheAwardWithTheFinalScore) {
    LevelPictureOptions options = Options(6, R"([{"$type": "Tavrel.Game.Common.CollectCollectableGoal",
                                                 "collectableType": "Cherry", "amount": 1}])");
    // Replaces the thresholds set by Options. The expected stars are worked out below from the
    // same three numbers, so both places must change together.
    options.score1 = 300;
    options.score2 = 3000;
    options.score3 = 6000;
    const std::string level = Level("fruit", kFruit, options);
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        // The swap makes the bottom row G R R R; when the three reds go, the cherry drops from (1,
        // 1) to (1, 2), the last row. That wins the level with 1 of the 6 moves spent, which
        // leaves 5 for the awards.
        const json report = Sim("--level " + level + " --seed " + std::to_string(seed) + " --move '0,2>1,2' --trace");
        ASSERT_EQ(report["outcome"], "won");
        const json& trace = report["trace"];
        const auto popups = Entries(trace, "winPopup");
        const auto awards = Entries(trace, "award");
        ASSERT_EQ(popups.size(), 1u);
        ASSERT_EQ(awards.size(), 5u) << "each move left becomes a special candy";
        EXPECT_GT(popups[0]["t"].get<double>(), awards.back()["t"].get<double>());
        EXPECT_EQ(popups[0]["score"], report["score"]);
        const int score = report["score"].get<int>();
        // A score equal to a threshold earns its star: 3000 gives 2 and 2999 gives 1.
        const int stars = score >= 6000 ? 3 : score >= 3000 ? 2 : score >= 300 ? 1 : 0;
        EXPECT_EQ(report["stars"], stars);
        EXPECT_EQ(report["profile"]["level_stars_1"], stars);
        // The move, fruit and all, ends its turn once and asks for the end of the level once;
        // the award's own passes come after.
        std::size_t firstAward = 0;
        while (trace[firstAward]["event"] != "award") ++firstAward;
        // Adding a bool counts 1 for each matching event. The search for firstAward has no bound
        // of its own; it stops because 5 awards were asserted above.
        int ends = 0, checks = 0;
        for (std::size_t i = 0; i < firstAward; ++i) {
            ends += trace[i]["event"] == "endOfTurn";
            checks += trace[i]["event"] == "checkEndGame";
        }
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(Entries(trace, "collectable").size(), 1u);
    }
}

TEST_F(SimOutcomeTest, TheSameSeedGivesByteIdenticalRunsOnALevelWithThreeChocolates) {
    LevelPictureOptions options = Options(20, kScoreHuge);
    options.colors = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
    // The swap lifts the red at (2, 1) into row 0 beside the two reds there. None of the three
    // matched cells touches a chocolate, the nearest being at (0, 2), so one chocolate grows, and
    // which of the three it is has to be the same in each run.
    const std::string level = Level("chocolate", R"(
        R  R  B  Y  G  O
        G  Y  R  P  B  G
        CH B  O  G  Y  P
        Y  P  G  CH O  B
        B  O  Y  G  P  CH
        G  Y  P  B  O  Y
    )", options);
    const std::string args = "sim --level " + level + " --seed 9 --move '2,1>2,0' --trace";
    const Match3Run first = RunMatch3(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const json report = json::parse(first.out);
    ASSERT_EQ(report["moves"][0]["result"], "match");
    ASSERT_EQ(Entries(report["trace"], "chocolate").size(), 1u) << "the quiet move lets one chocolate grow";
    for (int i = 1; i < 10; ++i) EXPECT_EQ(RunMatch3(args).out, first.out) << "run " << i;
}

TEST_F(SimOutcomeTest, ThePlaytestReportIsTheSameWhateverTheNumberOfJobs) {
    LevelPictureOptions moves = Options(8, kScore200);
    moves.colors = {"Blue", "Green", "Orange", "Purple", "Red"};
    Level("1", RandomCandiesPicture(5, 5), moves);
    LevelPictureOptions fruit = moves;
    fruit.goalsJson = R"([{"$type": "Tavrel.Game.Common.CollectCollectableGoal", "collectableType": "Cherry", "amount": 1}])";
    // Both files go into dir, and playtest gets the folder, not a file, so its report has two
    // levels. This one has a cherry at (2, 0) and a chocolate at (1, 2).
    Level("2", "?? ?? ch ?? ??\n?? ?? ?? ?? ??\n?? CH ?? ?? ??\n?? ?? ?? ?? ??\n?? ?? ?? ?? ??", fruit);
    for (const char* strategy : {"random", "goals"}) {
        SCOPED_TRACE(strategy);
        const std::string args = "playtest " + dir.string() + " --plays 4 --seed 3 --strategy " + strategy;
        // The seed stays the same for 1 and 4 jobs, so a result that depended on which job plays a
        // game, or on which ends first, could show up as a difference in the text.
        const Match3Run one = RunMatch3(args + " --jobs 1 --json");
        const Match3Run four = RunMatch3(args + " --jobs 4 --json");
        ASSERT_EQ(one.exitCode, 0) << one.err;
        EXPECT_EQ(one.out, four.out);
        const json report = json::parse(one.out);
        ASSERT_EQ(report["levels"].size(), 2u);
        for (const json& level : report["levels"]) {
            EXPECT_EQ(level["plays"], 4);
            // Each play must be counted once: stars holds the finished games by number of stars,
            // from 0 to 3, and unfinished holds the rest in groups with a games count. With 4
            // plays, 3 in stars leave exactly 1 in unfinished.
            int games = 0;
            for (const json& n : level["stars"]) games += n.get<int>();
            for (const json& u : level["unfinished"]) games += u["games"].get<int>();
            EXPECT_EQ(games, 4) << level.dump();
            EXPECT_EQ(level["finished"], level["stars"][0].get<int>() + level["stars"][1].get<int>() +
                                             level["stars"][2].get<int>() + level["stars"][3].get<int>());
        }
    }
    const std::string table = "playtest " + dir.string() + " --plays 4 --seed 3 --strategy greedy";
    EXPECT_EQ(RunMatch3(table + " --jobs 1").out, RunMatch3(table + " --jobs 3").out) << "the table too";
}

TEST_F(SimOutcomeTest, ThePlaytestRefusesBadArgumentsAndNamesALevelThatCannotLoad) {
    std::ofstream(dir / "broken.json") << "{\"id\": 1,";
    struct Case {
        std::string args;
        int code;
        const char* says;
    };
    // The folder holds a broken level, which by itself gives exit code 1. The rows with a bad
    // option on that folder expect 2, so options are checked before a level is loaded.
    const Case cases[] = {
        {"playtest", 2, "needs a level file"},
        {"playtest " + dir.string() + " --plays 0", 2, "--plays"},
        {"playtest " + dir.string() + " --strategy clever", 2, "--strategy"},
        {"playtest " + dir.string() + " --jobs x", 2, "--jobs"},
        {"playtest " + (dir / "missing.json").string(), 2, "cannot read"},
        {"playtest " + (dir / "broken.json").string(), 1, "broken.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Match3Run run = RunMatch3(c.args);
        EXPECT_EQ(run.exitCode, c.code);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_F(SimOutcomeTest, ALevelMadeFromAPictureShowsAsThatPicture) {
    // The first block holds the cells, the block after the blank line the elements. The cells are
    // spaced unevenly here; level show gives them back with single spaces, as the last comparison
    // expects.
    const std::string picture = "; a test level\n"
                                "## R- ?? ch\n"
                                "B  **  CH MM\n"
                                "..  G@ UB wm\n"
                                "\n"
                                ". H I .\n"
                                "S1 . . S2\n"
                                ". . . .\n";
    std::ofstream(dir / "picture.txt") << picture;
    const std::string out = (dir / "made.json").string();
    const Match3Run made = RunMatch3("level new " + out + " --picture " + (dir / "picture.txt").string() +
                                " --id 42 --limit 90 --limit-type Time --goal score:5000 --goal fruit:Watermelon:2"
                                " --goal chocolate --stars 10,20,30");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const Match3Run shown = RunMatch3("level show " + out);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("; level 42: 4x3, Time 90"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("; goal: Reach 5000 points"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("## R- ?? ch\nB ** CH MM\n.. G@ UB wm\n\n. H I .\nS1 . . S2\n. . . .\n"), std::string::npos)
        << shown.out;
    // And it plays.
    EXPECT_EQ(RunMatch3("sim --level " + out).exitCode, 0);
}

TEST_F(SimOutcomeTest, ABadPictureOrGoalIsAClearErrorAndNothingIsWritten) {
    std::ofstream(dir / "ok.txt") << "B G\nG B\n";
    std::ofstream(dir / "token.txt") << "B G\nG XX\n";
    std::ofstream(dir / "ragged.txt") << "B G Y\nG B\n";
    std::ofstream(dir / "layers.txt") << "B G\nG B\n\n. Q\n. .\n";
    const std::string out = (dir / "out.json").string();
    struct Case {
        std::string args;
        int code;
        const char* says;
    };
    // Rows and columns in the messages count from 1 and start again for the elements picture: the
    // Q is in that picture's row 1, column 2. The ragged file has 3 cells in row 1 and 2 in row 2.
    const Case cases[] = {
        {"--picture " + (dir / "token.txt").string(), 2, "row 2, column 2: 'XX' is no cell"},
        {"--picture " + (dir / "ragged.txt").string(), 2, "row 2: 2 cells"},
        {"--picture " + (dir / "layers.txt").string(), 2, "elements picture, row 1, column 2"},
        {"--picture " + (dir / "ok.txt").string() + " --goal candy:Pink:3", 2, "--goal 'candy:Pink:3'"},
        {"--picture " + (dir / "ok.txt").string() + " --limit-type Turns", 2, "--limit-type"},
        {"--picture " + (dir / "none.txt").string(), 2, "cannot read the picture"},
        {"", 2, "needs --picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Match3Run run = RunMatch3("level new " + out + " " + c.args);
        EXPECT_EQ(run.exitCode, c.code);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // All rows share one output path, so a file left by one would also fail the rows after it.
        EXPECT_FALSE(fs::exists(out));
    }
    // An existing file is kept unless asked.
    std::ofstream(out) << "keep";
    // Exit code 1, not 2: the arguments are good but the target exists.
    EXPECT_EQ(RunMatch3("level new " + out + " --picture " + (dir / "ok.txt").string()).exitCode, 1);
    std::ifstream kept(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
    EXPECT_EQ(RunMatch3("level new " + out + " --picture " + (dir / "ok.txt").string() + " --force").exitCode, 0);
    EXPECT_EQ(RunMatch3("level show " + (dir / "ok.txt").string()).exitCode, 2);
}

} // namespace
} // namespace Tavrel::Tests
