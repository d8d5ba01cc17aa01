#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tavrel::App {

// `match3 level new OUT.json --picture FILE ...`: writes a level file from a text picture in the
// board notation; `match3 level show FILE`: prints a level as that picture. Returns 0, 1 when
// the file cannot be written, 2 for bad arguments or a level that does not load.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string LevelToolUsageText();

} // namespace Tavrel::App
