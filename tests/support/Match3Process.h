#pragma once

// Runs the built `match3` as a player or a script would, for the command-line tests.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace Tavrel::Tests {

struct Match3Run {
    int exitCode = -1;  // -1: it did not start, or ended on a signal
    std::string out;
    std::string err;
};

// Headless, with no window and no sound device.
inline constexpr const char* kHeadless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// Runs `match3 <args>` through the shell, after `env` (variables, or a wrapper command that
// runs its arguments); standard output and error are kept apart.
inline Match3Run RunMatch3(const std::string& args, const std::string& env = kHeadless) {
    namespace fs = std::filesystem;
    const fs::path errFile = fs::temp_directory_path() / ("m3_run_err_" + std::to_string(::getpid()));
    const std::string command = env + " " + M3_MATCH3_EXE + " " + args + " 2>'" + errFile.string() + "'";
    Match3Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    in.close();
    std::error_code ec;
    fs::remove(errFile, ec);
    return run;
}

} // namespace Tavrel::Tests
