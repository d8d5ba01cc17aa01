// Prepared copies of pictures for the software renderer: a sprite drawn at the same size
// and tint frame after frame is resized and tinted once, then blitted 1:1.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_set>

#include "engine/PixelOps.h"
#include "engine/Texture.h"
#include "engine/TextureRaster.h"

namespace Tavrel::Engine {

namespace {
// A draw must repeat this many frames in a row before a copy is made for it.
constexpr int kStableFrames = 3;
constexpr std::size_t kMaxVariantsPerRenderer = 6;
constexpr int kMaxVariantSide = 2048;
// Copies are made within a pixel budget per frame, so many pictures settling at once
// spread their cost over a few frames instead of stalling one.
constexpr long long kBuildBudgetPixels = 1'500'000;

// ... and, in a window, within a time a frame (after the first copy), so that copies made on
// the frame a screen opens never hold that frame up.
std::atomic<double> buildBudgetSeconds{0.0};

std::uint64_t budgetFrame = 0;
const SDL_Renderer* budgetRenderer = nullptr;
long long budgetUsed = 0;
Uint64 budgetStart = 0;

Color TintOf(std::uint32_t rgba) {
    return {float(rgba >> 24) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f, float((rgba >> 8) & 0xFF) / 255.0f,
            float(rgba & 0xFF) / 255.0f};
}
} // namespace

std::atomic<bool> backgroundWork{false};

void Texture::SetVariantTimeBudget(double seconds) { buildBudgetSeconds = seconds; }
void Texture::SetBackgroundWork(bool on) { backgroundWork = on; }
bool Texture::BackgroundWork() { return backgroundWork.load(); }
double Texture::VariantTimeBudget() { return buildBudgetSeconds.load(); }

namespace {

// A copy of `from` for one way of drawing it; `sx`, `sy` its pixels per logical pixel.
SDL_Surface* BuildVariantOf(const SDL_Surface* from, const Texture::VariantKey& key, SliceBorder border, float sx,
                            float sy) {
    SDL_Surface* out = PixelOps::NewSurface(key.width, key.height);
    if (!out) return nullptr;
    const SDL_Rect whole{0, 0, from->w, from->h};
    if (key.slices.IsZero() || border.IsZero()) {
        PixelOps::Resample(from, whole, out, {0, 0, key.width, key.height});
    } else {
        // Nine patches: corners keep their size, edges stretch along, the middle both ways.
        const int srcX[4] = {0, int(std::lround(float(border.left) * sx)),
                             from->w - int(std::lround(float(border.right) * sx)), from->w};
        const int srcY[4] = {0, int(std::lround(float(border.top) * sy)),
                             from->h - int(std::lround(float(border.bottom) * sy)), from->h};
        const int dstX[4] = {0, key.slices.left, key.width - key.slices.right, key.width};
        const int dstY[4] = {0, key.slices.top, key.height - key.slices.bottom, key.height};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect s{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
                const SDL_Rect d{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
                if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) PixelOps::Resample(from, s, out, d);
            }
        }
    }
    PixelOps::Tint(out, TintOf(key.tint));
    return out;
}

} // namespace

SDL_Surface* Texture::BuildVariant(const VariantKey& key) const {
    return BuildVariantOf(surface, key, border, float(pixelWidth) / float(std::max(1, logicalWidth)),
                          float(pixelHeight) / float(std::max(1, logicalHeight)));
}

std::shared_ptr<Texture::Raster> Texture::BuildVariantInBackground(const VariantKey& key) const {
    // The worker reads a copy: the picture's own pixels may be replaced meanwhile. Copies
    // being made at once (a title breathing through its sizes) share one, which goes with
    // the last of them.
    std::shared_ptr<SDL_Surface> from = variantSource.lock();
    if (!from || variantSourceSerial != serial) {
        from.reset(SDL_DuplicateSurface(surface), SDL_FreeSurface);
        if (!from) return nullptr;
        variantSource = from;
        variantSourceSerial = serial;
    }
    const SliceBorder b = border;
    const float sx = float(pixelWidth) / float(std::max(1, logicalWidth));
    const float sy = float(pixelHeight) / float(std::max(1, logicalHeight));
    auto job = std::make_shared<Raster>(
        [from, key, b, sx, sy](int, int) { return BuildVariantOf(from.get(), key, b, sx, sy); }, name, key.width,
        key.height, false, true);
    job->KeepGoing();
    return job;
}

