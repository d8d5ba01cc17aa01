/*
 * Plays a match-3 level without a window, from command-line arguments to a JSON report. The
 * arguments are first parsed into an options record, then the input files are read and checked,
 * and only then is a scene built on a profile folder. Scripted moves and boosters run against that
 * scene one at a time, with the board brought to rest between them, while a recorder attached to
 * the scene notes the swaps it reports. The order matters: moves can be checked against the board
 * only once the scene exists, and the recorder must be attached before the first move.
 */
#include "app/Sim.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Bootstrap.h"
#include "app/ExitCodes.h"
#include "app/MoveScript.h"
#include "app/SceneRun.h"
#include "app/SimReport.h"
#include "game/scenes/GameScene.h"
#include "core/JsonEnum.h"
#include "core/JsonReader.h"
#include "game/common/BoardNotation.h"
#include "game/common/Enums.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardEvents.h"
#include "game/common/Level.h"

namespace Tavrel::App {

using Game::Common::BoardCell;
using Game::Common::BoosterType;
using Game::Common::GameBoard;

namespace {

// A level that has not settled after this much game time never will.
constexpr double kSettleLimitSeconds = 600.0;
// Used when --seed is absent. The usage text spells this value out as "default 1", so change both
// together.
constexpr std::uint64_t kDefaultSeed = 1;

using Move = ScriptedMove;

// The parsed command line. An unset optional means the flag was not given, which selects the
// shipped configuration or a throwaway profile.
struct Options {
    std::string levelFile;
    std::optional<std::string> configFile;
    std::uint64_t seed = kDefaultSeed;
    // Swaps and boosters share one list, which keeps them in the order they were typed.
    std::vector<Move> moves;
    bool trace = false;
    std::optional<std::string> profileDir;
    // Simulated seconds to let pass after the last move; 0 skips the wait altogether.
    double wait = 0.0;
};

// An empty string when the arguments are fine, else what is wrong.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    // Records that the flag was seen, not that its value is usable; reading the file is left to
    // the caller.
    bool haveLevel = false;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // --move and --booster add up; the other flags take one value, given once.
        if ((arg == "--level" || arg == "--config" || arg == "--seed" || arg == "--profile" || arg == "--wait") &&
            !given.insert(arg).second)
            return arg + " is given more than once; give it once";
        // Takes the next argument and moves the loop index past it, so a branch must call this
        // only once. The argument is taken whatever it looks like: in "--level --trace" the level
        // file is "--trace". Nothing is consumed when the list has ended.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--level") {
            auto v = value();
            if (!v) return "--level needs a level file";
            options.levelFile = *v;
            haveLevel = true;
        } else if (arg == "--config") {
            auto v = value();
            if (!v) return "--config needs a configuration file";
            options.configFile = *v;
        } else if (arg == "--seed") {
            auto v = value();
            std::uint64_t seed = 0;
            const char* begin = v ? v->data() : nullptr;
            // The parse must stop exactly at the end of the text: "12x" stops at the x and "-5" at
            // the minus sign, so both are turned down. Empty text needs its own test, because
            // there the start already equals the end.
            if (!v || v->empty() || std::from_chars(begin, begin + v->size(), seed).ptr != begin + v->size()) {
                return "--seed needs a whole number";
            }
            options.seed = seed;
        } else if (arg == "--move") {
            auto v = value();
            if (!v) return "--move needs a move X1,Y1>X2,Y2";
            // Only the form is checked here. Whether the cells lie on the board has to wait until
            // the level is loaded.
            auto move = ParseScriptedSwap(*v);
            if (!move) return "--move '" + *v + "' is not of the form X1,Y1>X2,Y2";
            options.moves.push_back(*move);
        } else if (arg == "--booster") {
            auto v = value();
            if (!v) return "--booster needs a booster TYPE@X,Y or Switch@X1,Y1>X2,Y2";
            auto move = ParseScriptedBooster(*v);
            if (!move) {
                return "--booster '" + *v + "' is not of the form Bomb@X,Y, Lollipop@X,Y, ColorBomb@X,Y or " +
                       "Switch@X1,Y1>X2,Y2";
            }
            options.moves.push_back(*move);
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--profile") {
            auto v = value();
            if (!v || v->empty()) return "--profile needs a folder";
            options.profileDir = *v;
        } else if (arg == "--wait") {
            auto v = value();
            // Stands for "no valid number": it lies outside the accepted range, so every failure
            // below ends in the same message.
            double seconds = -1.0;
            try {
                std::size_t used = 0;
                if (v) seconds = std::stod(*v, &used);
                // std::stod stops quietly at the first character it cannot use: "5s" gives 5 with
                // one of two characters used, and is rejected here.
                if (v && used != v->size()) seconds = -1.0;
            } catch (...) {
                // std::stod throws when there is no number at all or when it is too large for a
                // double.
                seconds = -1.0;
            }
            // The range is tested as a negated "inside" check so that NaN, which std::stod accepts
            // as "nan", fails too.
            if (!v || !(seconds >= 0.0 && seconds <= 3600.0)) return "--wait needs a number of seconds from 0 to 3600";
            options.wait = seconds;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    // Tested after the loop, so --level may stand anywhere among the arguments.
    if (!haveLevel) return "needs --level FILE";
    return {};
}

} // namespace

