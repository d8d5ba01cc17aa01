#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/RenderCommand.h"
#include "engine/RenderSystem.h"

namespace Tavrel::Engine {

namespace {

using PixelRect = RenderSystem::PixelRect;
using Command = RenderSystem::Command;

// Kept while drawn over within the last few seconds of frames, up to this many bytes of
// pixels in all and a quarter of that for one region: a few pieces' worth, never a title.
constexpr std::size_t kStillLayersBytes = std::size_t(1) << 20;
constexpr std::size_t kRegionBytes = std::size_t(256) << 10;
constexpr std::uint64_t kStillLayersIdleFrames = 120;
// Fewer still calls than this under a part that moves are drawn again as they are.
constexpr std::size_t kFewestStillCalls = 3;
// A region is kept a little larger than the area first drawn, so that a part moving about
// a spot (a wiggle, a float) stays inside it.
constexpr int kRegionMargin = 12;
// Frames in which nothing is kept after layers were kept in vain.
constexpr std::uint64_t kPauseFrames = 60;

using namespace PixelRects;

// The parts of `outer` outside `inner` (which it contains): at most four bands.
std::vector<PixelRect> Around(const PixelRect& outer, const PixelRect& inner) {
    std::vector<PixelRect> bands{{outer.x, outer.y, outer.w, inner.y - outer.y},
                                 {outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - inner.y - inner.h},
                                 {outer.x, inner.y, inner.x - outer.x, inner.h},
                                 {inner.x + inner.w, inner.y, outer.x + outer.w - inner.x - inner.w, inner.h}};
    std::erase_if(bands, [](const PixelRect& r) { return Empty(r); });
    return bands;
}

} // namespace

void RenderSystem::SeenBound(SDL_Texture* copy, const PixelRect& region) {
    if (software) return;
    // An accelerated renderer skips binding a picture it believes bound; one bound behind its
    // back is drawn once, with no alpha and blending on (so nothing changes), to set it right.
    SDL_SetTextureAlphaMod(copy, 0);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    const SDL_Rect one{region.x, region.y, 1, 1};
    SDL_RenderSetClipRect(target, &one);
    const SDL_Rect from{0, 0, 1, 1};
    SDL_RenderCopy(target, copy, &from, &one);
    SDL_RenderFlush(target);
    SDL_SetTextureAlphaMod(copy, 255);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
}

bool RenderSystem::DrawOverStillLayers(const PixelRect& area) {
    const std::size_t n = commands.size();
    if (unchanged.size() != n) return false;
    const std::vector<SDL_Vertex> none;
    // Kept layers serve while the calls over their region still begin with the ones drawn
    // into them: the calls after those are drawn over the copy.
    for (StillLayers& kept : stillLayers) {
        if (!Contains(kept.region, area)) continue;
        std::size_t k = 0, next = 0;
        for (; next < n && k < kept.calls.size(); ++next) {
            if (!Overlap(commands[next].bounds, kept.region)) continue;
            if (!SameCommand(commands[next], none, kept.calls[k], none)) break;
            ++k;
        }
        if (k < kept.calls.size()) continue;
        const SDL_Rect from{area.x - kept.region.x, area.y - kept.region.y, area.w, area.h};
        const SDL_Rect to{area.x, area.y, area.w, area.h};
        SDL_RenderSetClipRect(target, &to);
        SDL_RenderCopy(target, kept.copy, &from, &to);
        kept.lastFrame = frame;
        ++kept.uses;
        Execute(area, next, n);
        ++stats.stillLayersCopied;
        return true;
    }
    if (frame < keepingPausedUntil) return false;

    // The calls over the area that are as they were, from the bottom up to the first that
    // moved: only these may be kept. Triangles are drawn as they are.
    std::size_t still = 0, last = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Command& c = commands[i];
        if (!Overlap(c.bounds, area)) continue;
        if (!unchanged[i] || c.kind == Command::Kind::Geometry || !c.exact) break;
        ++still;
        last = i;
    }
    if (still < kFewestStillCalls) return false;

