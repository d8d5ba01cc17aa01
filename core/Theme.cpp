/*
 * Turns theme JSON into lookup tables for colours, fonts and text sizes, and answers lookups by
 * name from them. The getters go through EnsureLoaded, which takes tables already left in the
 * shared resources or else reads the files from the lowest root up and then the in-memory text,
 * later documents overwriting single names. The finished tables are const and shared, while the
 * problem list belongs to one Theme and can still grow with failed lookups. Bad input costs only
 * the entry, section or document it sits in.
 */
#include "core/Theme.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/FileText.h"
#include "engine/World.h"

namespace Tavrel::Core {

namespace {

// Gives -1 for anything that is not a hex digit; both letter cases count, so 'f' and 'F' are 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseColour(const std::string& text, Engine::Color& out) {
    // Both accepted lengths are odd, so the digits after '#' pair up and text[i + 1] below stays
    // in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // The fourth byte keeps its 255 for the six-digit form, which makes that colour opaque.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[b] = hi * 16 + lo;
    }
    // "#2a063412" gives the bytes 42, 6, 52 and 18: the first three pack into 0x2a0634 and alpha
    // becomes 18 / 255, about 0.07.
    out = Engine::Color::Hex(std::uint32_t(bytes[0] << 16 | bytes[1] << 8 | bytes[2]), float(bytes[3]) / 255.0f);
    return true;
}


} // namespace

Theme::Theme(Engine::World& w) : world(w) {}

Theme& Theme::Of(Engine::World& world) { return world.System<Theme>(); }

void Theme::Problem(std::string message) {
    // The text itself is the key, so a lookup that fails on each frame is logged and passed on
    // once per Theme.
    if (std::find(problems.begin(), problems.end(), message) != problems.end()) return;
    SDL_Log("Theme: %s", message.c_str());
    world.resources.ReportProblem(message);
    problems.push_back(std::move(message));
}

void Theme::Reload() { EnsureLoaded(true); }

void Theme::EnsureLoaded(bool fresh) {
    if (data && !fresh) return;
    if (!fresh) {
        // Read already for these resources (by a world whose resources this one copied).
        if (auto kept = std::static_pointer_cast<const Data>(world.resources.FindShared(kResource))) {
            data = std::move(kept);
            // Merged directly rather than through Problem(), so this world lists the messages
            // without logging them again.
            for (const auto& message : data->problems) {
                if (std::find(problems.begin(), problems.end(), message) == problems.end()) problems.push_back(message);
            }
            UseFonts();
            return;
        }
    }
    auto made = std::make_shared<Data>();
    // Problem() only appends, so this index later separates the messages of this read from the
    // earlier ones.
    const std::size_t problemsBefore = problems.size();
    // The lowest root first, so the files searched first overlay it.
    auto files = world.resources.FindAll(kResource, {".json"});
    for (const auto& file : files) made->sourceName += (made->sourceName.empty() ? "" : ", ") + file.string();
    if (made->sourceName.empty()) made->sourceName = std::string(kResource) + ".json";
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        const auto text = Engine::ReadFileText(*it);
        if (!text) {
            Problem(it->string() + ": cannot be read");
            continue;
        }
        LoadDocument(*made, *text, it->string());
    }
    // A theme set in memory (tests, tools) lies over every file.
    const std::string* inMemory = world.resources.FindMemoryText(kResource);
    if (inMemory) LoadDocument(*made, *inMemory, kResource);
    if (files.empty() && !inMemory) Problem(made->sourceName + ": no theme file in the assets; every colour shows as magenta");
    made->problems.assign(problems.begin() + static_cast<std::ptrdiff_t>(problemsBefore), problems.end());
    // Must come before the move on the next line, which leaves `made` empty.
    world.resources.KeepShared(kResource, made);
    data = std::move(made);
    UseFonts();
}

