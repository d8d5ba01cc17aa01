/*
 * Builds the world the game runs in as a list of small steps, which a caller can run one by one or
 * all at once. The steps share the caller's `world` and `error`: the first creates the world, and
 * the later ones add the player's preferences, the platform services and the content templates to
 * it. They must therefore run in order, stopping at the first that returns false.
 */
#include "app/Bootstrap.h"
#include "app/PlatformServices.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "content/Content.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"

namespace Tavrel::App {

namespace fs = std::filesystem;

namespace {
// The player's profile folder, under the per-user data folder: <maker>/<game>.
const std::string kProfileMaker = "Tavrel";
const std::string kProfileGame = "Match3";
} // namespace

void AddResourceRoots(Engine::Resources& resources) {
    // An installed game keeps its assets beside the executable; a build tree has both the
    // shipped assets and the ones generated at build time (the sounds).
    if (const char* env = std::getenv("MATCH3_ASSETS"); env && *env) resources.AddRoot(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        // The build tree's assets folder is added below in any case, so this test keeps it from
        // being listed twice when the program runs from there.
        if (fs::is_directory(beside, ec) && fs::absolute(beside) != fs::path(M3_BUILD_ASSETS)) resources.AddRoot(beside);
    }
    resources.AddRoot(M3_SOURCE_ASSETS);
    resources.AddRoot(M3_BUILD_ASSETS);
}

std::vector<WorldPart> GameWorldParts(const BootstrapOptions& options, std::unique_ptr<Engine::World>& world,
                                      std::string& error) {
    std::vector<WorldPart> parts;
    // The options are captured by value and may be gone by the time a part runs; `world` and
    // `error` are captured by reference and must outlive the list.
    parts.push_back({"world", [options, &world] {
                         Engine::WorldOptions worldOptions;
                         worldOptions.clock = options.clock;
                         worldOptions.seed = options.seed != 0 ? options.seed
                                                               : static_cast<std::uint64_t>(
                                                                     std::chrono::steady_clock::now().time_since_epoch().count());
                         world = std::make_unique<Engine::World>(worldOptions);
                         world->MakeCurrent();
                         AddResourceRoots(world->resources);
                         return true;
                     }});
    if (options.openProfile) {
        parts.push_back({"profile", [options, &world, &error] {
                             try {
                                 fs::path dir = options.profileDir ? fs::path(*options.profileDir)
                                                                   : Engine::PreferenceStore::DefaultDirectory(kProfileMaker, kProfileGame);
                                 world->SetPreferences(std::make_unique<Engine::PreferenceStore>(dir));
                             } catch (const Engine::PreferenceError& e) {
                                 error = std::string("cannot open the player's profile: ") + e.what();
                                 return false;
                             }
                             return true;
                         }});
    }
    parts.push_back({"services", [&world, &error] { return RegisterPlatformServices(*world, error); }});
    for (const Content::ContentPart& part : Content::ContentParts()) {
        // `add` is copied into the lambda, so the part does not depend on the loop variable `part`
        // once the loop has ended.
        parts.push_back({part.name, [add = part.add, &world] {
                             add(*world);
                             return true;
                         }});
    }
    return parts;
}

std::unique_ptr<Engine::World> MakeGameWorld(const BootstrapOptions& options, std::string& error) {
    std::unique_ptr<Engine::World> world;
    for (const WorldPart& part : GameWorldParts(options, world, error)) {
        // Returning here also destroys the half-made world, since the local pointer owns it; the
        // failing part has left the reason in `error`.
        if (!part.run()) return nullptr;
    }
    return world;
}

} // namespace Tavrel::App
