/*
 * Draws a world into a surface in memory and saves it as a PNG. The constructor builds the surface
 * and then a software renderer on it; if either fails, the renderer stays null and the error text
 * says why. Render fills the surface, SavePng encodes what it holds at that moment, and
 * SaveScreenshot runs the whole sequence for a single picture.
 */
#include "engine/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Platform.h"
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
    // The surface goes last, because the software renderer draws into its pixels.
    if (surface) SDL_FreeSurface(surface);
}

int OffscreenTarget::Width() const { return surface ? surface->w : 0; }

int OffscreenTarget::Height() const { return surface ? surface->h : 0; }

bool OffscreenTarget::Render(World& world) {
    if (!renderer) return false;
    // The world's screen size is overwritten before drawing and is not put back afterwards.
    world.platform.screenWidth = surface->w;
    world.platform.screenHeight = surface->h;
    system->Render(world, renderer, surface->w, surface->h);
    // SDL may queue draw commands; the flush makes sure the pixels are in the surface before
    // SavePng reads them directly.
    SDL_RenderFlush(renderer);
    return true;
}

namespace {

// SDL2 has no growable memory stream: this one appends what the PNG encoder writes.
std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    // The stream carries a pointer to the string in SavePng, so it must not outlive that call.
    auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
    bytes->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; a smaller number would mean failure.
    return count;
}

std::size_t NoRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
// In SDL, -1 tells the caller that the size is unknown, and from a seek that it failed.
Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
int CloseStream(SDL_RWops* stream) {
    // Frees only the stream object; the string with the picture belongs to SavePng.
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

bool OffscreenTarget::SavePng(const std::string& path, std::string* err) const {
    if (!surface) {
        // Without a surface the constructor has already stored the reason, so that text is passed
        // on.
        if (err) *err = error;
        return false;
    }
    SdlContext::EnsureImage();
    // Encoded in memory, then written in one go: the file on disk is either the whole new
    // picture or the one that was there before.
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        if (err) *err = path + ": " + SDL_GetError();
        return false;
    }
    stream->size = NoSize;
    stream->read = NoRead;
    stream->seek = NoSeek;
    stream->write = AppendToString;
    stream->close = CloseStream;
    stream->hidden.unknown.data1 = &png;
    // The final 1 lets SDL_image close the stream through CloseStream, so it must not be closed
    // again here.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0) {
        if (err) *err = path + ": " + IMG_GetError();
        return false;
    }
    return WriteFileAtomically(path, png, err);
}

bool SaveScreenshot(World& world, const std::string& pngPath, int width, int height, std::string* error) {
    OffscreenTarget target(width, height);
    if (!target.IsValid()) {
        if (error) *error = target.Error();
        return false;
    }
    // The result can be ignored: Render returns false only without a renderer, which IsValid has
    // just ruled out.
    target.Render(world);
    return target.SavePng(pngPath, error);
}

} // namespace Tavrel::Engine
