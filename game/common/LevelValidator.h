#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// The largest board a level may have, each way. The art, the camera framing and touch input
// are made for boards of up to about 12 x 12; 32 leaves room for unusual shapes and keeps a
// hostile file from asking for millions of cells.
inline constexpr int kMaxBoardSide = 32;

// Refuses levels that load but could never be played to an end, with a message a level maker
// can act on (JsonLoadError naming `resource` and the place): fewer than three candy colours
// (every move would cascade for ever), no row or column with three playable cells in a line
// (no match is ever possible), and goals the board cannot hold (more ice, honey or syrup to
// clear than it has, more blocks than it holds, blocks that cannot be destroyed, a colour
// that never appears). Negative amounts and an empty or oversized board are refused while
// reading. Called by the level reader, so the game and `match3 validate` agree.
void CheckLevelCanEnd(const Level& level, std::string_view resource);

// Checks level files and the configuration file with the game's own reader, for level makers
// and for `match3 validate`. Writes one line per file to `out`: "OK <file>" or the reason it
// cannot be loaded (file, place in the document, what was expected and found). The
// configuration file comes first, then every input: a file as given, a folder as all the
// .json files directly in it (sorted by level number). With no inputs, the "Levels" folder next to the
// configuration file is checked.
enum class ValidateResult {
    Ok,            // every file loaded
    Invalid,       // some file was read but is not a valid level or configuration
    Unreadable,    // some input does not exist or cannot be read (this wins over Invalid)
};
ValidateResult ValidateFiles(const std::vector<std::filesystem::path>& inputs,
                             const std::filesystem::path& configurationFile, std::ostream& out);
// The same, true only for Ok.
bool ValidateLevels(const std::vector<std::filesystem::path>& inputs,
                    const std::filesystem::path& configurationFile, std::ostream& out);

} // namespace Tavrel::Game::Common
