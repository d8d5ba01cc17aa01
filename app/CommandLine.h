#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/MoveScript.h"

namespace Tavrel::App {

// What the command line asked for. Parsing never exits: errors come back as text, and the
// caller prints them and exits with ExitCode::Usage (app/ExitCodes.h).
struct CommandLine {
    enum class Command { Play, Help, Screenshot, Validate, Sim, Playtest, Replay, Level };

    Command command = Command::Play;
    std::string helpTopic;               // the subcommand whose help was asked for
    std::optional<std::string> profileDir;

    // play
    int windowWidth = 540;
    int windowHeight = 960;
    bool softwareRenderer = false;
    std::string frameLog;                // a file for one line per frame drawn; empty: none

    // screenshot
    std::string outputPng;
    double seconds = 1.0;
    int width = 1080;
    int height = 1920;
    std::string scene;                   // play and screenshot: empty for the first scene
    std::optional<std::string> levelFile;
    std::string popup;                   // screenshot: a popup ("SettingsPopup") open over the scene
    std::optional<int> popupLevel;       // ... with this level chosen first (--level N with --popup)
    bool spin = false;                   // screenshot: the wheel's spin button is pressed as it opens
    // screenshot of a moment of play: the level FILE played in the game scene through these
    // swaps and boosters, in order, from this seed; the picture is `seconds` after the last one.
    std::vector<ScriptedMove> moves;
    std::optional<std::uint64_t> seed;
    bool play = false;                   // --level FILE in the game scene (moves, --seed or --scene GameScene)

    // validate
    std::vector<std::string> paths;
    std::optional<std::string> configFile;  // the configuration to check instead of the shipped one

    // sim, playtest, replay and level (the flags are kept for the command to read)
    std::vector<std::string> simArgs;

    std::string error;                   // non-empty when the arguments were not understood
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
// Whether `topic` names a command `help` knows.
bool IsHelpTopic(const std::string& topic);
std::string UsageText(const std::string& topic = {});

} // namespace Tavrel::App
