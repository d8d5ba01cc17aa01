/*
 * Turns resource paths without extensions into files under an ordered list of roots, and keeps
 * texts, templates and fonts set from code. Text lookups try the in-memory map first and go to
 * disk only when it has no entry, while file lookups pass IsSafePath before a root is touched.
 * Data derived from these resources sits in the shared map, so code that changes the roots or
 * texts must drop the entries that could be stale.
 */
#include "engine/Resources.h"

#include "engine/FileText.h"

#include <algorithm>

namespace Tavrel::Engine {

Resources::Resources() = default;
Resources::~Resources() = default;

void Resources::AddRoot(std::filesystem::path root) {
    // A root added later ranks below the earlier ones, because Find stops at its first hit.
    roots.push_back(std::move(root));
    shared.clear();
}

void Resources::ClearRoots() {
    roots.clear();
    shared.clear();
}

bool Resources::IsSafePath(std::string_view path) {
    // Resource paths come from level files and the command line: keep them inside the roots.
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // A zero byte would end the name early once it reaches the system as a C string, and a colon
    // can name a drive on Windows.
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Only a whole segment counts: "a/../b" is refused at its second segment, while "a..b"
        // passes. For "Levels/7" the segments end at 6 and 8, then start becomes 9 and the loop
        // stops.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) const {
    if (!IsSafePath(path)) return std::nullopt;
    // Root order beats extension order: with {".json", ".txt"}, a 7.txt in the first root wins
    // over a 7.json in the second.
    for (const auto& root : roots) {
        for (auto ext : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + std::string(ext));
            // With an error code, a missing or unreadable entry counts as no match instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> Resources::FindAll(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) const {
    std::vector<std::filesystem::path> found;
    if (!IsSafePath(path)) return found;
    for (const auto& root : roots) {
        for (auto ext : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + std::string(ext));
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                found.push_back(std::move(candidate));
                // One file per root: a later extension in the same root is hidden by the earlier
                // one.
                break;
            }
        }
    }
    return found;
}

void Resources::ReportProblem(std::string message) {
    if (std::find(problems.begin(), problems.end(), message) != problems.end()) return;
    problems.push_back(std::move(message));
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // Memory keys are compared as written and skip the path check, which guards file access only.
    if (auto it = texts.find(std::string(path)); it != texts.end()) return it->second;
    auto file = Find(path, {".json", ".txt"});
    if (!file) return std::nullopt;
    return ReadFileText(*file);
}

bool Resources::TextExists(std::string_view path) const {
    return texts.count(std::string(path)) > 0 || Find(path, {".json", ".txt"}).has_value();
}

std::vector<std::string> Resources::ListTexts(std::string_view folder) const {
    std::vector<std::string> names;
    if (!IsSafePath(folder)) return names;
    // The slash keeps "Levels2/1" out of a listing of "Levels".
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, text] : texts) {
        // For "Levels/7" the prefix is 7 characters long, so the name is "7"; "Levels/Sub/1" has a
        // further slash and is left out.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            path.find('/', prefix.size()) == std::string::npos)
            names.push_back(path.substr(prefix.size()));
    }
    for (const auto& root : roots) {
        std::error_code ec;
        const std::filesystem::path dir = root / std::filesystem::path(std::string(folder));
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // The error code forms keep a folder that cannot be read from throwing; the walk of that
        // root just ends.
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const auto extension = it->path().extension();
            if ((extension == ".json" || extension == ".txt") && it->is_regular_file(ec))
                names.push_back(it->path().stem().string());
        }
    }
    // std::unique removes only neighbours, so the sort must come first. The order is that of text,
    // not numbers: "10" comes before "2".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Only the direct parent is dropped: for "A/B/7" the entries "A/B/7" and "A/B" go, while "A"
// stays.
void Resources::DropSharedOf(std::string_view path) {
    shared.erase(std::string(path));
    // What was made from the folder's listing ("Levels" for "Levels/7") lists one text more or less.
    if (const auto slash = path.find_last_of('/'); slash != std::string_view::npos) shared.erase(std::string(path.substr(0, slash)));
}

void Resources::SetText(std::string path, std::string text) {
    // This must run before the next line moves path away.
    DropSharedOf(path);
    texts[std::move(path)] = std::move(text);
}

void Resources::RemoveText(std::string_view path) {
    DropSharedOf(path);
    texts.erase(std::string(path));
}

// The type is erased here, so a reader has to cast back to the type that was stored under the key.
// An existing entry is replaced.
void Resources::KeepShared(std::string key, std::shared_ptr<const void> data) { shared[std::move(key)] = std::move(data); }

std::shared_ptr<const void> Resources::FindShared(std::string_view key) const {
    auto it = shared.find(std::string(key));
    return it == shared.end() ? nullptr : it->second;
}

// The pointer leads into the map: it survives the adding of other texts, shows the new content
// after SetText on the same path, and dangles after RemoveText.
const std::string* Resources::FindMemoryText(std::string_view path) const {
    auto it = texts.find(std::string(path));
    return it == texts.end() ? nullptr : &it->second;
}

void Resources::SetDefaultFonts(std::string regular, std::string bold) {
    defaultFont = std::move(regular);
    defaultBoldFont = std::move(bold);
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templates[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) const { return templates.count(std::string(path)) > 0; }

// As with FindMemoryText, the pointer stays good while other templates are added, and registering
// the same path again changes the builder behind it.
const TemplateBuilder* Resources::FindTemplate(std::string_view path) const {
    auto it = templates.find(std::string(path));
    return it == templates.end() ? nullptr : &it->second;
}

} // namespace Tavrel::Engine
