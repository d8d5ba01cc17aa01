#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tavrel::App {

// `match3 sim`: plays a level headless on a manual clock from a list of moves and prints the
// final board (and, with --trace, everything the board reported) as one JSON object.
// Returns 0, 1 when the level never settles, 2 for bad arguments or an unreadable file.
// What `match3 help sim` prints: every flag.
std::string SimUsageText();

int RunSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Tavrel::App
