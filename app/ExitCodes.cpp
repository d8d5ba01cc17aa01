/*
 * Gives commands a shared way to report a failure and to vet input files. Fail prints a message
 * behind the command's prefix and returns the number to exit with. ReadInputFile turns a path into
 * text or a reason, and the two Check functions turn such text into an empty string or the
 * loader's complaint, so callers test for emptiness instead of catching.
 */
#include "app/ExitCodes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "core/JsonLoadError.h"
#include "core/JsonReader.h"
#include "game/common/GameConfiguration.h"
#include "game/common/Level.h"
#include "game/common/LevelValidator.h"

namespace Tavrel::App {

namespace fs = std::filesystem;

std::string ExitCodeHelp() {
    return "Exit codes (every command): 0 success; 1 an input is not valid or the work failed (a level or\n"
           "configuration that does not load, a file that cannot be written); 2 a usage error (unknown\n"
           "command or option, a missing, repeated or malformed value) or a path that does not exist or\n"
           "cannot be read.\n";
}

namespace {
std::string Prefix(std::string_view command) {
    return command.empty() ? std::string("match3: ") : "match3 " + std::string(command) + ": ";
}
} // namespace

int Fail(std::ostream& err, std::string_view command, ExitCode code, std::string_view message) {
    err << Prefix(command) << message << "\n";
    return ToInt(code);
}

int Fail(std::string_view command, ExitCode code, std::string_view message) {
    // A string_view need not end in a zero byte, so its length goes along as the precision of
    // %.*s, which printf takes as an int.
    std::fprintf(stderr, "%s%.*s\n", Prefix(command).c_str(), static_cast<int>(message.size()), message.data());
    return ToInt(code);
}

std::optional<std::string> ReadInputFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        error = path + ": no such file";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = path + ": is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Streaming an empty file sets the fail bit on `text`, not on `in`, so an empty file comes
    // back as an empty string and not as an error.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return text.str();
}

std::string CheckLevelText(const std::string& file, const std::string& text) {
    try {
        Core::JsonReader reader;
        const auto level = reader.Deserialize<Game::Common::Level>(file, text);
        // Stays inside the try, so a JsonLoadError from this check becomes text like one from the
        // reader. Other exceptions pass through to the caller.
        Game::Common::CheckLevelCanEnd(level, file);
    } catch (const Core::JsonLoadError& error) {
        return error.what();
    }
    return {};
}

std::string CheckConfigurationText(const std::string& file, const std::string& text) {
    try {
        Core::JsonReader reader;
        (void)reader.Deserialize<Game::Common::GameConfiguration>(file, text);
    } catch (const Core::JsonLoadError& error) {
        return error.what();
    }
    return {};
}

} // namespace Tavrel::App