    // Kept afresh, a little larger, taking in what was kept around here before.
    const PixelRect screenRect{0, 0, int(screen.x), int(screen.y)};
    PixelRect region = Intersect({area.x - kRegionMargin, area.y - kRegionMargin, area.w + 2 * kRegionMargin,
                                  area.h + 2 * kRegionMargin},
                                 screenRect);
    for (const StillLayers& kept : stillLayers) {
        if (Overlap(kept.region, area)) region = Union(region, kept.region);
    }
    const std::size_t bytes = std::size_t(region.w) * std::size_t(region.h) * 4;
    if (bytes > kRegionBytes) return false;
    // The region is drawn in parts (the still layers, then the rest of it again around the
    // area): every call over it must come out the same when cut, and those kept must not
    // be moving elsewhere in it.
    for (std::size_t i = 0; i < n; ++i) {
        const Command& c = commands[i];
        if (!Overlap(c.bounds, region)) continue;
        if (c.kind == Command::Kind::Geometry || !c.exact || (i <= last && !unchanged[i])) return false;
    }
    // Calls drawn before and not sent yet go first: making and filling a picture binds it
    // at once, under SDL's record of what is bound.
    SDL_RenderFlush(target);
    SDL_Texture* copy = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, region.w, region.h);
    if (!copy) return false;
    // Copied back as they are: blending off, a pixel for a pixel.
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    SeenBound(copy, region);
    std::vector<std::uint32_t> pixels(std::size_t(region.w) * std::size_t(region.h));
    Execute(region, 0, last + 1);
    const SDL_Rect read{region.x, region.y, region.w, region.h};
    SDL_RenderSetClipRect(target, nullptr);
    if (SDL_RenderReadPixels(target, &read, SDL_PIXELFORMAT_ARGB8888, pixels.data(), region.w * 4) != 0 ||
        SDL_UpdateTexture(copy, nullptr, pixels.data(), region.w * 4) != 0) {
        SDL_DestroyTexture(copy);
        // What was drawn of the region is put right.
        SDL_RenderFlush(target);
        Execute(region, 0, n);
        return true;
    }
    SeenBound(copy, region);
    Execute(area, last + 1, n);
    for (const PixelRect& band : Around(region, area)) Execute(band, 0, n);

    std::erase_if(stillLayers, [&](StillLayers& kept) {
        if (!Overlap(kept.region, area)) return false;
        // Layers kept and never drawn over: what moves here keeps changing what lies under
        // it, and keeping costs more than it saves for a while.
        if (kept.uses == 0) keepingPausedUntil = frame + kPauseFrames;
        stillLayersBytes -= kept.bytes;
        SDL_DestroyTexture(kept.copy);
        return true;
    });
    StillLayers kept;
    kept.region = region;
    for (std::size_t i = 0; i <= last; ++i) {
        if (Overlap(commands[i].bounds, region)) kept.calls.push_back(commands[i]);
    }
    kept.copy = copy;
    kept.bytes = bytes;
    kept.lastFrame = frame;
    stillLayersBytes += bytes;
    stillLayers.push_back(std::move(kept));
    ++stats.stillLayersKept;
    DropStillLayers(false);
    return true;
}

void RenderSystem::DropStillLayers(bool all) {
    // The oldest go first once over the budget.
    std::sort(stillLayers.begin(), stillLayers.end(),
              [](const StillLayers& a, const StillLayers& b) { return a.lastFrame > b.lastFrame; });
    std::size_t total = 0;
    std::erase_if(stillLayers, [&](StillLayers& kept) {
        total += kept.bytes;
        const bool drop = all || kept.lastFrame + kStillLayersIdleFrames < frame || total > kStillLayersBytes;
        if (!drop) return false;
        stillLayersBytes -= kept.bytes;
        SDL_DestroyTexture(kept.copy);
        return true;
    });
}

} // namespace Tavrel::Engine
