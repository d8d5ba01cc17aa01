/*
 * Turns the program's arguments into a CommandLine record and supplies the help texts. The first
 * word picks the command, with play as the default. The simulation and the level tools get their
 * remaining words unread, while play, screenshot and validate share one loop over the flags. Once
 * all flags are known, a last group of checks decides whether a screenshot shows a moment of play
 * and whether --level means a file or a number on the map.
 */
#include "app/CommandLine.h"
#include "app/Sim.h"
#include "app/ToolCommands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "app/ExitCodes.h"
#include "app/PopupShot.h"
#include "game/common/SceneNames.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::App {

namespace {

// Reads a size written as WxH, each side from 16 to 8192. In "540x960" the x is at index 3, which
// gives "540" and "960". Each part must be used up to its last character, so "540x960px" and
// "540x960x2" fail, as does "540x" with its empty second part. On failure `w` may already be
// overwritten; the callers here then return an error.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size() && out >= 16 && out <= 8192;
    };
    std::string_view all(text);
    return parse(all.substr(0, x), w) && parse(all.substr(x + 1), h);
}

// Accepts 0 to 3600 seconds, fractions included. stod stops at the first character it cannot use,
// so `used` is compared with the length: "1.5s" uses 3 of 4 characters and is refused. Text
// without a number, or with one too large for a double, makes stod throw, and a NaN fails the
// range test.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0.0 && out <= 3600.0;
    } catch (...) {
        return false;
    }
}

} // namespace

