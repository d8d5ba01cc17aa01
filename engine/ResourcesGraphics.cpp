// The picture half of Resources: "Game/BlueCandy" is <root>/Game/BlueCandy.png or .svg.
#include <SDL.h>

#include "engine/Resources.h"
#include "engine/Texture.h"

namespace Tavrel::Engine {

namespace {
// Logs every time, while ReportProblem lists the same message only once. The log line comes first
// because the message is moved away after it.
void Complain(Resources& resources, std::string message) {
    SDL_Log("Picture %s", message.c_str());
    resources.ReportProblem(std::move(message));
}
} // namespace

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    std::string key(path);
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    std::shared_ptr<Texture> texture;
    if (auto file = Find(path, {".png", ".svg"})) {
        std::string error;
        texture = Texture::LoadFile(*file, &error);
        if (!texture) Complain(*this, key + ": " + error);
    } else {
        Complain(*this, key + ": no picture file " + key + ".svg or " + key + ".png in the assets");
    }
    // A missing picture shows as a loud check on screen and is reported once.
    if (!texture) texture = Texture::Placeholder(key);
    // The placeholder is cached too, so a failed picture is not looked for again until SetTexture
    // replaces it.
    textures.emplace(key, texture);
    return texture;
}

std::shared_ptr<Texture> Resources::LoadTextureSized(std::string_view path, int width, int height) {
    // The SVG is preferred here, the reverse of LoadTexture, because it can be drawn at the wanted
    // size. A PNG is loaded without using width and height.
    auto file = Find(path, {".svg", ".png"});
    if (!file) return nullptr;
    std::string error;
    auto texture = file->extension() == ".svg" ? Texture::LoadSvgFile(*file, width, height, &error)
                                               : Texture::LoadFile(*file, &error);
    if (texture) return texture;
    Complain(*this, std::string(path) + ": " + error);
    return Texture::Placeholder(std::string(path));
}

// Replaces whatever the path had, including a placeholder; pointers handed out earlier keep the
// old texture.
void Resources::SetTexture(std::string path, std::shared_ptr<Texture> texture) {
    textures[std::move(path)] = std::move(texture);
}

// A placeholder left by a failed LoadTexture is returned like any other texture.
std::shared_ptr<Texture> Resources::CachedTexture(const std::string& key) const {
    const auto it = textures.find(key);
    return it == textures.end() ? nullptr : it->second;
}

} // namespace Tavrel::Engine
