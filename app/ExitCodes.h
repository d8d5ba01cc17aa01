#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrel::App {

// One rule for the exit code of every command, so scripts can tell the faults apart:
//   0  success
//   1  the input was read but is not valid (a level or configuration that does not load),
//      or the work itself failed (an output file that cannot be written, no display)
//   2  the command line is wrong (an unknown command or option, a missing, repeated or
//      malformed value) or a path given on it does not exist or cannot be read
enum class ExitCode : int { Ok = 0, Invalid = 1, Usage = 2 };

constexpr int ToInt(ExitCode code) { return static_cast<int>(code); }

// The rule as `--help` prints it.
std::string ExitCodeHelp();

// Prints "match3 COMMAND: message" (or "match3: message" without a command) on `err` and
// returns the code as the process's exit status.
int Fail(std::ostream& err, std::string_view command, ExitCode code, std::string_view message);
// The same on stderr.
int Fail(std::string_view command, ExitCode code, std::string_view message);

// Reads a file named on the command line. Without it, `error` says why ("no such file",
// "is a folder", "cannot be read") after the path; the caller exits with ExitCode::Usage.
std::optional<std::string> ReadInputFile(const std::string& path, std::string& error);

// Loads `text` as a level or as a game configuration with the game's own reader and checks,
// naming `file` in the error. Returns an empty string when it loads.
std::string CheckLevelText(const std::string& file, const std::string& text);
std::string CheckConfigurationText(const std::string& file, const std::string& text);

} // namespace Tavrel::App
