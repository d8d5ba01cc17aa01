#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Texture.h"

namespace Tavrel::Engine {

// One picture's pixels being made away from the thread that draws: by the background
// worker, or by whoever needs them first. Holds a copy of the picture's source, so a picture
// dropped meanwhile is simply not made.
struct Texture::Raster : std::enable_shared_from_this<Texture::Raster> {
    // `finer`: a picture that has pixels already wants more; if they cannot be made, it
    // keeps its own.
    Raster(RasterSource source, std::string name, int width, int height, bool bleed, bool finer)
        : source(std::move(source)), name(std::move(name)), width(width), height(height), bleed(bleed),
          finer(finer) {}
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    bool IsMade() const { return state.load() == kMade; }
    // Makes the pixels here unless someone else has started; then waits for them.
    void MakeOrWait();
    // Puts it on the worker's list, if not already (the worker starts when needed).
    void KeepGoing();

    RasterSource source;
    std::string name;
    int width;
    int height;
    bool bleed;
    bool finer;
    SDL_Surface* pixels = nullptr;
    bool opaque = false;

private:
    friend class RasterWorker;
    static constexpr int kWaiting = 0, kMaking = 1, kMade = 2;
    bool Claim() {
        int expected = kWaiting;
        return state.compare_exchange_strong(expected, kMaking);
    }
    void Make();

    std::atomic<int> state{kWaiting};
    std::atomic<bool> queued{false};
    std::mutex mutex;
    std::condition_variable made;
};

} // namespace Tavrel::Engine