void Theme::UseFonts() {
    // Labels that name no font of their own use the theme's.
    auto font = [&](const char* role) {
        // A missing role gives an empty string without a report, unlike in Font().
        auto it = data->fonts.find(role);
        return it == data->fonts.end() ? std::string() : it->second;
    };
    world.resources.SetDefaultFonts(font("regular"), font("bold"));
}

void Theme::LoadDocument(Data& into, const std::string& text, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        Problem(file + ": not valid JSON: " + e.what());
        return;
    }
    if (!doc.is_object()) {
        Problem(file + ": expected an object with \"palette\", \"fonts\" and \"textSizes\"");
        return;
    }
    // An absent section gives nullptr silently, since an overlay names just what it changes. One
    // of the wrong type is reported and skipped, and the other sections are still read.
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = doc.find(name);
        if (it == doc.end()) return nullptr;
        if (!it->is_object()) {
            Problem(file + ": " + name + ": expected an object of names");
            return nullptr;
        }
        return &*it;
    };
    if (const auto* p = section("palette")) {
        for (const auto& [name, value] : p->items()) {
            Engine::Color c;
            if (!value.is_string() || !ParseColour(value.get<std::string>(), c)) {
                Problem(file + ": palette." + name + ": expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " +
                        value.dump());
                // Skipping the entry keeps the value that a document read earlier may have given
                // this name.
                continue;
            }
            into.palette[name] = c;
        }
    }
    if (const auto* f = section("fonts")) {
        for (const auto& [name, value] : f->items()) {
            if (!value.is_string() || value.get<std::string>().empty()) {
                Problem(file + ": fonts." + name + ": expected a font file or resource path, found " + value.dump());
                continue;
            }
            into.fonts[name] = value.get<std::string>();
        }
    }
    if (const auto* t = section("textSizes")) {
        for (const auto& [name, value] : t->items()) {
            if (!value.is_number() || !(value.get<double>() > 0.0)) {
                Problem(file + ": textSizes." + name + ": expected a size above 0, found " + value.dump());
                continue;
            }
            into.textSizes[name] = value.get<float>();
        }
    }
}

Engine::Color Theme::Colour(std::string_view name) {
    EnsureLoaded();
    if (auto it = data->palette.find(std::string(name)); it != data->palette.end()) return it->second;
    Problem(data->sourceName + ": palette has no colour \"" + std::string(name) + "\"");
    return kMissing;
}

std::string Theme::Hex(std::string_view name) {
    const Engine::Color c = Colour(name);
    // Clamping keeps a channel within two hex digits: 0.5 becomes 127.5, rounds to 128 and prints
    // as 80.
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buffer;
}

std::string Theme::Font(std::string_view role) {
    EnsureLoaded();
    if (auto it = data->fonts.find(std::string(role)); it != data->fonts.end()) return it->second;
    Problem(data->sourceName + ": fonts has no font \"" + std::string(role) + "\"");
    return {};
}

float Theme::TextSize(std::string_view name) {
    EnsureLoaded();
    if (auto it = data->textSizes.find(std::string(name)); it != data->textSizes.end()) return it->second;
    Problem(data->sourceName + ": textSizes has no size \"" + std::string(name) + "\"");
    // Nothing on screen marks a missing size as magenta marks a colour; only the reported problem
    // tells.
    return 48.0f;
}

// An absent name is not reported here, so callers can probe for optional ones.
bool Theme::HasColour(std::string_view name) {
    EnsureLoaded();
    return data->palette.count(std::string(name)) > 0;
}

bool Theme::HasFont(std::string_view role) {
    EnsureLoaded();
    return data->fonts.count(std::string(role)) > 0;
}

std::vector<std::string> Theme::ColourNames() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const auto& [name, colour] : data->palette) names.push_back(name);
    // The palette is an unordered_map, whose iteration order is unspecified; sorting makes the
    // result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Loads first so that errors in the files are included. The reference is to the live list, which a
// later failed lookup can extend, invalidating iterators into it.
const std::vector<std::string>& Theme::Problems() {
    EnsureLoaded();
    return problems;
}

} // namespace Tavrel::Core
