#include "content/PictureCache.h"

#include <optional>

#include "content/SvgTemplate.h"
#include "core/Theme.h"
#include "engine/FileText.h"
#include "engine/Resources.h"
#include "engine/Texture.h"

namespace Tavrel::Content {

namespace {
// No resource path holds an "@": the key never meets a picture file's.
std::string KeyOf(const std::string& path, int width, int height) {
    return path + "@" + std::to_string(width) + "x" + std::to_string(height);
}
} // namespace

std::shared_ptr<Engine::Texture> PictureCache::Get(const std::string& path, int width, int height,
                                                   const PictureFamily& family, const std::string& variant) {
    std::string key = KeyOf(path, width, height) + (variant.empty() ? "" : "/" + variant);
    if (auto cached = world.resources.CachedTexture(key)) return cached;
    auto picture = Make(path, width, height, family);
    world.resources.SetTexture(std::move(key), picture);
    return picture;
}

std::shared_ptr<Engine::Texture> PictureCache::GetDrawn(const std::string& path, int width, int height,
                                                        const std::function<std::string()>& svg, const std::string& variant) {
    std::string key = KeyOf(path, width, height) + (variant.empty() ? "" : "/" + variant);
    if (auto cached = world.resources.CachedTexture(key)) return cached;
    auto picture = world.resources.Find(path, {".svg", ".png"}) ? Make(path, width, height, {})
                                                                 : Engine::Texture::FromSvgText(svg(), width, height, path);
    world.resources.SetTexture(std::move(key), picture);
    return picture;
}

std::shared_ptr<Engine::Texture> PictureCache::Make(const std::string& path, int width, int height,
                                                    const PictureFamily& family) {
    Engine::Resources& resources = world.resources;
    for (const std::string* candidate : {&path, &family.path}) {
        if (candidate->empty()) continue;
        const auto file = resources.Find(*candidate, {".svg", ".png"});
        if (!file) continue;
        if (file->extension() != ".svg") return resources.LoadTextureSized(*candidate, width, height);
        const auto text = Engine::ReadFileText(*file);
        // A drawing without placeholders is drawn as it stands.
        if (!text || !SvgTemplate::HasPlaceholders(*text)) return resources.LoadTextureSized(*candidate, width, height);
        Core::Theme& theme = Core::Theme::Of(world);
        SvgTemplate::Names names;
        names.number = [&](std::string_view name) -> std::optional<double> {
            if (name == "w") return width;
            if (name == "h") return height;
            return std::nullopt;
        };
        names.colour = [&](std::string_view name) -> std::optional<std::string> {
            if (name.substr(0, 6) == "theme.") return theme.Hex(name.substr(6));
            for (const auto& [role, palette] : family.colours)
                if (role == name) return theme.Hex(palette);
            return std::nullopt;
        };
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