std::string SimUsageText() {
    return "usage: match3 sim --level FILE [--config FILE] [--seed N] [--profile DIR]\n"
           "                 [--move X1,Y1>X2,Y2 | --booster TYPE@X,Y | --booster Switch@X1,Y1>X2,Y2]...\n"
           "                 [--wait SECONDS] [--trace]\n"
           "\n"
           "Plays a level headless through the game scene on a simulated clock and prints the result as\n"
           "JSON: the final board, the score, what was collected, the outcome (won, outOfLimit or playing),\n"
           "the stars the win popup shows, and every profile key the run wrote.\n"
           "  --level FILE       the level file to play\n"
           "  --config FILE      a game configuration to use instead of the shipped one\n"
           "  --seed N           the attempt's seed (default 1): the same seed and moves give the same game\n"
           "  --profile DIR      play on the profile kept in DIR (made when absent, kept afterwards), so\n"
           "                     runs can follow one another; without it a fresh profile is thrown away\n"
           "  --move X1,Y1>X2,Y2 drag the piece at cell X1,Y1 onto its neighbour X2,Y2\n"
           "  --booster TYPE@X,Y arm a booster from its button and touch cell X,Y with it: TYPE is Bomb,\n"
           "                     Lollipop or ColorBomb; Switch@X1,Y1>X2,Y2 swaps two neighbours. A first\n"
           "                     play has one of each booster\n"
           "  --wait SECONDS     let that much simulated time pass after the last move (a countdown runs on)\n"
           "  --trace            add every pass, fall, explosion and popup the game reported\n"
           "Moves and boosters are played in the order given; each is reported as match, combo, illegal,\n"
           "refused, used, cancelled, or notPlayed once the level has ended. The run ends when the win\n"
           "popup or the out-of-moves or out-of-time popup opens, or once the board has settled after the\n"
           "last move and the wait; the board never settling is exit code 1. Errors in FILE or in the\n"
           "--config file name that file. docs/sim.md describes the JSON.\n";
}