// The empty topic is accepted because a bare `help` asks for it. As `topic` is a std::string, the
// search compares characters and not pointers.
bool IsHelpTopic(const std::string& topic) {
    static const char* const kTopics[] = {"", "screenshot", "validate", "sim", "help"};
    return std::find(std::begin(kTopics), std::end(kTopics), topic) != std::end(kTopics) || IsToolCommand(topic);
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine cl;
    // argv[0], the program's name, is left out, so argc must be at least 1; from here on `i`
    // counts in args, not in argv.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t i = 0;
    // Returns a copy of `cl`, so that `return fail(...)` leaves the parser in one statement, with
    // the settings read so far still in the result.
    auto fail = [&cl](std::string message) {
        cl.error = std::move(message);
        return cl;
    };
    // A flag that takes one value may be given once: a second one is more likely a slip than
    // a wish to override the first.
    std::set<std::string> seen;
    std::string repeated;
    // Moves `i` on to the flag's value, so that the main loop carries on after it, and returns
    // false when the flag is the last word. A repeat is only noted here and reported after the
    // loop, so a bad value further along is named first. --move and --booster do not come through
    // here, which is what lets them be given several times.
    auto value = [&](const std::string& flag, std::string& out) {
        if (!seen.insert(flag).second && repeated.empty()) repeated = flag;
        if (i + 1 >= args.size()) return false;
        out = args[++i];
        return true;
    };

    if (!args.empty()) {
        const std::string& first = args[0];
        if (first == "screenshot") cl.command = CommandLine::Command::Screenshot, i = 1;
        else if (first == "validate") cl.command = CommandLine::Command::Validate, i = 1;
        else if (first == "sim") cl.command = CommandLine::Command::Sim, i = 1;
        else if (IsToolCommand(first)) cl.command = ToolCommand(first), i = 1;
        else if (first == "help") {
            cl.command = CommandLine::Command::Help;
            if (args.size() > 1) cl.helpTopic = args[1];
            if (args.size() > 2) return fail("help takes one command, not '" + args[2] + "'");
            if (!IsHelpTopic(cl.helpTopic)) return fail("there is no command '" + cl.helpTopic + "'");
            return cl;
        }
    }
    // Names the command in its help and in the unknown-option message. It is empty for play, and
    // for the level tools too, which return before it is used.
    const std::string topic = cl.command == CommandLine::Command::Screenshot ? "screenshot"
                              : cl.command == CommandLine::Command::Validate ? "validate"
                              : cl.command == CommandLine::Command::Sim      ? "sim"
                                                                             : "";

    if (cl.command == CommandLine::Command::Sim || IsToolCommand(args.empty() ? "" : args[0])) {
        // The simulation and the level tools read their own flags; only help is looked at here.
        for (; i < args.size(); ++i) {
            if (args[i] == "--help" || args[i] == "-h") {
                cl.command = CommandLine::Command::Help;
                cl.helpTopic = args[0];
                return cl;
            }
            // The command's own name is not passed on, because `i` starts at 1: `sim --level
            // a.json` leaves "--level" and "a.json" in simArgs.
            cl.simArgs.push_back(args[i]);
        }
        return cl;
    }

    // Most flags are matched together with the command that takes them, so a flag of another
    // command falls through to the unknown-option branch: `validate --time 2` is refused there.
    // `a` still refers to the flag after value() has moved `i`, since args itself does not change.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.command = CommandLine::Command::Help;
            cl.helpTopic = topic;
            return cl;
        }
        if (a == "--profile") {
            if (!value(a, v) || v.empty()) return fail("--profile needs a folder");
            cl.profileDir = v;
        } else if (cl.command == CommandLine::Command::Play && a == "--window") {
            if (!value(a, v) || !ParseSize(v, cl.windowWidth, cl.windowHeight))
                return fail("--window needs a size like 540x960");
        } else if (cl.command == CommandLine::Command::Play && a == "--software") {
            cl.softwareRenderer = true;
        } else if (cl.command == CommandLine::Command::Play && a == "--frame-log") {
            if (!value(a, v) || v.empty()) return fail("--frame-log needs a file to write");
            cl.frameLog = v;
        } else if (cl.command == CommandLine::Command::Screenshot && a == "--time") {
            if (!value(a, v) || !ParseSeconds(v, cl.seconds)) return fail("--time needs a number of seconds from 0 to 3600");
        } else if (cl.command == CommandLine::Command::Screenshot && a == "--size") {
            if (!value(a, v) || !ParseSize(v, cl.width, cl.height)) return fail("--size needs a size like 1080x1920");
        } else if ((cl.command == CommandLine::Command::Screenshot || cl.command == CommandLine::Command::Play) &&
                   a == "--scene") {
            if (!value(a, v) || v.empty()) return fail("--scene needs a scene name");
            cl.scene = v;
        } else if (cl.command == CommandLine::Command::Screenshot && a == "--level") {
            if (!value(a, v) || v.empty()) return fail("--level needs a level file (or, with --popup, a level number)");
            cl.levelFile = v;
        } else if (cl.command == CommandLine::Command::Screenshot && a == "--popup") {
            if (!value(a, v) || v.empty()) return fail("--popup needs a popup name, like SettingsPopup");
            cl.popup = v;
        } else if (cl.command == CommandLine::Command::Screenshot && a == "--spin") {
            cl.spin = true;
        } else if (cl.command == CommandLine::Command::Screenshot && (a == "--move" || a == "--booster")) {
            // Moves add up, in the order given.
            if (i + 1 >= args.size())
                return fail(a + " needs " + (a == "--move" ? std::string("a move ") + kSwapForm : std::string("a booster ") + kBoosterForm));
            v = args[++i];
            auto move = a == "--move" ? ParseScriptedSwap(v) : ParseScriptedBooster(v);
            if (!move)
                return fail(a + " '" + v + "' is not of the form " + (a == "--move" ? kSwapForm : kBoosterForm));
            // Swaps and boosters share one list, which keeps their order across both flags: --move
            // A --booster B --move C is stored as A, B, C.
            cl.moves.push_back(*move);
        } else if (cl.command == CommandLine::Command::Screenshot && a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(a, v) || v.empty() || std::from_chars(v.data(), v.data() + v.size(), seed).ptr != v.data() + v.size())
                return fail("--seed needs a whole number");
            // Being an optional, the seed counts as given even when it is 0, and so asks for a
            // moment of play below.
            cl.seed = seed;
        } else if (cl.command == CommandLine::Command::Validate && a == "--config") {
            if (!value(a, v) || v.empty()) return fail("--config needs a configuration file");
            cl.configFile = v;
        } else if (!a.empty() && a[0] == '-') {
            // Plain words are looked at only after this branch, so a file whose name starts with a
            // dash has to be written with its folder, as in ./-a.png.
            return fail("unknown option '" + a + "'" + (topic.empty() ? "" : " for " + topic));
        } else if (cl.command == CommandLine::Command::Screenshot && cl.outputPng.empty()) {
            cl.outputPng = a;
        } else if (cl.command == CommandLine::Command::Validate) {
            cl.paths.push_back(a);
        } else {
            return fail("unexpected argument '" + a + "'");
        }
    }
    // The checks from here on need the whole set of flags, so they wait for the end of the loop;
    // this is what lets the flags come in any order.
    if (!repeated.empty()) return fail(repeated + " is given more than once; give it once");
    if (cl.command == CommandLine::Command::Screenshot && cl.outputPng.empty())
        return fail("screenshot needs the PNG file to write");
    if (cl.spin && cl.popup != "SpinWheel" && cl.popup != Game::Popups::kSpinWheelPath)
        return fail("--spin goes with --popup SpinWheel");
    // With --popup, --level N is the level chosen on the map; a level file (a path, or a name
    // ending in .json) is played.
    const auto looksLikeFile = [](const std::string& v) {
        // The length test keeps the subtraction from wrapping around on short text. "level1.json"
        // matches by its last five characters and "maps/3" by its slash, while "12" is not a file.
        return v.find('/') != std::string::npos || (v.size() > 5 && v.compare(v.size() - 5, 5, ".json") == 0);
    };
    // Any one of four things makes a moment of play: a move or booster, a seed, a level with the
    // game scene named, or a level that looks like a file with a popup. So --popup with --level 12
    // means the map's level 12, but naming the game scene as well makes 12 the file to play.
    // Moves, seed and level are read for screenshot alone, so `play` stays false for the other
    // commands.
    cl.play = !cl.moves.empty() || cl.seed || (cl.levelFile && cl.scene == Game::Common::kGameScene) ||
              (cl.levelFile && !cl.popup.empty() && looksLikeFile(*cl.levelFile));
    if (cl.play && !cl.popup.empty() && PopupSceneFor(cl.popup) != Game::Common::kGameScene)
        return fail("in play, --popup opens a popup of the game scene, not '" + cl.popup + "'");
    // Only moves or a seed can arrive here without a level, as the other two cases include one. A
    // result with `play` set and no error therefore has a levelFile.
    if (cl.play && !cl.levelFile) return fail("--move, --booster and --seed need the level to play: --level FILE");
    if (cl.play && !cl.scene.empty() && cl.scene != Game::Common::kGameScene)
        return fail("--move, --booster and --seed play in the game scene, not in '" + cl.scene + "'");
    if (!cl.play && !cl.popup.empty() && cl.levelFile) {
        // With a popup, --level is the level chosen on the map, not a file.
        int level = 0;
        const std::string& text = *cl.levelFile;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
        // The number must take up the whole text: "12" gives 12, "12a" stops before the a and is
        // refused, and "0" is below the range.
        if (ec != std::errc() || p != text.data() + text.size() || level < 1 || level > 100000)
            return fail("--level with --popup needs a level number from 1, not '" + text + "'");
        cl.popupLevel = level;
        // Cleared because RunScreenshot draws a level's board whenever levelFile is set, and would
        // then never get to opening the popup.
        cl.levelFile.reset();
    }
    return cl;
}

