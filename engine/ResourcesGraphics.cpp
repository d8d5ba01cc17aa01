// The picture half of Resources: "Game/BlueCandy" is <root>/Game/BlueCandy.png or .svg.
#include <SDL.h>

#include "engine/Resources.h"
#include "engine/Texture.h"

namespace Tavrel::Engine {

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    std::string key(path);
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    std::shared_ptr<Texture> texture;
    if (auto file = Find(path, {".png", ".svg"})) {
        std::string error;
        texture = Texture::LoadFile(*file, &error);
        if (!texture) SDL_Log("Picture %s cannot be read: %s", key.c_str(), error.c_str());
    } else {
        SDL_Log("Picture %s is missing: drawing a placeholder", key.c_str());
    }
    // A missing picture shows as a loud check on screen and is reported once.
    if (!texture) texture = Texture::Placeholder(key);
    textures.emplace(key, texture);
    return texture;
}

void Resources::SetTexture(std::string path, std::shared_ptr<Texture> texture) {
    textures[std::move(path)] = std::move(texture);
}

} // namespace Tavrel::Engine
