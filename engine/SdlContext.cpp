/*
 * Starts SDL video, PNG support and fonts on first need. Success is remembered in a static flag
 * for the life of the process, while a failure is logged and tried again on the next call.
 */
#include "engine/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>

namespace Tavrel::Engine {

namespace {
// One lock for all three, so two threads cannot start parts of SDL at once; it also guards the
// flags.
std::mutex initMutex;
} // namespace

bool SdlContext::EnsureVideo() {
    std::lock_guard lock(initMutex);
    static bool ok = false;
    static bool tried = false;
    if (!tried || !ok) {
        tried = true;
        // Another part of the program may have started SDL already; SDL counts the calls.
        ok = (SDL_WasInit(SDL_INIT_VIDEO) != 0) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!ok) SDL_Log("Video could not start: %s", SDL_GetError());
    }
    return ok;
}

bool SdlContext::EnsureImage() {
    std::lock_guard lock(initMutex);
    static bool ok = false;
    if (!ok) {
        // IMG_Init returns a mask of the formats that are ready, so the PNG bit is tested rather
        // than zero for success.
        ok = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
        if (!ok) SDL_Log("PNG loading could not start: %s", IMG_GetError());
    }
    return ok;
}

bool SdlContext::EnsureTtf() {
    std::lock_guard lock(initMutex);
    static bool ok = false;
    if (!ok) {
        ok = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!ok) SDL_Log("Fonts could not start: %s", TTF_GetError());
    }
    return ok;
}

} // namespace Tavrel::Engine
