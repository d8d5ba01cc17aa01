/*
 * Maps the tool commands' names to enum values, usage texts and runners. The name and the run are
 * joined only by the enum value, so a new command needs a branch in each function here; without
 * one it falls through to Help, an empty usage text or the error message.
 */
#include "app/ToolCommands.h"

#include <iostream>

#include "app/LevelTool.h"
#include "app/Playtest.h"
#include "app/Replay.h"

namespace Tavrel::App {

bool IsToolCommand(const std::string& name) { return name == "playtest" || name == "level" || name == "replay"; }

CommandLine::Command ToolCommand(const std::string& name) {
    if (name == "playtest") return CommandLine::Command::Playtest;
    if (name == "level") return CommandLine::Command::Level;
    if (name == "replay") return CommandLine::Command::Replay;
    // An unknown name also gives Help, so ask IsToolCommand first to tell the two apart.
    return CommandLine::Command::Help;
}

std::string ToolUsageText(const std::string& name) {
    if (name == "playtest") return PlaytestUsageText();
    if (name == "level") return LevelToolUsageText();
    if (name == "replay") return ReplayUsageText();
    return {};
}

int RunToolCommand(const CommandLine& cl) {
    switch (cl.command) {
    case CommandLine::Command::Playtest: return RunPlaytest(cl.simArgs, std::cout, std::cerr);
    case CommandLine::Command::Level: return RunLevelTool(cl.simArgs, std::cout, std::cerr);
    case CommandLine::Command::Replay: return RunReplay(cl.simArgs, std::cout, std::cerr);
    default: break;
    }
    std::cerr << "match3: that command is not available\n";
    return 2;
}

} // namespace Tavrel::App
