#include "game/common/LevelValidator.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "core/JsonReader.h"
#include "game/common/GameConfiguration.h"
#include "game/common/Level.h"

namespace Tavrel::Game::Common {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Level files sort by their number ("2" before "10"), anything else after them by name.
bool LevelFileOrder(const fs::path& a, const fs::path& b) {
    const auto number = [](const fs::path& p) -> std::optional<unsigned long long> {
        const std::string stem = p.stem().string();
        if (stem.empty() || stem.size() > 18 || !std::all_of(stem.begin(), stem.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return std::nullopt;
        return std::stoull(stem);
    };
    const auto na = number(a), nb = number(b);
    if (na && nb && *na != *nb) return *na < *nb;
    if (na.has_value() != nb.has_value()) return na.has_value();
    return a < b;
}

template <class T>
bool CheckFile(const fs::path& file, std::ostream& out) {
    const std::string name = file.string();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        out << name << ": no such file\n";
        return false;
    }
    const auto text = ReadFile(file);
    if (!text) {
        out << name << ": cannot be read\n";
        return false;
    }
    try {
        Core::JsonReader reader;
        (void)reader.Deserialize<T>(name, *text);
    } catch (const Core::JsonLoadError& error) {
        out << error.what() << "\n";
        return false;
    }
    out << "OK " << name << "\n";
    return true;
}

} // namespace

bool ValidateLevels(const std::vector<fs::path>& inputs, const fs::path& configurationFile, std::ostream& out) {
    bool allLoaded = CheckFile<GameConfiguration>(configurationFile, out);

    std::vector<fs::path> roots = inputs;
    if (roots.empty()) roots.push_back(configurationFile.parent_path() / "Levels");

    for (const auto& input : roots) {
        std::error_code ec;
        if (!fs::is_directory(input, ec)) {
            allLoaded = CheckFile<Level>(input, out) && allLoaded;
            continue;
        }
        std::vector<fs::path> files;
        for (fs::directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
        }
        if (ec) {
            out << input.string() << ": cannot list the folder (" << ec.message() << ")\n";
            allLoaded = false;
            continue;
        }
        if (files.empty()) {
            out << input.string() << ": no .json level files in this folder\n";
            allLoaded = false;
            continue;
        }
        std::sort(files.begin(), files.end(), LevelFileOrder);
        for (const auto& file : files) allLoaded = CheckFile<Level>(file, out) && allLoaded;
    }
    return allLoaded;
}

} // namespace Tavrel::Game::Common
