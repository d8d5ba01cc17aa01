#include "content/PictureCache.h"

#include "engine/Resources.h"
#include "engine/Texture.h"

namespace Tavrel::Content {

std::shared_ptr<Engine::Texture> PictureCache::Get(const std::string& path, int width, int height,
                                                   const std::function<std::string()>& svg, const std::string& variant) {
    auto& slot = pictures[path + "@" + std::to_string(width) + "x" + std::to_string(height) +
                          (variant.empty() ? "" : "/" + variant)];
    if (slot) return slot;
    slot = world.resources.LoadTextureSized(path, width, height);
    if (!slot && svg) slot = Engine::Texture::FromSvgText(svg(), width, height, path);
    if (!slot) slot = Engine::Texture::Placeholder(path);
    return slot;
}

std::shared_ptr<Engine::Texture> PictureCache::GetFile(const std::string& path, int width, int height) {
    auto& slot = pictures[path + "@" + std::to_string(width) + "x" + std::to_string(height)];
    if (slot) return slot;
    slot = world.resources.LoadTextureSized(path, width, height);
    if (!slot) {
        world.resources.ReportProblem(path + ": no picture file " + path + ".svg or " + path + ".png in the assets");
        slot = Engine::Texture::Placeholder(path);
    }
    return slot;
}

} // namespace Tavrel::Content
