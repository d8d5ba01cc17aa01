#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Match3Process.h"

namespace {

namespace fs = std::filesystem;

// A short run of the playtest bot over a few shipped levels (the full table is
// scripts/playtest_levels.py): every game ends, and the report carries what the script reads.
TEST(ShippedLevelsPlaytest, ABriefRunOverAFewShippedLevelsFinishesEveryGame) {
    const fs::path levels = fs::path(M3_SOURCE_ASSETS) / "Levels";
    std::string args = "playtest";
    for (const char* level : {"1.json", "34.json", "39.json"}) args += " " + (levels / level).string();
    const Tavrel::Tests::Match3Run run = Tavrel::Tests::RunMatch3(args + " --plays 2 --jobs 2 --json");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string& out = run.out;
    const auto report = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << out;
    ASSERT_EQ(report["levels"].size(), 3u);
    for (const auto& level : report["levels"]) {
        SCOPED_TRACE(level["level"].get<std::string>());
        EXPECT_EQ(level["finished"], 2) << "a shipped level settled into a board the bot could not play";
        EXPECT_TRUE(level["unfinished"].empty());
        ASSERT_TRUE(level.contains("winScore"));
        if (level["wins"].get<int>() > 0) {
            EXPECT_GE(level["winScore"]["p80"].get<int>(), level["winScore"]["p50"].get<int>());
            EXPECT_GT(level["winMovesMin"].get<int>(), 0) << "won without a move";
        }
    }
}

} // namespace