// A topic without a branch of its own, such as "help" or the empty one, gets the general text. The
// text is separate from the parser, so a changed flag, limit or default must be changed in both
// places: 540x960 and 1080x1920, for instance, are also the initial values in CommandLine.
std::string UsageText(const std::string& topic) {
    if (topic == "screenshot") {
        return "usage: match3 screenshot OUT.png [--time SECONDS] [--size WxH] [--scene NAME] [--level FILE]\n"
               "                        [--profile DIR] [--popup NAME [--level N] [--spin]]\n"
               "       match3 screenshot OUT.png --level FILE [--move X1,Y1>X2,Y2 | --booster TYPE@X,Y]...\n"
               "                        [--seed N] [--popup NAME] [--time SECONDS] [--size WxH] [--profile DIR]\n"
               "\n"
               "Renders a scene headless after SECONDS of simulated time (default 1) at WxH pixels\n"
               "(default 1080x1920) and writes it as a PNG. --level FILE shows that level's board.\n"
               "--scene NAME (HomeScene, LevelScene, GameScene) shows that scene as a player with the\n"
               "profile in DIR sees it (default: a fresh profile, thrown away afterwards).\n"
               "--popup NAME opens the popup \"Popups/NAME\" over its scene (SettingsPopup and AlertPopup\n"
               "over HomeScene, the in-game popups over GameScene, the others over LevelScene; --scene\n"
               "picks another) and shows it SECONDS after it opened; --level N chooses level N first.\n"
               "The platform's screens open the same way: AdCard and RewardedAdCard (a video), PurchaseSheet\n"
               "(the store's sheet for the first coin pack), AchievementsScreen and LeaderboardScreen.\n"
               "--spin presses the spin button of SpinWheel as it opens (a free spin turns for 4 s, the\n"
               "reward popup opens 0.5 s after it stops).\n"
               "A moment of play: with --move or --booster (in the notation of 'match3 sim'; they add up,\n"
               "in order), --seed N (default 1) or --scene GameScene, --level FILE is played in the game\n"
               "scene on the simulated clock, in a window of WxH (the touches are measured in it): the goals\n"
               "popup is skipped, each move waits until the board has settled after the one before, and the\n"
               "picture shows the moment SECONDS after the last move's touch ended (0: the frame the finger\n"
               "lifts), or SECONDS after play began without moves. The last booster is caught in the act.\n"
               "A move the level no longer takes (it has ended) is skipped with a note. With a level FILE\n"
               "(a path, or a name ending in .json, where --level N would be a number),\n"
               "--popup NAME opens an in-game popup over the board once it has settled after the moves,\n"
               "the way the game scene opens it: WinPopup, LosePopup and NoMovesOrTimePopup end the game\n"
               "and show its level, score and goals; SECONDS then count from the popup's opening.\n"
               "The picture is written to a temporary file and renamed over OUT.png only once complete,\n"
               "so a failed write (a full disk) leaves an older picture as it was.\n\n" +
               ExitCodeHelp();
    }
    if (topic == "validate") {
        return "usage: match3 validate [--config FILE] [FILE|DIR]...\n"
               "\n"
               "Loads each level file (default: every file of assets/Levels) and the game configuration\n"
               "(--config FILE checks that file instead of the shipped one) with the game's own reader and\n"
               "prints one line per file: OK, or what is wrong and where. Besides the format, a level must be\n"
               "playable to an end: 1 to 32 cells each way, at least 3 candy colours, a row or column of\n"
               "three playable cells, and goals the board can hold (no more ice, honey, syrup or blocks to\n"
               "clear than it has); scores, star thresholds, goal amounts and prices are never negative.\n\n" +
               ExitCodeHelp();
    }
    if (topic == "sim") return SimUsageText() + "\n" + ExitCodeHelp();
    if (IsToolCommand(topic)) return ToolUsageText(topic) + "\n" + ExitCodeHelp();
    return "usage: match3 [--profile DIR] [--window WxH] [--software] [--scene NAME] [--frame-log FILE]\n"
           "       match3 screenshot OUT.png [--time SECONDS] [--size WxH] [--scene NAME] [--level FILE]\n"
           "                        [--popup NAME [--level N]] [--move X1,Y1>X2,Y2]... [--seed N]\n"
           "       match3 validate [--config FILE] [FILE|DIR]...\n"
           "       match3 sim --level FILE [--config FILE] [--seed N] [--profile DIR] [--move X1,Y1>X2,Y2]...\n"
           "                 [--booster TYPE@X,Y]... [--wait SECONDS] [--trace]\n"
           "       match3 playtest LEVEL|DIR... [--plays N] [--strategy random|greedy|goals] [--jobs N]\n"
           "                      [--seed S] [--json] [--boosters]\n"
           "       match3 replay FILE [--trace]\n"
           "       match3 level new OUT.json --picture FILE [...] | match3 level show FILE\n"
           "       match3 help [COMMAND]\n"
           "\n"
           "With no command, plays the game in a window.\n"
           "  --profile DIR   keep the player's profile in DIR instead of the per-user folder\n"
           "  --window WxH    the window's starting size in pixels (default 540x960); the window\n"
           "                  can be resized to any shape, and F11 or Alt+Enter toggles fullscreen\n"
           "  --software      draw with the software renderer (for machines without a GPU)\n"
           "  --scene NAME    open this scene instead of the first one (for example DemoScene)\n"
           "  --frame-log FILE  write one line per frame drawn: when, and how long its update and\n"
           "                  drawing took (milliseconds), to find stalls\n"
           "Run 'match3 help COMMAND' for a command's own options.\n\n" +
           ExitCodeHelp();
}

} // namespace Tavrel::App
