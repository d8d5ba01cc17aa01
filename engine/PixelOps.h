#pragma once

#include <cstdint>

#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Rect;

namespace Tavrel::Engine {

// Work on pictures in memory: ARGB8888 surfaces with straight (not premultiplied) alpha,
// the format every Texture keeps. Used when pictures are made, resized or tinted ahead of
// drawing, never per frame.
namespace PixelOps {

// A new transparent ARGB8888 surface; nullptr when out of memory or the size is not positive.
SDL_Surface* NewSurface(int width, int height);
// The same pixels as ARGB8888, or the surface itself when it already is (then nothing is freed).
SDL_Surface* ToArgb(SDL_Surface* surface);
// The same, taking the surface over: a converted one is freed (SVG drawings arrive as ABGR).
SDL_Surface* IntoArgb(SDL_Surface* surface);

inline std::uint32_t Pack(Color c) {
    auto to8 = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return (to8(c.a) << 24) | (to8(c.r) << 16) | (to8(c.g) << 8) | to8(c.b);
}
inline Color Unpack(std::uint32_t p) {
    return {float((p >> 16) & 0xFF) / 255.0f, float((p >> 8) & 0xFF) / 255.0f, float(p & 0xFF) / 255.0f,
            float(p >> 24) / 255.0f};
}

// Resizes `srcRect` of `src` into `dstRect` of `dst` (both ARGB8888). Shrinking averages
// the covered area, growing interpolates; both in premultiplied alpha, so transparent
// neighbours never darken an edge.
void Resample(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect);
// Multiplies every pixel by `tint` (alpha included).
void Tint(SDL_Surface* surface, Color tint);
// Draws `src` over `dst` at (x, y), multiplied by `tint`, with proper straight-alpha
// compositing (SDL's blit darkens colours over transparent pixels).
void CompositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y, Color tint = Color::White());
// Gives fully transparent pixels the colour of their visible neighbours, so filtering
// while scaling does not pull dark fringes into the edges of a shape.
void BleedEdges(SDL_Surface* surface, int passes = 2);
bool IsOpaque(const SDL_Surface* surface);
// A small picture (at most kPlainMostPixels) whose pixels are all one colour: resized, it
// stays that colour at any size, in every pixel.
constexpr int kPlainMostPixels = 256;
bool IsPlain(const SDL_Surface* surface);
// Counts the distinct colours (ignoring alpha), stopping at `limit`.
int CountColours(const SDL_Surface* surface, int limit = 1 << 20);

} // namespace PixelOps

} // namespace Tavrel::Engine
