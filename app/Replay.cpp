/*
 * Records each attempt played in the game scene as a JSON file and plays such a file back headless
 * to see whether it ends the same way. AttemptRecorder sits on an object that outlives scene loads
 * and notes the time step and input of every frame, then writes the file when the attempt ends.
 * RunReplay takes the opposite path: it checks the whole file, rebuilds the profile in a scratch
 * folder, queues each frame's input before stepping the world, and compares the end states. The
 * two sides share the frame layout, the text hashes and the keys of Summary, so a change to one
 * needs the same change in the other.
 */
#include "app/Replay.h"

#include "engine/AtomicFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Bootstrap.h"
#include "app/ExitCodes.h"
#include "app/SceneRun.h"
#include "app/SimReport.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/BoardNotation.h"
#include "game/common/GameBoard.h"
#include "game/common/GameConfiguration.h"
#include "game/common/Level.h"
#include "game/common/PlayerProfile.h"
#include "game/scenes/GameScene.h"

namespace Tavrel::App {

namespace fs = std::filesystem;
using Game::Scenes::GameScene;

namespace {

// Written into each replay and required to match on reading. Raise it when the fields or the frame
// layout change, or older files would be read by the wrong rules.
constexpr int kFormat = 1;
constexpr double kSettleLimitSeconds = 600.0;

// The profile values an attempt depends on: what the booster buttons and the continue offer
// find in stock.
std::vector<std::string> SnapshotKeys() {
    // The values are saved with GetInt and restored with SetInt, so only integer preferences
    // belong in this list.
    std::vector<std::string> keys;
    for (int type = 0; type < 4; ++type) keys.push_back(std::string(Game::Common::PlayerProfile::kNumBoostersPrefix) + std::to_string(type));
    keys.emplace_back(Game::Common::PlayerProfile::kNumCoins);
    keys.emplace_back(Game::Common::PlayerProfile::kNumLives);
    return keys;
}

// Where an attempt ended: compared when it is played again.
Json Summary(const SceneRun& run) {
    // Has to give the same keys and outcome words as the overload below: RunReplay compares this
    // result with the one that overload put in the file.
    const auto& board = run.Board();
    Json rows = Json::array();
    for (const auto& row : Game::Common::BoardRows(board)) rows.push_back(row);
    return Json{{"outcome", run.Outcome()},
                {"score", board.gameState.score},
                {"currentLimit", board.currentLimit},
                {"board", rows}};
}

Json Summary(const GameScene& scene, const Game::Common::GameBoard& board) {
    Json rows = Json::array();
    for (const auto& row : Game::Common::BoardRows(board)) rows.push_back(row);
    // A win is tested first: with one limit popup and one win popup shown, the attempt counts as
    // won.
    const char* outcome = scene.winPopupsShown > 0 ? "won" : scene.limitPopupsShown > 0 ? "outOfLimit" : "playing";
    return Json{{"outcome", outcome},
                {"score", board.gameState.score},
                {"currentLimit", board.currentLimit},
                {"board", rows}};
}

// The text the game would read for a resource, as the shipped assets give it.
std::optional<std::string> AssetText(const std::string& path) {
    // Builds its own resource roots, so the hashes can be checked before any world exists.
    Engine::Resources resources;
    AddResourceRoots(resources);
    return resources.LoadText(path);
}

// UTC with zero-padded fields, so sorting the text sorts by time, which the pruning in Write
// relies on. Both parts come from one clock reading; 7 ms past the second ends in "-007".
std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char full[48];
    std::snprintf(full, sizeof full, "%s-%03d", text, static_cast<int>(ms));
    return full;
}

// Follows whichever game scene is live and is either idle or recording one attempt. Within an
// Update the order is Finish, Begin, Record, so a restart closes one file and starts the next in
// the same frame without losing that frame.
class AttemptRecorder : public Engine::Behaviour {
public:
    // Has to be set before the first attempt ends, since Write creates and prunes this folder.
    fs::path folder;

