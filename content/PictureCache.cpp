/*
 * Turns picture files, or lists of parts, into textures of one size and keeps them in the world's
 * resources under a key made of path, size and variant. Get and GetComposed run the same course:
 * look the key up, build on a miss, store what came out. Make fills a single file's placeholders,
 * while Compose fills several files and splices them into one SVG text. Both start from the
 * callbacks of NamesFor. A build that fails is reported and its placeholder is stored under the
 * key just as a good picture is.
 */
#include "content/PictureCache.h"

#include <optional>
#include <unordered_map>

#include "content/SvgTemplate.h"
#include "core/Theme.h"
#include "engine/FileText.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content {

namespace {

// The names every picture file may use: its size, the theme's colours and their opacities,
// and the colours the game passes by role.
SvgTemplate::Names NamesFor(Core::Theme& theme, int width, int height, const ColourRoles& roles) {
    // The callbacks hold references to the theme and to the caller's roles, so the returned names
    // must not outlive either.
    SvgTemplate::Names names;
    names.number = [width, height](std::string_view name) -> std::optional<double> {
        if (name == "w") return width;
        if (name == "h") return height;
        return std::nullopt;
    };
    // Gives the palette entry behind a placeholder: "theme.popupRewardSparkle" gives
    // "popupRewardSparkle" directly, while any other name is searched among the roles, where the
    // first match wins. The result is a view into the name or the role's string, so it is used at
    // once and not kept.
    auto palette = [&roles](std::string_view name) -> std::optional<std::string_view> {
        if (name.substr(0, 6) == "theme.") return name.substr(6);
        for (const auto& [role, entry] : roles)
            if (role == name) return std::string_view(entry);
        return std::nullopt;
    };
    names.colour = [&theme, palette](std::string_view name) -> std::optional<std::string> {
        if (const auto entry = palette(name)) return theme.Hex(*entry);
        return std::nullopt;
    };
    // Reads the alpha of the same entry that the colour callback uses, so a drawing can ask for
    // both under one name.
    names.opacity = [&theme, palette](std::string_view name) -> std::optional<double> {
        if (const auto entry = palette(name)) return theme.Colour(*entry).a;
        return std::nullopt;
    };
    return names;
}

// No resource path holds an "@": the key never meets a picture file's.
std::string KeyOf(const std::string& path, int width, int height) {
    // "UI/Button" at 340 by 130 gives "UI/Button@340x130".
    return path + "@" + std::to_string(width) + "x" + std::to_string(height);
}
} // namespace

PictureCache& PictureCache::Of(Engine::World& world) { return world.System<PictureCache>(); }

std::shared_ptr<Engine::Texture> PictureCache::Get(const std::string& path, int width, int height,
                                                   const PictureFamily& family, const std::string& variant) {
    // The family is not part of the key. Callers that give one path and size different colours
    // must pass different variants, or the second gets the first one's picture.
    std::string key = KeyOf(path, width, height) + (variant.empty() ? "" : "/" + variant);
    if (auto cached = world.resources.CachedTexture(key)) return cached;
    auto picture = Make(path, width, height, family);
    world.resources.SetTexture(std::move(key), picture);
    return picture;
}

// The parts come as a function, so their layout is worked out only on a cache miss with no file of
// the picture's own.
std::shared_ptr<Engine::Texture> PictureCache::GetComposed(const std::string& path, int width, int height,
                                                           const std::function<std::vector<PicturePart>()>& parts,
                                                           const std::string& variant) {
    std::string key = KeyOf(path, width, height) + (variant.empty() ? "" : "/" + variant);
    if (auto cached = world.resources.CachedTexture(key)) return cached;
    std::shared_ptr<Engine::Texture> picture;
    if (world.resources.Find(path, {".svg", ".png"})) {
        // The empty family leaves a shipped file with only the size and "theme." names; the roles
        // and numbers of the parts do not reach it.
        picture = Make(path, width, height, {});
    } else {
        std::string error;
        if (const auto svg = Compose(parts(), width, height, &error)) picture = Engine::Texture::FromSvgText(*svg, width, height, path);
        // There are two ways to get here: Compose failed and set the error, or its text could not
        // be turned into a texture and the error is still empty. The message below tells them
        // apart.
        if (!picture) {
            world.resources.ReportProblem(path + ": " + (error.empty() ? "not an SVG drawing once put together" : error));
            picture = Engine::Texture::Placeholder(path);
        }
    }
    world.resources.SetTexture(std::move(key), picture);
    return picture;
}

