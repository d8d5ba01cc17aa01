/*
 * In the late-loading build, defines the image, font and mixer functions under their usual names,
 * each passing its call to the real function found with dlopen and dlsym. LoadSoon opens the
 * libraries on a background thread. A forwarder called sooner opens its library itself or waits
 * for the opening under way, as both go through the same once flag. A library or function that
 * cannot be found ends the process with status 127. In the other build only an empty LoadSoon is
 * left.
 */
#include "engine/MediaLibraries.h"

#if M3_LATE_MEDIA_LIBRARIES

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace Tavrel::Engine::MediaLibraries {
namespace {

// One library, opened at most once by whichever thread asks first. It is not closed again, because
// the forwarders keep function pointers into it.
struct Library {
    const char* file;
    std::once_flag once;
    void* handle = nullptr;

    void* Handle() {
        // Other callers block here until the first has finished, so `handle` is set by the time it
        // is returned.
        std::call_once(once, [this] {
            // RTLD_LAZY puts off binding functions until they are called, which shortens the load;
            // RTLD_LOCAL keeps the names out of the lookup for libraries loaded later.
            handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
            if (!handle) {
                // The game cannot go on without its pictures, fonts or sounds' library, as it
                // could not start without them when they were linked in.
                std::fprintf(stderr, "match3: cannot load %s: %s\n", file, dlerror());
                // _Exit skips static destructors and exit handlers. This may run on the loading
                // thread while the game's other threads are still using what those would tear
                // down.
                std::_Exit(127);
            }
        });
        return handle;
    }
};

Library image{M3_SDL_IMAGE_LIBRARY, {}, nullptr};
Library ttf{M3_SDL_TTF_LIBRARY, {}, nullptr};
Library mixer{M3_SDL_MIXER_LIBRARY, {}, nullptr};

// Opens the library if nobody has yet. Searching by its handle finds the library's own function
// rather than the forwarder of the same name in this program.
void* Symbol(Library& library, const char* name) {
    void* symbol = dlsym(library.Handle(), name);
    if (!symbol) {
        std::fprintf(stderr, "match3: %s has no %s\n", library.file, name);
        std::_Exit(127);
    }
    return symbol;
}

} // namespace

void LoadSoon() {
    static std::once_flag started;
    std::call_once(started, [] {
        // SDL's dummy audio driver means no sound is wanted: the device is never opened, and
        // the mixer with its codecs and synthesizers (a few megabytes once mapped) is loaded
        // only if a sound is ever played all the same.
        const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        // No hint counts as sound wanted, and case is ignored, so "Dummy" also holds the mixer
        // back.
        const bool sound = !driver || SDL_strcasecmp(driver, "dummy") != 0;
        // Nothing waits for this thread, so `sound` is captured by value: LoadSoon may have
        // returned before it is read. Each library has its own once flag, so text needed while the
        // image library is still opening can load the font library at once.
        std::thread([sound] {
            image.Handle();
            ttf.Handle();
            if (sound) mixer.Handle();
        }).detach();
    });
}

} // namespace Tavrel::Engine::MediaLibraries

// Each forwarder looks its function up once, on its first call. The declarations come from
// the libraries' own headers, so a forwarder whose types differ does not compile.
#define M3_FORWARD(library, result, name, parameters, arguments)                                              \
    extern "C" result SDLCALL name parameters {                                                               \
        using Function = result(SDLCALL*) parameters;                                                         \
        static const auto function =                                                                          \
            reinterpret_cast<Function>(Tavrel::Engine::MediaLibraries::Symbol(Tavrel::Engine::MediaLibraries::library, #name)); \
        return function arguments;                                                                            \
    }

// Here `image` picks the library, the name becomes the string "IMG_Init" for the lookup, and the
// last list passes the parameters on. The pointer sits in a function-local static, so threads
// racing on the first call look it up once. A function the library lacks therefore stops the game
// at its first call, not at startup.
M3_FORWARD(image, int, IMG_Init, (int flags), (flags))
M3_FORWARD(image, SDL_Surface*, IMG_Load, (const char* file), (file))
M3_FORWARD(image, SDL_Surface*, IMG_LoadSVG_RW, (SDL_RWops * src), (src))
M3_FORWARD(image, SDL_Surface*, IMG_LoadSizedSVG_RW, (SDL_RWops * src, int width, int height), (src, width, height))
M3_FORWARD(image, int, IMG_SavePNG, (SDL_Surface * surface, const char* file), (surface, file))
M3_FORWARD(image, int, IMG_SavePNG_RW, (SDL_Surface * surface, SDL_RWops* dst, int freedst), (surface, dst, freedst))

M3_FORWARD(ttf, int, TTF_Init, (void), ())
M3_FORWARD(ttf, int, TTF_WasInit, (void), ())
M3_FORWARD(ttf, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize))
M3_FORWARD(ttf, void, TTF_CloseFont, (TTF_Font * font), (font))
M3_FORWARD(ttf, void, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting))
M3_FORWARD(ttf, int, TTF_SetFontSize, (TTF_Font * font, int ptsize), (font, ptsize))
M3_FORWARD(ttf, void, TTF_SetFontOutline, (TTF_Font * font, int outline), (font, outline))
M3_FORWARD(ttf, int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h))
M3_FORWARD(ttf, int, TTF_MeasureUTF8, (TTF_Font * font, const char* text, int measure_width, int* extent, int* count),
           (font, text, measure_width, extent, count))
M3_FORWARD(ttf, int, TTF_FontHeight, (const TTF_Font* font), (font))
M3_FORWARD(ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
M3_FORWARD(ttf, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg))

M3_FORWARD(mixer, int, Mix_Init, (int flags), (flags))
M3_FORWARD(mixer, void, Mix_Quit, (void), ())
M3_FORWARD(mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
           (frequency, format, channels, chunksize))
M3_FORWARD(mixer, void, Mix_CloseAudio, (void), ())
M3_FORWARD(mixer, int, Mix_AllocateChannels, (int numchans), (numchans))
M3_FORWARD(mixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * src, int freesrc), (src, freesrc))
M3_FORWARD(mixer, Mix_Music*, Mix_LoadMUS, (const char* file), (file))
M3_FORWARD(mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
M3_FORWARD(mixer, void, Mix_FreeMusic, (Mix_Music * music), (music))
M3_FORWARD(mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))
M3_FORWARD(mixer, int, Mix_PlayChannelTimed, (int channel, Mix_Chunk* chunk, int loops, int ticks),
           (channel, chunk, loops, ticks))
M3_FORWARD(mixer, int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops))
M3_FORWARD(mixer, int, Mix_HaltChannel, (int channel), (channel))
M3_FORWARD(mixer, int, Mix_HaltMusic, (void), ())
M3_FORWARD(mixer, int, Mix_Playing, (int channel), (channel))
M3_FORWARD(mixer, int, Mix_PlayingMusic, (void), ())
M3_FORWARD(mixer, int, Mix_Volume, (int channel, int volume), (channel, volume))
M3_FORWARD(mixer, int, Mix_VolumeMusic, (int volume), (volume))

#else

namespace Tavrel::Engine::MediaLibraries {
// Linked in: nothing to load.
void LoadSoon() {}
} // namespace Tavrel::Engine::MediaLibraries

#endif
