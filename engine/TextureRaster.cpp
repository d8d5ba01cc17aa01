// Pictures rasterised on a worker thread: a window opening a screen full of new art keeps
// drawing its frames while the art is made, instead of stopping for it.
#include "engine/TextureRaster.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

#include "engine/PixelOps.h"

namespace Tavrel::Engine {

namespace {
std::atomic<void (*)()> rasterNotice{nullptr};
} // namespace

// A few threads, so that one large drawing (a screen's backdrop) does not hold up the small
// ones of the same frame. Text pictures take the fonts' lock while they draw (the font
// library keeps state in each face), so they go one at a time whichever thread makes them.
class RasterWorker {
public:
    static RasterWorker& Shared() {
        static auto* worker = new RasterWorker;  // never destroyed: see Stop
        return *worker;
    }

    void Add(const std::shared_ptr<Texture::Raster>& raster) {
        std::lock_guard lock(mutex);
        if (threads.empty()) stopping = false;
        list.push_back(raster);
        // Another thread only while there is more waiting than threads free to take it.
        if (list.size() > idle && threads.size() < capacity) threads.emplace_back([this] { Run(); });
        wake.notify_one();
    }

    // The rasters being made are finished; the rest stay on their pictures, waiting to be
    // made by whoever needs them (or put on the list again).
    void Stop() {
        std::vector<std::thread> ending;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            for (auto& weak : list) {
                if (auto raster = weak.lock()) raster->queued = false;
            }
            list.clear();
            wake.notify_all();
            ending.swap(threads);
        }
        for (auto& thread : ending) thread.join();
    }

private:
    // One thread for the game's own, at most three: more would only take the processor from
    // the frames they are made for.
    static std::size_t Capacity() {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 3);
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            wake.wait(lock, [this] { return stopping || !list.empty(); });
            --idle;
            if (stopping) return;
            std::shared_ptr<Texture::Raster> raster = list.front().lock();
            list.pop_front();
            lock.unlock();
            if (raster) {
                raster->queued = false;
                if (raster->Claim()) {
                    raster->Make();
                    if (auto notice = rasterNotice.load()) notice();
                }
                raster.reset();  // a picture dropped meanwhile goes here, not under the lock
            }
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::weak_ptr<Texture::Raster>> list;
    std::vector<std::thread> threads;
    const std::size_t capacity = Capacity();
    std::size_t idle = 0;
    bool stopping = false;
};

Texture::Raster::~Raster() {
    if (pixels) SDL_FreeSurface(pixels);
}

void Texture::Raster::Make() {
    SDL_Surface* raster = PixelOps::IntoArgb(source(width, height));
    source = nullptr;  // what it was drawn from (a copy of a picture, a drawing) is not needed again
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

void Texture::SetBackgroundRasterNotice(void (*notice)()) { rasterNotice = notice; }

} // namespace Tavrel::Engine
