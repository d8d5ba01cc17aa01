#include "app/ToolCommands.h"

#include <iostream>

#include "app/Playtest.h"

namespace Tavrel::App {

bool IsToolCommand(const std::string& name) { return name == "playtest"; }

CommandLine::Command ToolCommand(const std::string& name) {
    if (name == "playtest") return CommandLine::Command::Playtest;
    return CommandLine::Command::Help;
}

std::string ToolUsageText(const std::string& name) {
    if (name == "playtest") return PlaytestUsageText();
    return {};
}

int RunToolCommand(const CommandLine& cl) {
    switch (cl.command) {
    case CommandLine::Command::Playtest: return RunPlaytest(cl.simArgs, std::cout, std::cerr);
    default: break;
    }
    std::cerr << "match3: that command is not available\n";
    return 2;
}

} // namespace Tavrel::App