// Bad arguments, unreadable files and moves that fail the cell check end with the Usage code; bad
// file contents, a scene that cannot start and a board that does not settle end with Invalid. Only
// the finished report is written to `out`; problems go to `err`.
int RunSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (std::string problem = ParseOptions(args, options); !problem.empty())
        return Fail(err, "sim", ExitCode::Usage, problem);
    std::string readError;
    const auto levelText = ReadInputFile(options.levelFile, readError);
    if (!levelText) return Fail(err, "sim", ExitCode::Usage, "cannot read the level file " + readError);
    std::optional<std::string> configText;
    if (options.configFile) {
        configText = ReadInputFile(*options.configFile, readError);
        if (!configText) return Fail(err, "sim", ExitCode::Usage, "cannot read the configuration file " + readError);
    }
    // Each file is checked under its own name, so an error names the file it is in.
    if (configText) {
        // The configuration is checked before the level, so when both are wrong the
        // configuration's error is the one reported.
        if (std::string problem = CheckConfigurationText(*options.configFile, *configText); !problem.empty())
            return Fail(err, "sim", ExitCode::Invalid, problem);
    }
    if (std::string problem = CheckLevelText(options.levelFile, *levelText); !problem.empty())
        return Fail(err, "sim", ExitCode::Invalid, problem);

    // Without --profile a simulation never touches a real profile: it plays on a fresh one
    // that is thrown away.
    ScratchDir scratch;
    SceneRunOptions runOptions;
    if (options.profileDir) {
        runOptions.profileDir = *options.profileDir;
    } else {
        // The folder is made only on this path. `scratch` is declared before `run`, so it is
        // destroyed after it and the scene is gone before its folder is.
        runOptions.profileDir = scratch.Make("sim");
    }
    runOptions.levelText = *levelText;
    runOptions.configText = configText;
    runOptions.levelName = options.levelFile;
    if (options.configFile) runOptions.configName = *options.configFile;
    runOptions.seed = options.seed;
    std::unique_ptr<SceneRun> run;
    try {
        run = std::make_unique<SceneRun>(runOptions);
    } catch (const SceneRunError& e) {
        return Fail(err, "sim", ExitCode::Invalid, e.what());
    }
    GameBoard& board = run->Board();
    const int width = board.level.width;
    const int height = board.level.height;
    // All moves are checked before the first is played, so a bad third move stops the run before
    // the first two happen.
    for (const Move& m : options.moves) {
        if (std::string problem = CheckScriptedMoveCells(m, width, height); !problem.empty())
            return Fail(err, "sim", ExitCode::Usage, problem);
    }

    // Needed even without --trace, because the result of each drag is read from its list of swaps.
    TraceRecorder recorder(*run);
    Json moves = Json::array();
    // Runs the scene until the board rests. On a timeout it writes the message itself, ending in
    // `when`, so callers only have to return the exit code.
    const auto settle = [&](const std::string& when) {
        if (run->RunUntilSettled(kSettleLimitSeconds)) return true;
        err << "match3 sim: the board did not settle within " << kSettleLimitSeconds << " simulated seconds " << when
            << "\n";
        return false;
    };
    for (const Move& m : options.moves) {
        const char* kind = m.booster ? "booster" : "move";
        // Lets the opening board or the previous drag finish first, since a drag is not settled in
        // its own turn.
        if (!settle(std::string("before the ") + kind + " " + m.text)) return ToInt(ExitCode::Invalid);
        // Once the level is decided the board takes no more touches.
        if (run->Ended()) {
            // Moves left over are still listed, so the report has one entry for each move given.
            moves.push_back(Json{{kind, m.text}, {"result", "notPlayed"}});
            continue;
        }
        if (m.booster) {
            const char* result = PlayScriptedBooster(*run, m, kSettleLimitSeconds);
            // Settled here as well as before the next move, so a timeout names the booster that
            // caused it.
            if (!settle("after the booster " + m.text)) return ToInt(ExitCode::Invalid);
            moves.push_back(Json{{"booster", m.text}, {"result", result}});
            continue;
        }
        // A drag gives no result of its own, so the recorder's list is compared before and after
        // it. If it grows from 2 to 3 swaps, the newest entry names the result; if it stays at 2,
        // the drag was refused.
        const std::size_t swapsBefore = recorder.swaps.size();
        run->Drag(m.x1, m.y1, m.x2, m.y2);
        const char* result = recorder.swaps.size() > swapsBefore ? SwapResultName(recorder.swaps.back()) : "refused";
        moves.push_back(Json{{"move", m.text}, {"result", result}});
    }
    // Finishes the last drag, and is the only settling when no moves were given.
    if (!settle("after the last move")) return ToInt(ExitCode::Invalid);
    if (options.wait > 0.0 && !run->Ended()) {
        run->Wait(options.wait);
        // The time that passed may have set the board moving again, so it is brought to rest
        // before the report is taken.
        if (!settle("after the wait")) return ToInt(ExitCode::Invalid);
    }
    // The exit code says only that the simulation ran through: a lost level also returns Ok, and
    // the outcome is in the report.
    WriteReport(FinalReport(*run, std::move(moves), options.trace ? &recorder : nullptr), out);
    return ToInt(ExitCode::Ok);
}

} // namespace Tavrel::App
