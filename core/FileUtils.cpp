/*
 * Finds and reads text resources, from the current world when the caller passes none, and turns a
 * failed load into a JsonLoadError.
 */
#include "core/FileUtils.h"

#include "engine/Resources.h"
#include "engine/World.h"

namespace Tavrel::Core {

bool FileUtils::FileExists(const Engine::Resources& resources, std::string_view path) {
    return resources.TextExists(path);
}

bool FileUtils::FileExists(std::string_view path) { return FileExists(CurrentResources(), path); }

std::string FileUtils::LoadText(const Engine::Resources& resources, std::string_view path) {
    if (auto text = resources.LoadText(path)) return std::move(*text);
    std::string detail = "resource not found";
    const auto& roots = resources.Roots();
    if (roots.empty()) {
        detail += " (no resource folder is set)";
    } else {
        // For path "x" and roots a and b the message reads: resource not found (looked for
        // "x.json" or ".txt" in a, b).
        detail += " (looked for \"" + std::string(path) + ".json\" or \".txt\" in ";
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (i > 0) detail += ", ";
            detail += roots[i].string();
        }
        detail += ")";
    }
    throw JsonLoadError(std::string(path), {}, std::move(detail));
}

const Engine::Resources& FileUtils::CurrentResources() { return Engine::World::Current().resources; }

} // namespace Tavrel::Core
