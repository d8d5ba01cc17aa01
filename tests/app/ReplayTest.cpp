#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Bootstrap.h"
#include "app/Replay.h"
#include "content/GameSceneLayout.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/common/BoardNotation.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelTile.h"
#include "game/common/LevelTips.h"
#include "game/common/PlayerProfile.h"
#include "game/scenes/GameScene.h"
#include "support/Match3Process.h"

namespace Tavrel::Tests {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kReplayData = fs::path(M3_TEST_DATA) / "replays";
// The pinned games play level 901 of their own assets, with a copy of the configuration, so
// that a change to the shipped levels leaves them alone and only a rule change moves them.
const fs::path kReplayAssets = kReplayData / "assets";

Match3Run Match3(const std::string& args) {
    return RunMatch3(args, std::string(kHeadless) + " MATCH3_ASSETS='" + kReplayAssets.string() + "'");
}

// The game as the window plays it: the real scene from the start, goals popup and all, frames
// of uneven length, and the player's finger as pointer presses in window pixels; the replay
// recorder installed as the game installs it.
class WindowLikeGame {
public:
    explicit WindowLikeGame(const fs::path& profile, std::uint64_t seed) : profileDir(profile) {
        fs::remove_all(profileDir);
        setenv("MATCH3_ASSETS", kReplayAssets.c_str(), 1);
        App::BootstrapOptions options;
        options.clock = Engine::Clock::Mode::Manual;
        options.seed = seed;
        options.profileDir = profileDir.string();
        std::string error;
        world = App::MakeGameWorld(options, error);
        unsetenv("MATCH3_ASSETS");
        if (!world) throw std::runtime_error(error);
        Engine::World::Scope scope(*world);
        world->platform.screenWidth = 540;
        world->platform.screenHeight = 960;
        // A player who has seen every tip and plays level 901 next.
        Game::Common::PlayerProfile profileKeys(world->Prefs());
        for (const auto& tip : Game::Common::AllLevelTips()) world->Prefs().SetInt(tip.key, 1);
        profileKeys.SetNextLevel(901);
        App::InstallReplayRecorder(*world, App::ReplayFolder(profileDir));
        world->LoadScene(Content::kGameSceneName);
    }
    ~WindowLikeGame() {
        world.reset();
        fs::remove_all(profileDir);
    }

    // A frame as long as the window's would be: about 1/60 s, never quite the same.
    void Frame() {
        Engine::World::Scope scope(*world);
        jitter = (jitter * 1103515245u + 12345u) & 0x7fffffffu;
        world->Step(0.0150f + static_cast<float>(jitter % 400u) * 0.00001f);
    }
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    Game::Scenes::GameScene* Scene() const { return world->FindObjectOfType<Game::Scenes::GameScene>(); }
    Game::Common::GameBoard* Board() const { return world->FindObjectOfType<Game::Common::GameBoard>(); }
    Engine::Vec2 Cell(int x, int y) const {
        const auto* board = Board();
        return Engine::Camera::Main(*world)->WorldToScreen(
            board->tilePositions.at(static_cast<std::size_t>(x + y * board->level.width)));
    }
    // The finger goes down on one cell, slides over a few frames onto the next, and lifts.
    void Drag(int x1, int y1, int x2, int y2) {
        const Engine::Vec2 a = Cell(x1, y1), b = Cell(x2, y2);
        world->input.QueuePointerDown(a);
        Frame();
        for (int i = 1; i <= 3; ++i) {
            world->input.QueuePointerMove(a + (b - a) * (static_cast<float>(i) / 3.0f));
            Frame();
        }
        world->input.QueuePointerUp(b);
        Frame();
    }
    // Plays `moves` swaps the board offers, each once it takes touches again.
    void Play(int moves) {
        for (int m = 0; m < moves; ++m) {
            auto* board = Board();
            auto* scene = Scene();
            ASSERT_TRUE(FramesUntil([&] { return scene->gameFinished || (board->AcceptsInput() && !scene->HasOpenPopups()); }));
            if (scene->gameFinished) return;
            // A swap the finger can make: pieces in ice do not move.
            const int w = board->level.width;
            const auto free = [&](int index) {
                const auto* record = board->level.TileAt(index % w, index / w);
                return index >= 0 && !(record && record->elementType == Game::Common::ElementType::Ice);
            };
            std::vector<std::pair<int, int>> swaps;
            for (const auto& swap : board->possibleSwaps) {
                const int a = board->IndexOfTile(swap.tileA.Get()), b = board->IndexOfTile(swap.tileB.Get());
                if (free(a) && free(b)) swaps.emplace_back(a, b);
            }
            if (swaps.empty()) {
                // Nothing to play: the board reshuffles after its hint finds nothing.
                for (int i = 0; i < 400; ++i) Frame();
                continue;
            }
            const auto [a, b] = swaps[static_cast<std::size_t>(m) % swaps.size()];
            Drag(a % w, a / w, b % w, b / w);
        }
        // The last fall lands, and a little more of the game goes by.
        for (int i = 0; i < 400; ++i) Frame();
    }
    // Writes the attempt and returns its file.
    fs::path Flush() {
        App::FlushReplays(*world);
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(App::ReplayFolder(profileDir))) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files.empty() ? fs::path() : files.back();
    }

