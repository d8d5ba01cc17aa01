#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/RenderSystem.h"

namespace Tavrel::Engine {

// Rectangles of whole pixels, shared by the frame's damage and the kept still layers.
namespace PixelRects {
using PixelRect = RenderSystem::PixelRect;
inline bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }
inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
inline bool Overlap(const PixelRect& a, const PixelRect& b) { return !Empty(Intersect(a, b)); }
inline bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
} // namespace PixelRects

// One drawing call of a frame, recorded so that frames can be compared and drawn in parts.
struct RenderSystem::Command {
    enum class Kind : std::uint8_t { Fill, Copy, Geometry };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;  // the picture's pixels
    bool hasSource = false;
    bool wholePixels = false;  // an integer copy (prepared pictures)
    bool exact = true;         // drawn under any clip, the pixels inside it come out the same
    bool clipped = false;
    int flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0.0;
    PixelRect clip;
    PixelRect bounds;  // every pixel it may touch
    int firstVertex = 0;
    int vertexCount = 0;
    const Texture* picture = nullptr;  // a copy drawn through a stretched copy of its source
    bool oneToOne = false;             // a pixel of the picture for each pixel, unturned
    int areas = 0;                     // of the frame's damage it is drawn in
};

// The pixels of a rectangle of the frame with only its lowest calls drawn: the board, its
// cells and the pieces that stay still under a piece that wiggles.
struct RenderSystem::StillLayers {
    PixelRect region;
    std::vector<Command> calls;  // the calls drawn into it, bottom first
    SDL_Texture* copy = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    int uses = 0;  // frames drawn over it
};

// Whether two recorded calls draw the same pixels (their triangles read from their frames').
bool SameCommand(const RenderSystem::Command& a, const std::vector<SDL_Vertex>& av, const RenderSystem::Command& b,
                 const std::vector<SDL_Vertex>& bv);

} // namespace Tavrel::Engine