// Works through the parts in order and gives up at the first bad one, so a caller gets the whole
// drawing or nothing.
std::optional<std::string> PictureCache::Compose(const std::vector<PicturePart>& parts, int width, int height,
                                                 std::string* error) {
    auto fail = [&](std::string what) -> std::optional<std::string> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    if (parts.empty()) return fail("no parts to draw");
    Core::Theme& theme = Core::Theme::Of(world);
    // A picture repeats its parts (sixty sprinkles, a dozen sweets): each file is read once.
    std::unordered_map<std::string, std::pair<std::string, std::string>> files;  // path: name, text
    std::string back, front;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PicturePart& part = parts[i];
        auto it = files.find(part.path);
        if (it == files.end()) {
            const auto file = world.resources.Find(part.path, {".svg"});
            if (!file) return fail("no drawing file " + part.path + ".svg in the assets");
            auto text = Engine::ReadFileText(*file);
            if (!text) return fail(file->string() + ": cannot be read");
            it = files.emplace(part.path, std::pair{file->string(), std::move(*text)}).first;
        }
        const auto& [name, text] = it->second;
        SvgTemplate::Names names = NamesFor(theme, width, height, part.colours);
        // Replaces the size-only callback from NamesFor. The picture's w and h are answered first,
        // so a part cannot override them with numbers of its own.
        names.number = [&](std::string_view n) -> std::optional<double> {
            if (n == "w") return width;
            if (n == "h") return height;
            for (const auto& [key, value] : part.numbers)
                if (key == n) return value;
            return std::nullopt;
        };
        // Points into the caller's parts, which outlive the Fill call below.
        names.path = [&](std::string_view n) -> const SvgTemplate::PathData* {
            for (const auto& [key, value] : part.paths)
                if (key == n) return &value;
            return nullptr;
        };
        std::string problem;
        const auto filled = SvgTemplate::Fill(text, names, &problem);
        if (!filled) return fail(name + ": " + problem);
        // Finds the end of the opening tag and the last closing tag; what lies between is the
        // part's drawing. The check for a missing tag keeps the second search from starting at
        // npos.
        const std::size_t open = filled->find("<svg");
        const std::size_t start = open == std::string::npos ? open : filled->find('>', open);
        const std::size_t end = filled->rfind("</svg>");
        // The order matters as well as the presence: with the closing tag first, the length taken
        // below would wrap around.
        if (start == std::string::npos || end == std::string::npos || end < start) return fail(name + ": not an SVG drawing");
        // The first part keeps its opening tag, and its closing tag is held back until the end.
        // "<svg a>A</svg>" followed by "<svg b>B</svg>" gives "<svg a>AB</svg>", so a later part's
        // root attributes are dropped and its shapes use the first part's coordinates.
        if (i == 0) {
            back = filled->substr(0, end);
            front = filled->substr(end);
        } else {
            back.append(*filled, start + 1, end - start - 1);
        }
    }
    return back + front;
}

std::shared_ptr<Engine::Texture> PictureCache::Make(const std::string& path, int width, int height,
                                                    const PictureFamily& family) {
    Engine::Resources& resources = world.resources;
    // The first candidate with a file settles the matter: a broken file of the picture's own
    // yields a placeholder and does not fall back to the family.
    for (const std::string* candidate : {&path, &family.path}) {
        if (candidate->empty()) continue;
        const auto file = resources.Find(*candidate, {".svg", ".png"});
        if (!file) continue;
        if (file->extension() != ".svg") return resources.LoadTextureSized(*candidate, width, height);
        const auto text = Engine::ReadFileText(*file);
        // A drawing without placeholders is drawn as it stands.
        if (!text || !SvgTemplate::HasPlaceholders(*text)) return resources.LoadTextureSized(*candidate, width, height);
        // The family's roles are offered to the picture's own file too, so a replacement drawing
        // may use the same role names.
        SvgTemplate::Names names = NamesFor(Core::Theme::Of(world), width, height, family.colours);
        std::string error;
        const auto filled = SvgTemplate::Fill(*text, names, &error);
        if (!filled) {
            resources.ReportProblem(*candidate + ": " + file->string() + ": " + error);
            return Engine::Texture::Placeholder(*candidate);
        }
        if (auto picture = Engine::Texture::FromSvgText(*filled, width, height, *candidate)) return picture;
        resources.ReportProblem(*candidate + ": " + file->string() + ": not an SVG drawing once filled");
        return Engine::Texture::Placeholder(*candidate);
    }
    std::string wanted = path + ".svg or " + path + ".png";
    if (!family.path.empty()) wanted += ", nor " + family.path + ".svg";
    resources.ReportProblem(path + ": no picture file " + wanted + " in the assets");
    return Engine::Texture::Placeholder(path);
}

} // namespace Tavrel::Content
