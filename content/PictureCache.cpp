#include "content/PictureCache.h"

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
                                                   const std::function<std::string()>& svg, const std::string& variant) {
    std::string key = KeyOf(path, width, height) + (variant.empty() ? "" : "/" + variant);
    if (auto cached = world.resources.CachedTexture(key)) return cached;
    auto picture = world.resources.LoadTextureSized(path, width, height);
    if (!picture && svg) picture = Engine::Texture::FromSvgText(svg(), width, height, path);
    if (!picture) picture = Engine::Texture::Placeholder(path);
    world.resources.SetTexture(std::move(key), picture);
    return picture;
}

std::shared_ptr<Engine::Texture> PictureCache::GetFile(const std::string& path, int width, int height) {
    std::string key = KeyOf(path, width, height);
    if (auto cached = world.resources.CachedTexture(key)) return cached;
    auto picture = world.resources.LoadTextureSized(path, width, height);
    if (!picture) {
        world.resources.ReportProblem(path + ": no picture file " + path + ".svg or " + path + ".png in the assets");
        picture = Engine::Texture::Placeholder(path);
    }
    world.resources.SetTexture(std::move(key), picture);
    return picture;
}

} // namespace Tavrel::Content
