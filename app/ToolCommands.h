#pragma once

#include <string>

#include "app/CommandLine.h"

namespace Tavrel::App {

// The level maker's commands beside `sim`: `playtest`, `replay` and `level`. Each reads its
// own flags from CommandLine::simArgs.
bool IsToolCommand(const std::string& name);
CommandLine::Command ToolCommand(const std::string& name);
std::string ToolUsageText(const std::string& name);
int RunToolCommand(const CommandLine& cl);

} // namespace Tavrel::App