    void Update() override {
        GameScene* scene = current.Get();
        // No scene yet, or the one followed is gone: the attempt ends with it, and the next scene
        // is looked for every frame until there is one.
        if (!scene) {
            if (recording) Finish();
            scene = GetWorld().FindObjectOfType<GameScene>();
            current = scene;
            if (!scene) return;
        }
        // A restart begins a new attempt, with a seed of its own.
        if (recording && (!scene->gameStarted || scene->currentAttemptSeed != seed)) Finish();
        // The board is tested as well because Begin dereferences it.
        if (!recording && scene->gameStarted && scene->gameBoard) Begin(*scene);
        if (recording) Record(*scene);
    }

    void OnDestroy() override { Finish(); }

    // Clearing the flag first makes a second call do nothing, so FlushReplays followed by
    // OnDestroy writes one file, not two.
    void Finish() {
        if (!recording) return;
        recording = false;
        file["frames"] = std::move(frames);
        file["final"] = std::move(last);
        // The array was moved from and must be made empty again. `last` needs no reset: Begin
        // requires a board, and the Record that follows in the same Update fills it.
        frames = Json::array();
        Write();
    }

private:
    // Takes down all that a replay needs to start from the same point: the seed, the screen size,
    // the stock in the profile, and hashes that show whether the level and configuration are still
    // the same.
    void Begin(GameScene& scene) {
        Engine::World& world = GetWorld();
        const auto& board = *scene.gameBoard;
        recording = true;
        seed = scene.currentAttemptSeed;
        file = Json::object();
        file["format"] = kFormat;
        file["level"] = board.level.id;
        const auto levelText = world.resources.LoadText(Game::Common::LevelResourcePath(board.level.id));
        const auto configText = world.resources.LoadText(std::string(Game::Common::kGameConfigurationResource));
        file["levelHash"] = TextHash(levelText.value_or(""));
        file["configHash"] = TextHash(configText.value_or(""));
        // Kept as text because many JSON readers hold numbers as doubles, which cannot represent
        // every integer above 2^53. RunReplay expects a string here.
        file["seed"] = std::to_string(seed);
        file["screen"] = Json::array({world.platform.screenWidth, world.platform.screenHeight});
        Json profile = Json::object();
        if (world.HasPreferences()) {
            for (const std::string& key : SnapshotKeys()) {
                // A key the profile lacks is left out rather than saved as 0, so it is missing in
                // the replay too.
                if (world.Prefs().HasKey(key)) profile[key] = world.Prefs().GetInt(key);
            }
        }
        file["profile"] = std::move(profile);
        file["recorded"] = Stamp();
        frames = Json::array();
        // The size the attempt starts with is the baseline; only a later change adds an 's' to a
        // frame.
        width = world.platform.screenWidth;
        height = world.platform.screenHeight;
    }

    void Record(const GameScene& scene) {
        const Engine::World& world = GetWorld();
        const Engine::Input& input = world.input;
        // One letter for each thing that happened in the frame: d down, m move, u up, b back key,
        // s new screen size. A tap that starts and ends within one frame gives "du".
        std::string code;
        if (input.PointerPressedThisFrame()) code += 'd';
        const Engine::Vec2 at = input.PointerPosition();
        // A press already carries its position, and a finger at rest adds nothing, so neither
        // writes a move.
        if (!input.PointerPressedThisFrame() && input.PointerHeld() && (at.x != lastAt.x || at.y != lastAt.y)) code += 'm';
        if (input.PointerReleasedThisFrame()) code += 'u';
        if (input.BackKeyPressedThisFrame()) code += 'b';
        const bool resized = world.platform.screenWidth != width || world.platform.screenHeight != height;
        if (resized) {
            code += 's';
            width = world.platform.screenWidth;
            height = world.platform.screenHeight;
        }
        lastAt = at;
        // A float widens to double without loss, so RunReplay gets the very same step back when it
        // narrows it again. A quiet frame is this number alone.
        Json frame = Json::array({static_cast<double>(world.clock.deltaTime)});
        if (!code.empty()) {
            // The position follows any code, even a bare 'b' or 's', to keep the width and height
            // at places 4 and 5.
            frame.push_back(code);
            frame.push_back(at.x);
            frame.push_back(at.y);
            if (resized) {
                frame.push_back(width);
                frame.push_back(height);
            }
        }
        frames.push_back(std::move(frame));
        // Taken every frame because the scene may already be gone when Finish runs; the last state
        // seen is then what gets written.
        if (scene.gameBoard) last = Summary(scene, *scene.gameBoard);
    }