SDL_Texture* Texture::AcquireVariant(SDL_Renderer* renderer, const VariantKey& key, std::uint64_t frame) const {
    Realize();
    RestorePixels();
    if (!renderer || !surface || key.width <= 0 || key.height <= 0) return nullptr;
    if (key.width > kMaxVariantSide || key.height > kMaxVariantSide) return nullptr;
    Upload* upload = FindUpload(renderer);
    if (!upload) {
        if (!Acquire(renderer)) return nullptr;
        upload = FindUpload(renderer);
    }
    auto& list = upload->variants;
    auto it = std::find_if(list.begin(), list.end(), [&](const Variant& v) { return v.key == key; });
    if (upload->countedFrame != frame) {
        upload->waysLastFrame = upload->countedFrame + 1 == frame ? upload->waysThisFrame : 0;
        upload->countedFrame = frame;
        upload->waysThisFrame = 0;
    }
    if (it == list.end() || it->lastFrame != frame) ++upload->waysThisFrame;
    // A picture drawn many ways at once (particles of every size) is drawn directly:
    // preparing copies for it would only churn.
    if (std::max(upload->waysThisFrame, upload->waysLastFrame) > int(kMaxVariantsPerRenderer))
        return it != list.end() ? it->texture : nullptr;
    if (it == list.end()) {
        if (list.size() >= kMaxVariantsPerRenderer) {
            // A way tried once goes before a copy that was made: a picture whose size keeps
            // changing (a breathing title) would otherwise push out the copies for the sizes
            // it keeps coming back to, and make them again every time.
            auto oldest = std::min_element(list.begin(), list.end(), [](const Variant& a, const Variant& b) {
                const bool aMade = a.texture || a.job, bMade = b.texture || b.job;
                return aMade != bMade ? !aMade : a.lastFrame < b.lastFrame;
            });
            DestroyLater(oldest->texture);
            list.erase(oldest);
        }
        list.push_back({key, frame, frame, 1, nullptr});
        return nullptr;
    }
    Variant& v = *it;
    if (v.lastFrame != frame) {
        v.streak = (v.lastFrame + 1 == frame) ? v.streak + 1 : 1;
        v.lastFrame = frame;
    }
    if (v.texture || v.streak < kStableFrames) return v.texture;
    VariantKey made = key;
    if ((key.slices.IsZero() || border.IsZero()) && PixelOps::IsPlain(surface))
        made.height = std::min(key.height, kPlainStripRows);

    if (backgroundWork.load()) {
        // Made on the worker thread; drawn directly until it is in.
        if (!v.job) {
            v.job = BuildVariantInBackground(made);
            return nullptr;
        }
        if (!v.job->IsMade()) {
            v.job->KeepGoing();
            return nullptr;
        }
        SDL_Surface* pixels = v.job->pixels;
        const bool variantOpaque = v.job->opaque;
        if (!pixels) return nullptr;  // kept: drawn directly from now on
        v.texture = SDL_CreateTextureFromSurface(renderer, pixels);
        v.job.reset();
        if (v.texture) {
            SDL_SetTextureBlendMode(v.texture, variantOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(v.texture, SDL_ScaleModeLinear);
        }
        return v.texture;
    }

    if (budgetFrame != frame || budgetRenderer != renderer) {
        budgetFrame = frame;
        budgetRenderer = renderer;
        budgetUsed = 0;
        budgetStart = SDL_GetPerformanceCounter();
    }
    const long long cost = (long long)made.width * made.height;
    if (budgetUsed > 0 && budgetUsed + cost > kBuildBudgetPixels) return nullptr;
    const double seconds = buildBudgetSeconds.load();
    if (budgetUsed > 0 && seconds > 0.0 &&
        double(SDL_GetPerformanceCounter() - budgetStart) > seconds * double(SDL_GetPerformanceFrequency()))
        return nullptr;
    budgetUsed += cost;

    SDL_Surface* pixels = BuildVariant(made);
    if (!pixels) return nullptr;
    v.texture = SDL_CreateTextureFromSurface(renderer, pixels);
    const bool variantOpaque = PixelOps::IsOpaque(pixels);
    SDL_FreeSurface(pixels);
    if (v.texture) {
        SDL_SetTextureBlendMode(v.texture, variantOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(v.texture, SDL_ScaleModeLinear);
    }
    return v.texture;
}

} // namespace Tavrel::Engine
