#include "engine/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/RenderSystem.h"
#include "engine/SdlContext.h"
#include "engine/World.h"

namespace Tavrel::Engine {

OffscreenTarget::OffscreenTarget(int width, int height) : system(std::make_unique<RenderSystem>()) {
    if (width <= 0 || height <= 0) {
        error = "screenshot size must be positive";
        return;
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) + " surface: " + SDL_GetError();
        return;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) error = std::string("no software renderer: ") + SDL_GetError();
}

OffscreenTarget::~OffscreenTarget() {
    system.reset();  // its uploads go first, while the renderer lives
    if (renderer) {
        RenderSystem::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
}

int OffscreenTarget::Width() const { return surface ? surface->w : 0; }

int OffscreenTarget::Height() const { return surface ? surface->h : 0; }

bool OffscreenTarget::Render(World& world) {
    if (!renderer) return false;
    world.platform.screenWidth = surface->w;
    world.platform.screenHeight = surface->h;
    system->Render(world, renderer, surface->w, surface->h);
    SDL_RenderFlush(renderer);
    return true;
}

bool OffscreenTarget::SavePng(const std::string& path, std::string* err) const {
    if (!surface) {
        if (err) *err = error;
        return false;
    }
    SdlContext::EnsureImage();
    std::error_code ec;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string temp = path + ".tmp";
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        if (err) *err = path + ": " + IMG_GetError();
        std::remove(temp.c_str());
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        if (err) *err = path + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool SaveScreenshot(World& world, const std::string& pngPath, int width, int height, std::string* error) {
    OffscreenTarget target(width, height);
    if (!target.IsValid()) {
        if (error) *error = target.Error();
        return false;
    }
    target.Render(world);
    return target.SavePng(pngPath, error);
}

} // namespace Tavrel::Engine