    void Write() {
        std::error_code ec;
        fs::create_directories(folder, ec);
        // The counter keeps two names apart when both are written within the same millisecond.
        const fs::path path = folder / ("replay-" + Stamp() + "-" + std::to_string(++written) + ".json");
        // Whole or not at all: a full disk never leaves half a replay behind.
        std::string error;
        if (!Engine::WriteFileAtomically(path, file.dump() + "\n", &error)) {
            std::fprintf(stderr, "match3: cannot write the replay %s\n", error.c_str());
            return;
        }
        // The newest kReplaysKept stay; names sort by the time they were recorded.
        std::vector<fs::path> all;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // Only files named like a replay are counted and removed; anything else in the folder
            // stays.
            if (entry.is_regular_file() && name.rfind("replay-", 0) == 0 && entry.path().extension() == ".json") {
                all.push_back(entry.path());
            }
        }
        std::sort(all.begin(), all.end());
        // Adding on the left instead of subtracting on the right keeps the unsigned sum from
        // wrapping when there are few files. With 22 files and 20 to keep, i = 0 and i = 1 go, the
        // two oldest.
        for (std::size_t i = 0; i + kReplaysKept < all.size(); ++i) fs::remove(all[i], ec);
    }

    Engine::Handle<GameScene> current;
    bool recording = false;
    // The seed of the attempt being recorded; a different one in the scene means the player
    // restarted.
    std::uint64_t seed = 0;
    Json file;
    Json frames = Json::array();
    Json last;
    // The pointer's place in the previous frame, held or not, against which a move is judged.
    Engine::Vec2 lastAt{};
    int width = 0;
    int height = 0;
    int written = 0;
};

// The replay as a JSON object; an empty optional with `problem` set when the text is not one.
std::optional<Json> ParseReplay(const std::string& path, const std::string& text, std::string& problem) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    Json out = Json::parse(text, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        problem = path + ": not a replay (not a JSON object)";
        return std::nullopt;
    }
    return out;
}

} // namespace

