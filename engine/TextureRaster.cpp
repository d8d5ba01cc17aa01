// Pictures rasterised on a worker thread: a window opening a screen full of new art keeps
// drawing its frames while the art is made, instead of stopping for it.
#include "engine/TextureRaster.h"

#include <SDL.h>

#include <deque>
#include <thread>

#include "engine/PixelOps.h"

namespace Tavrel::Engine {

class RasterWorker {
public:
    static RasterWorker& Shared() {
        static auto* worker = new RasterWorker;  // never destroyed: see Stop
        return *worker;
    }

    void Add(const std::shared_ptr<Texture::Raster>& raster) {
        std::lock_guard lock(mutex);
        list.push_back(raster);
        if (!thread.joinable()) {
            stopping = false;
            thread = std::thread([this] { Run(); });
        }
        wake.notify_one();
    }

    // The raster being made is finished; the rest stay on their pictures, waiting to be
    // made by whoever needs them (or put on the list again).
    void Stop() {
        std::thread ending;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            for (auto& weak : list) {
                if (auto raster = weak.lock()) raster->queued = false;
            }
            list.clear();
            wake.notify_one();
            ending = std::move(thread);
        }
        if (ending.joinable()) ending.join();
    }

private:
    void Run() {
        for (;;) {
            std::shared_ptr<Texture::Raster> raster;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !list.empty(); });
                if (stopping) return;
                raster = list.front().lock();
                list.pop_front();
            }
            if (raster) {
                raster->queued = false;
                if (raster->Claim()) raster->Make();
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::weak_ptr<Texture::Raster>> list;
    std::thread thread;
    bool stopping = false;
};

Texture::Raster::~Raster() {
    if (pixels) SDL_FreeSurface(pixels);
}

void Texture::Raster::Make() {
    SDL_Surface* raster = PixelOps::IntoArgb(source(width, height));
    if (!raster && !finer) {
        // A drawing that cannot be rasterised shows as clear, said once.
        SDL_Log("Picture %s cannot be drawn: %s", name.c_str(), SDL_GetError());
        raster = PixelOps::NewSurface(width, height);
        if (raster) SDL_FillRect(raster, nullptr, 0);
    }
    const bool solid = raster && PixelOps::IsOpaque(raster);
    // Scaled drawing filters between pixels: transparent ones must not be black.
    if (raster && bleed && !solid) PixelOps::BleedEdges(raster);
    std::lock_guard lock(mutex);
    pixels = raster;
    opaque = solid;
    state = kMade;
    made.notify_all();
}

void Texture::Raster::MakeOrWait() {
    if (Claim()) {
        Make();
        return;
    }
    std::unique_lock lock(mutex);
    made.wait(lock, [this] { return state.load() == kMade; });
}

void Texture::Raster::KeepGoing() {
    if (state.load() != kWaiting || queued.exchange(true)) return;
    RasterWorker::Shared().Add(shared_from_this());
}

void Texture::StopBackgroundRasters() { RasterWorker::Shared().Stop(); }

} // namespace Tavrel::Engine
