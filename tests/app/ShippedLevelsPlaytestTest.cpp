#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A short run of the playtest bot over a few shipped levels (the full table is
// scripts/playtest_levels.py): every game ends, and the report carries what the script reads.
TEST(ShippedLevelsPlaytest, ABriefRunOverAFewShippedLevelsFinishesEveryGame) {
    const fs::path levels = fs::path(M3_SOURCE_ASSETS) / "Levels";
    std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + M3_MATCH3_EXE + " playtest";
    for (const char* level : {"1.json", "34.json", "39.json"}) command += " " + (levels / level).string();
    command += " --plays 2 --jobs 2 --json 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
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
