#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace Tavrel::Game::Common {

// Checks level files and the configuration file with the game's own reader, for level makers
// and for `match3 validate`. Writes one line per file to `out`: "OK <file>" or the reason it
// cannot be loaded (file, place in the document, what was expected and found). The
// configuration file comes first, then every input: a file as given, a folder as all the
// .json files directly in it (sorted by level number). With no inputs, the "Levels" folder next to the
// configuration file is checked. Returns whether every file loaded.
bool ValidateLevels(const std::vector<std::filesystem::path>& inputs,
                    const std::filesystem::path& configurationFile, std::ostream& out);

} // namespace Tavrel::Game::Common