// 64-bit FNV-1a, always 16 hex digits with leading zeros. Bytes are taken as unsigned, since a
// negative char would be sign-extended and alter the result. Any change here makes every replay
// recorded before it be refused.
std::string TextHash(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ULL;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

fs::path ReplayFolder(const fs::path& profileDir) { return profileDir / "replays"; }

// The object has to outlive scene loads: the recorder closes an attempt when it finds the scene
// gone, then waits for the next one.
void InstallReplayRecorder(Engine::World& world, const fs::path& folder) {
    Engine::World::Scope scope(world);
    Engine::GameObject* object = world.CreateObject("ReplayRecorder");
    world.DontDestroyOnLoad(object);
    object->AddComponent<AttemptRecorder>()->folder = folder;
}

// Meant for the end of a run. If the game went on, the next Update would start a new recording in
// the middle of the attempt.
void FlushReplays(Engine::World& world) {
    for (auto* recorder : world.FindObjectsOfType<AttemptRecorder>(true)) recorder->Finish();
}

// The number of replays kept is typed into this text and has to follow kReplaysKept; the exit
// codes have to follow RunReplay.
std::string ReplayUsageText() {
    return "usage: match3 replay FILE [--trace]\n"
           "\n"
           "Plays an attempt the game recorded (the profile folder's replays/ keeps the last 20) headless,\n"
           "frame by frame with the touches the player made, and prints the same JSON as sim. A replay\n"
           "whose level or game configuration has changed since is refused. Exit code 0 when it ends as\n"
           "it did in the game; 1 when it ends elsewhere, or the file is not a replay or is refused; 2 when\n"
           "the file cannot be read.\n";
}

// The checks run from the arguments through the fields and hashes to every single frame, and
// nothing is played until all have passed. A bad argument or unreadable file gives the usage code,
// a bad file the invalid one.
int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr std::string_view kCommand = "replay";
    std::string path;
    bool trace = false;
    for (const std::string& a : args) {
        if (a == "--trace") {
            trace = true;
        } else if (!a.empty() && a[0] == '-') {
            return Fail(err, kCommand, ExitCode::Usage, "unknown option '" + a + "'");
        } else if (path.empty()) {
            path = a;
        } else {
            return Fail(err, kCommand, ExitCode::Usage, "unexpected argument '" + a + "'");
        }
    }
    if (path.empty()) return Fail(err, kCommand, ExitCode::Usage, "needs the replay file");
    std::string problem;
    const std::optional<std::string> text = ReadInputFile(path, problem);
    if (!text) return Fail(err, kCommand, ExitCode::Usage, problem);
    // From here on the file was read: whatever is wrong with it is invalid input.
    const auto invalid = [&](const std::string& why) { return Fail(err, kCommand, ExitCode::Invalid, path + ": " + why); };
    const std::optional<Json> parsed = ParseReplay(path, *text, problem);
    if (!parsed) return Fail(err, kCommand, ExitCode::Invalid, problem);
    const Json& file = *parsed;
    // Looks for the key first, because indexing a const JSON object with a missing key is
    // undefined. The type must match exactly: a level of -1 parses as a signed number and fails
    // the unsigned test.
    const auto field = [&](const char* key, Json::value_t type) {
        return file.contains(key) && file[key].type() == type;
    };
    const auto screenSize = [&] {
        if (!file.contains("screen") || !file["screen"].is_array() || file["screen"].size() != 2) return false;
        for (const Json& side : file["screen"])
            if (!side.is_number_integer() || side.get<long long>() < 1 || side.get<long long>() > 100000) return false;
        return true;
    };
    if (!field("format", Json::value_t::number_unsigned) || file["format"] != kFormat ||
        !field("level", Json::value_t::number_unsigned) || file["level"].get<unsigned long long>() > 1000000000ULL ||
        !field("levelHash", Json::value_t::string) || !field("configHash", Json::value_t::string) ||
        !field("seed", Json::value_t::string) || !field("frames", Json::value_t::array) || !screenSize()) {
        return invalid("not a replay this game can play (format " + std::to_string(kFormat) + ")");
    }
    // Fits an int, as levels above 1000000000 were refused above.
    const int level = file["level"].get<int>();
    const std::string levelPath = Game::Common::LevelResourcePath(level);
    const auto levelText = AssetText(levelPath);
    if (!levelText) return invalid("level " + std::to_string(level) + " no longer exists");
    if (TextHash(*levelText) != file["levelHash"].get<std::string>()) {
        return invalid("level " + std::to_string(level) +
                       " has changed since this attempt was recorded; the replay would not be the same game");
    }
    const auto configText = AssetText(std::string(Game::Common::kGameConfigurationResource));
    if (!configText || TextHash(*configText) != file["configHash"].get<std::string>()) {
        return invalid("the game configuration has changed since this attempt was recorded; the replay would not be "
                       "the same game");
    }
    std::uint64_t seed = 0;
    // stoull throws both for text that is no number and for one beyond 64 bits.
    try {
        seed = std::stoull(file["seed"].get<std::string>());
    } catch (...) {
        return invalid("the seed is not a number");
    }
    // Every frame is [seconds] or [seconds, "codes", x, y] or, with a new screen size,
    // [seconds, "codes", x, y, width, height]; checked before anything is played.
    for (const Json& frame : file["frames"]) {
        bool good = frame.is_array() && !frame.empty() && frame[0].is_number() && frame[0].get<double>() >= 0.0 &&
                    frame[0].get<double>() <= 3600.0;
        // A lone number is a quiet frame. [0.02, "d"] is refused, as two entries fall short of the
        // four a touch needs; a fifth entry without a sixth is ignored.
        if (good && frame.size() >= 2) {
            good = frame.size() >= 4 && frame[1].is_string() && frame[2].is_number() && frame[3].is_number() &&
                   (frame.size() < 6 || (frame[4].is_number_integer() && frame[5].is_number_integer()));
        }
        if (!good) return invalid("a frame is not [seconds, ...]");
    }

    // The process id keeps replays running at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("match3-replay-" + std::to_string(::getpid()));
    // Clears the folder on every way out below. It is declared before `run`, so the run is
    // destroyed first and the folder after it. The error code keeps the destructor from throwing.
    struct Remove {
        fs::path path;
        ~Remove() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } remove{scratch};
    // An earlier process with the same id may have left a folder, whose values would mix with the
    // recorded ones.
    fs::remove_all(scratch);
    // The profile as the attempt found it: the booster stock, the coins, the lives.
    {
        // The enclosing braces end this store before SceneRun is given the same folder.
        Engine::PreferenceStore store(scratch);
        if (file.contains("profile") && file["profile"].is_object()) {
            for (const auto& [key, value] : file["profile"].items()) {
                if (value.is_number_integer()) store.SetInt(key, value.get<int>());
            }
        }
    }
    SceneRunOptions options;
    options.levelText = *levelText;
    options.levelName = levelPath;
    options.seed = seed;
    options.profileDir = scratch.string();
    // The stock must be the recorded one; boosters handed out on top would change what the buttons
    // find.
    options.giveBoosters = false;
    options.screenWidth = file["screen"][0].get<int>();
    options.screenHeight = file["screen"][1].get<int>();
    std::unique_ptr<SceneRun> run;
    try {
        run = std::make_unique<SceneRun>(options);
    } catch (const SceneRunError& e) {
        return Fail(err, kCommand, ExitCode::Invalid, e.what());
    }
    TraceRecorder recorder(*run);
    Engine::World& world = run->World();
    {
        Engine::World::Scope scope(world);
        for (const Json& frame : file["frames"]) {
            if (frame.size() >= 4) {
                const std::string code = frame[1].get<std::string>();
                const Engine::Vec2 at{frame[2].get<float>(), frame[3].get<float>()};
                // The size changes before the touches are queued, so their positions meet the
                // screen they were recorded on.
                if (code.find('s') != std::string::npos && frame.size() >= 6) {
                    world.platform.screenWidth = frame[4].get<int>();
                    world.platform.screenHeight = frame[5].get<int>();
                }
                // Down, move, up is the order in which a finger does them, so "du" replays as a
                // tap. All of it is queued before Step, for the frame it was recorded in.
                if (code.find('d') != std::string::npos) world.input.QueuePointerDown(at);
                if (code.find('m') != std::string::npos) world.input.QueuePointerMove(at);
                if (code.find('u') != std::string::npos) world.input.QueuePointerUp(at);
                if (code.find('b') != std::string::npos) world.input.QueueBackKey();
            }
            world.Step(static_cast<float>(frame[0].get<double>()));
            recorder.AfterFrame();
        }
    }
    Json moves = Json::array();
    for (const Json& e : recorder.Entries()) {
        if (e["event"] != "swap") continue;
        const Json& c = e["cells"];
        // Cells [[1,2],[1,3]] become "1,2>1,3".
        moves.push_back(Json{{"move", c[0][0].dump() + "," + c[0][1].dump() + ">" + c[1][0].dump() + "," + c[1][1].dump()},
                             {"result", e["result"]}});
    }
    // The recorder runs with or without --trace, because the list of moves is drawn from it; the
    // flag only decides whether it goes into the report.
    WriteReport(FinalReport(*run, std::move(moves), trace ? &recorder : nullptr), out);
    if (file.contains("final") && file["final"].is_object()) {
        const Json ended = Summary(*run);
        // Outcome, score, limit and every board row must agree. Numbers compare by value, so a
        // signed 1200 from the run equals the unsigned 1200 parsed from the file. The report is
        // already written by now; only the difference goes to `err`.
        if (ended != file["final"]) {
            err << "match3 replay: " << path << ": the replay ended in another state than the game did (" << ended.dump()
                << " against " << file["final"].dump() << ")\n";
            return 1;
        }
    }
    return 0;
}

} // namespace Tavrel::App
