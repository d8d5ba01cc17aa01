/*
 * Looks up text sizes and the display font when they are asked for. Both come from the current
 * world's theme; without a world, or a display font in the theme, a fixed size or an installed
 * font file serves instead.
 */
#include "content/TypeScale.h"

#include <cstdio>
#include <cassert>
#include <filesystem>

#include "core/Theme.h"
#include "engine/World.h"

namespace Tavrel::Content::TypeScale {

ThemedSize::operator float() const {
    Engine::World* world = Engine::World::CurrentOrNull();
    assert(world && "text sizes are read where a label is made, in a world");
    if (!world) return 48.0f;
    return Core::Theme::Of(*world).TextSize(name);
}

// In order of preference: the first file that exists is used.
const std::vector<std::string>& DisplayFontCandidates() {
    static const std::vector<std::string> candidates = {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    };
    return candidates;
}

std::string FirstFontFile(const std::vector<std::string>& candidates) {
    for (const std::string& file : candidates) {
        // With an error code the test reports failure instead of throwing, so an unreadable path
        // counts as missing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

const std::string& DisplayFont() {
    // Runs once per process, so the warning is printed at most once.
    static const std::string installed = [] {
        std::string found = FirstFontFile(DisplayFontCandidates());
        if (found.empty()) {
            std::fprintf(stderr,
                         "match3: the rounded display font is not installed (Debian package fonts-comfortaa, "
                         "see scripts/setup.sh): titles and numbers use the default font\n");
        }
        return found;
    }();
    // A theme may name its own display face ("fonts": {"display": ...}).
    thread_local std::string themed;
    Engine::World* world = Engine::World::CurrentOrNull();
    if (!world || !Core::Theme::Of(*world).HasFont("display")) return installed;
    // The returned reference is to this thread's string, which a later call may overwrite; copy it
    // to keep it.
    themed = Core::Theme::Of(*world).Font("display");
    return themed;
}

} // namespace Tavrel::Content::TypeScale