    fs::path profileDir;
    std::unique_ptr<Engine::World> world;
    std::uint32_t jitter = 7;
};

TEST(ReplayTest, AGamePlayedWithThePointerReplaysHeadlessToTheSameState) {
    const fs::path profile = fs::temp_directory_path() / ("m3_replay_window_" + std::to_string(::getpid()));
    WindowLikeGame game(profile, 4242);
    ASSERT_TRUE(game.FramesUntil([&] { return game.Scene() && game.Scene()->gameStarted; }));
    game.Play(6);
    const auto* board = game.Board();
    const int score = board->gameState.score;
    const int limit = board->currentLimit;
    const auto rows = Game::Common::BoardRows(*board);
    ASSERT_GT(score, 0);
    const fs::path file = game.Flush();
    ASSERT_FALSE(file.empty());

    const Match3Run replay = Match3("replay '" + file.string() + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const json report = json::parse(replay.out);
    EXPECT_EQ(report["score"], score);
    EXPECT_EQ(report["currentLimit"], limit);
    EXPECT_EQ(report["board"], json(rows));
    EXPECT_GE(report["moves"].size(), 3u);
}

TEST(ReplayTest, AReplayOfAChangedLevelOrConfigurationOrABrokenFileIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("m3_replay_refused_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ifstream in(kReplayData / "game-1.json");
    json original = json::parse(in);
    struct Case {
        const char* name;
        const char* key;
        json value;
        const char* says;
    };
    const Case cases[] = {
        {"level changed", "levelHash", "0000000000000000", "level 901 has changed"},
        {"configuration changed", "configHash", "0000000000000000", "configuration has changed"},
        {"level gone", "level", 999, "no longer exists"},
        {"not a replay", "format", 99, "not a replay"},
        {"screen not a size", "screen", json::array({"wide", 1920}), "not a replay"},
        {"frame not a touch", "frames", json::array({json::array({0.016, "d", 1, 2, "w", "h"})}), "a frame is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json changed = original;
        changed[c.key] = c.value;
        const fs::path file = dir / "changed.json";
        std::ofstream(file) << changed.dump();
        const Match3Run run = Match3("replay '" + file.string() + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    std::ofstream(dir / "broken.json") << "{\"format\": 1, \"frames\": [";
    EXPECT_EQ(Match3("replay '" + (dir / "broken.json").string() + "'").exitCode, 1);
    EXPECT_EQ(Match3("replay '" + (dir / "missing.json").string() + "'").exitCode, 2);
    fs::remove_all(dir);
}

// Recorded games played again: the hash of the final report and its trace (all but the
// profile keys written) is pinned, so a
// rule change that moves any of them fails here. After a change made on purpose, put the new
// hashes in, in a commit of their own.
TEST(ReplayTest, PinnedGamesEndInTheirPinnedStates) {
    struct Pin {
        const char* file;
        const char* hash;
    };
    const Pin pins[] = {
        {"game-1.json", "3addd27c9c3aef14"},
        {"game-2.json", "91ff903e221fe721"},
    };
    for (const Pin& pin : pins) {
        SCOPED_TRACE(pin.file);
        const Match3Run run = Match3("replay '" + (kReplayData / pin.file).string() + "' --trace");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The profile keys the win writes belong to the services, not to the rules.
        json report = json::parse(run.out);
        report.erase("profile");
        EXPECT_EQ(App::TextHash(report.dump()), pin.hash) << run.out;
    }
}

// Makes the pinned games (run by hand with --gtest_also_run_disabled_tests).
TEST(ReplayTest, DISABLED_RecordThePinnedGames) {
    const std::pair<std::uint64_t, int> games[] = {{101, 8}, {303, 12}};
    int n = 0;
    for (const auto& [seed, moves] : games) {
        const fs::path profile = fs::temp_directory_path() / ("m3_replay_record_" + std::to_string(::getpid()));
        WindowLikeGame game(profile, seed);
        ASSERT_TRUE(game.FramesUntil([&] { return game.Scene() && game.Scene()->gameStarted; }));
        game.Play(moves);
        const fs::path file = game.Flush();
        ASSERT_FALSE(file.empty());
        fs::copy_file(file, kReplayData / ("game-" + std::to_string(++n) + ".json"), fs::copy_options::overwrite_existing);
    }
}

} // namespace
} // namespace Tavrel::Tests
