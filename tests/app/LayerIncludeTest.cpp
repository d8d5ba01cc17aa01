// The layers depend one way: engine <- core <- game/common <- game/ui <- game/popups <-
// game/scenes <- content <- app, with services beside the game on engine and core.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The parent of the assets folder, so each layer is sought as a sibling of the assets, such as
// kRoot / "engine".
const fs::path kRoot = fs::path(M3_SOURCE_ASSETS).parent_path();

// Maps an include path to its layer name. The trailing slash keeps a folder that merely begins
// with the same letters from matching. "game/ui/X.h" gives "game/ui", while "engine/World.h" falls
// through to its first folder, "engine".
std::string LayerOf(const std::string& relative) {
    for (const char* sub : {"game/common", "game/ui", "game/popups", "game/scenes"}) {
        if (relative.rfind(std::string(sub) + "/", 0) == 0) return sub;
    }
    return relative.substr(0, relative.find('/'));
}

// The path of an `#include "..."` line, or empty.
std::string QuotedInclude(const std::string& line) {
    // Blanks are skipped both before and after the '#', so an indented or spaced-out directive is
    // still recognised.
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    const std::size_t open = line.find('"', i + 7);
    if (open == std::string::npos) return {};
    const std::size_t close = line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

TEST(LayerTest, IncludesPointOnlyDownTheLayers) {
    // Each entry lists every layer its files may include, itself among them. A target layer
    // missing from the set fails, so nothing here may include "app", and only content may reach
    // services from outside.
    const std::map<std::string, std::set<std::string>> allowed = {
        {"engine", {"engine"}},
        {"core", {"engine", "core"}},
        {"game/common", {"engine", "core", "game/common"}},
        {"game/ui", {"engine", "core", "game/common", "game/ui"}},
        {"game/popups", {"engine", "core", "game/common", "game/ui", "game/popups"}},
        {"game/scenes", {"engine", "core", "game/common", "game/ui", "game/popups", "game/scenes"}},
        {"services", {"engine", "core", "services"}},
        {"content", {"engine", "core", "game/common", "game/ui", "game/popups", "game/scenes", "services", "content"}},
    };
    int checked = 0;
    for (const auto& [layer, ok] : allowed) {
        const fs::path folder = kRoot / layer;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                const std::string target = QuotedInclude(line);
                if (target.empty()) continue;
                if (target.find('/') == std::string::npos) continue;  // a neighbour in the same folder
                const std::string targetLayer = LayerOf(target);
                // A non-fatal check, so one run reports every wrong include with its file and
                // line.
                EXPECT_TRUE(ok.count(targetLayer))
                    << fs::relative(entry.path(), kRoot).string() << ":" << number << " (" << layer << ") includes "
                    << target;
                ++checked;
            }
        }
    }
    // Folders that are not found are skipped above, so without this floor a wrong root would check
    // nothing and still pass.
    EXPECT_GT(checked, 100);
}

} // namespace
