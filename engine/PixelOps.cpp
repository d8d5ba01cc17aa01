/*
 * Creates, converts, resizes, tints and inspects pictures directly in memory, reading each pixel
 * as one 32-bit word with alpha in the top byte. A picture in another format has to be converted
 * first, since the pixel routines take that layout for granted. Colour is stored unmultiplied, so
 * resizing and compositing weight it by alpha while summing and divide the alpha out again at the
 * end. Resizing works one axis at a time from precomputed weights, with shortcuts for plain areas
 * and unchanged sizes.
 */
#include "engine/PixelOps.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace Tavrel::Engine::PixelOps {

namespace {

// The pitch is in bytes and may include padding after the pixels, so the step to a row is made on
// a byte pointer before the cast.
std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
}
const std::uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  std::ptrdiff_t(y) * s->pitch);
}

// Weights of source pixels for each destination pixel along one axis.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// Each destination pixel gets a run of consecutive source pixels starting at `first`, with weights
// that add up to 1 apart from rounding.
std::vector<Tap> Taps(int srcLen, int dstLen) {
    std::vector<Tap> taps(static_cast<std::size_t>(dstLen));
    const double scale = double(dstLen) / double(srcLen);
    for (int i = 0; i < dstLen; ++i) {
        Tap& tap = taps[static_cast<std::size_t>(i)];
        if (scale < 1.0) {
            // Shrinking: each destination pixel averages the source span it covers.
            const double a = i / scale, b = (i + 1) / scale;
            const int first = int(std::floor(a)), last = std::min(srcLen - 1, int(std::ceil(b)) - 1);
            tap.first = first;
            for (int s = first; s <= last; ++s) {
                const double w = std::min(b, double(s + 1)) - std::max(a, double(s));
                tap.weights.push_back(float(w * scale));
            }
        } else {
            // Growing: linear interpolation between the two nearest source pixels.
            const double c = (i + 0.5) / scale - 0.5;
            int s0 = int(std::floor(c));
            double f = c - s0;
            if (s0 < 0) {
                s0 = 0;
                f = 0.0;
            }
            if (s0 >= srcLen - 1) {
                s0 = srcLen - 1;
                f = 0.0;
            }
            tap.first = s0;
            tap.weights.push_back(float(1.0 - f));
            // The second weight exists only when there is a next source pixel, so the passes do
            // not read past the rectangle's edge.
            if (f > 0.0) tap.weights.push_back(float(f));
        }
    }
    return taps;
}

} // namespace

SDL_Surface* NewSurface(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// Compare the result with the argument before freeing either, as both may be the same surface. A
// null argument comes back as null, and a failed conversion gives null too.
SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
}

// The argument is used up even when the conversion fails: it is freed and nullptr returned.
SDL_Surface* IntoArgb(SDL_Surface* surface) {
    SDL_Surface* argb = ToArgb(surface);
    if (argb != surface) SDL_FreeSurface(surface);
    return argb;
}

namespace {
// Needs an area of at least one pixel inside the surface, since the first is read before the
// loops. All 32 bits must match, so clear pixels with different hidden colours are not plain.
bool PlainArea(const SDL_Surface* src, const SDL_Rect& area) {
    const std::uint32_t first = Row(src, area.y)[area.x];
    for (int y = 0; y < area.h; ++y) {
        const std::uint32_t* row = Row(src, area.y + y) + area.x;
        for (int x = 0; x < area.w; ++x) {
            if (row[x] != first) return false;
        }
    }
    return true;
}
} // namespace

bool IsPlain(const SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w * surface->h > kPlainMostPixels) return false;
    return PlainArea(surface, {0, 0, surface->w, surface->h});
}

// Overwrites the destination rather than blending. Neither rectangle is clipped, so both must lie
// inside their surfaces.
void Resample(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect) {
    if (srcRect.w <= 0 || srcRect.h <= 0 || dstRect.w <= 0 || dstRect.h <= 0) return;
    // A plain colour (the pixel behind a flat panel) stays that colour at any size.
    if (srcRect.w * srcRect.h <= kPlainMostPixels) {
        const std::uint32_t first = Row(src, srcRect.y)[srcRect.x];
        if (PlainArea(src, srcRect)) {
            const std::uint32_t fill = (first >> 24) == 0 ? 0u : first;
            for (int y = 0; y < dstRect.h; ++y) std::fill_n(Row(dst, dstRect.y + y) + dstRect.x, dstRect.w, fill);
            return;
        }
    }
    if (srcRect.w == dstRect.w && srcRect.h == dstRect.h) {
        // One pixel for one: the same pixels, clear ones all zero.
        for (int y = 0; y < dstRect.h; ++y) {
            const std::uint32_t* in = Row(src, srcRect.y + y) + srcRect.x;
            std::uint32_t* out = Row(dst, dstRect.y + y) + dstRect.x;
            for (int x = 0; x < dstRect.w; ++x) out[x] = (in[x] >> 24) == 0 ? 0u : in[x];
        }
        return;
    }
    const auto xTaps = Taps(srcRect.w, dstRect.w);
    const auto yTaps = Taps(srcRect.h, dstRect.h);
    // Horizontal pass into premultiplied floats, then vertical pass into the destination.
    const std::size_t stride = std::size_t(dstRect.w) * 4;
    // One row per source row, four floats a pixel: alpha, then red, green and blue each multiplied
    // by alpha.
    std::vector<float> mid(stride * std::size_t(srcRect.h));
    for (int y = 0; y < srcRect.h; ++y) {
        const std::uint32_t* row = Row(src, srcRect.y + y) + srcRect.x;
        float* out = &mid[std::size_t(y) * stride];
        for (int x = 0; x < dstRect.w; ++x) {
            const Tap& tap = xTaps[std::size_t(x)];
            const std::uint32_t* in = row + tap.first;
            const float* weight = tap.weights.data();
            const std::size_t n = tap.weights.size();
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t p = in[k];
                // Colour counts by its alpha. An opaque red and a clear pixel at half weight each
                // sum to alpha 127.5 and red 127.5 * 255; dividing later gives back red 255 at
                // alpha 128, not a darkened red.
                const float pa = float(p >> 24) * weight[k];
                a += pa;
                r += pa * float((p >> 16) & 0xFF);
                g += pa * float((p >> 8) & 0xFF);
                b += pa * float(p & 0xFF);
            }
            out[x * 4 + 0] = a;
            out[x * 4 + 1] = r;
            out[x * 4 + 2] = g;
            out[x * 4 + 3] = b;
        }
    }
    std::vector<float> sum(stride);
    for (int y = 0; y < dstRect.h; ++y) {
        const Tap& tap = yTaps[std::size_t(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t k = 0; k < tap.weights.size(); ++k) {
            const float* m = &mid[(std::size_t(tap.first) + k) * stride];
            const float w = tap.weights[k];
            for (std::size_t i = 0; i < stride; ++i) sum[i] += m[i] * w;
        }
        std::uint32_t* row = Row(dst, dstRect.y + y) + dstRect.x;
        for (int x = 0; x < dstRect.w; ++x) {
            const float* v = &sum[std::size_t(x) * 4];
            const float a = v[0];
            // Nothing visible contributed, and the division below would be by zero.
            if (a <= 0.0f) {
                row[x] = 0;
                continue;
            }
            auto ch = [a](float c) { return std::uint32_t(std::clamp(std::lround(c / a), 0L, 255L)); };
            const auto alpha = std::uint32_t(std::clamp(std::lround(a), 0L, 255L));
            row[x] = (alpha << 24) | (ch(v[1]) << 16) | (ch(v[2]) << 8) | ch(v[3]);
        }
    }
}

void Tint(SDL_Surface* surface, Color tint) {
    if (!surface || tint == Color::White()) return;
    // One table a channel: each of the 256 values times its factor, rounded as lround does.
    const float m[4] = {Clamp01(tint.a), Clamp01(tint.r), Clamp01(tint.g), Clamp01(tint.b)};
    std::uint32_t lut[4][256];
    for (int c = 0; c < 4; ++c) {
        const int shift = 24 - 8 * c;
        // Entries are stored already shifted into place, so a pixel is four lookups joined with
        // OR. With a red factor of 0.5, value 200 is kept as 100 << 16.
        for (int v = 0; v < 256; ++v) lut[c][v] = std::uint32_t(std::lround(float(v) * m[c])) << shift;
    }
    for (int y = 0; y < surface->h; ++y) {
        std::uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t p = row[x];
            row[x] = lut[0][p >> 24] | lut[1][(p >> 16) & 0xFF] | lut[2][(p >> 8) & 0xFF] | lut[3][p & 0xFF];
        }
    }
}

// Offsets may be negative: rows and columns falling outside `dst` are skipped. Where the tinted
// source alpha is zero, `dst` keeps its pixel.
void CompositeOver(SDL_Surface* dst, const SDL_Surface* src, int ox, int oy, Color tint) {
    if (!dst || !src) return;
    const float tr = Clamp01(tint.r), tg = Clamp01(tint.g), tb = Clamp01(tint.b), ta = Clamp01(tint.a);
    for (int y = 0; y < src->h; ++y) {
        const int dy = y + oy;
        if (dy < 0 || dy >= dst->h) continue;
        const std::uint32_t* in = Row(src, y);
        std::uint32_t* out = Row(dst, dy);
        for (int x = 0; x < src->w; ++x) {
            const int dx = x + ox;
            if (dx < 0 || dx >= dst->w) continue;
            const std::uint32_t s = in[x];
            const float sa = float(s >> 24) / 255.0f * ta;
            if (sa <= 0.0f) continue;
            const std::uint32_t d = out[dx];
            const float da = float(d >> 24) / 255.0f;
            // Coverage of both layers together, above zero because `sa` is, which `mix` needs for
            // its division. A half-covered source over a clear pixel gives 0.5, and a channel of
            // 255 comes out as 255 * 0.5 / 0.5, unchanged.
            const float oa = sa + da * (1.0f - sa);
            auto mix = [&](int shift, float tintChannel) {
                const float sc = float((s >> shift) & 0xFF) * tintChannel;
                const float dc = float((d >> shift) & 0xFF);
                return std::uint32_t(std::clamp(std::lround((sc * sa + dc * da * (1.0f - sa)) / oa), 0L, 255L)) << shift;
            };
            out[dx] = (std::uint32_t(std::lround(oa * 255.0f)) << 24) | mix(16, tr) | mix(8, tg) | mix(0, tb);
        }
    }
}

void BleedEdges(SDL_Surface* surface, int passes) {
    if (!surface) return;
    const int w = surface->w, h = surface->h;
    std::vector<std::uint32_t> copy(std::size_t(w) * std::size_t(h));
    for (int pass = 0; pass < passes; ++pass) {
        // Neighbours are read from a copy taken at the start of the pass; read in place, a colour
        // would run on along the scan in one pass instead of spreading by one pixel.
        for (int y = 0; y < h; ++y) std::copy_n(Row(surface, y), w, &copy[std::size_t(y) * std::size_t(w)]);
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            std::uint32_t* row = Row(surface, y);
            for (int x = 0; x < w; ++x) {
                if ((row[x] >> 24) != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                        const std::uint32_t p = copy[std::size_t(ny) * std::size_t(w) + std::size_t(nx)];
                        // Neighbours bled in an earlier pass count too: their colour is set.
                        if ((p >> 24) == 0 && (p & 0xFFFFFF) == 0) continue;
                        r += int((p >> 16) & 0xFF);
                        g += int((p >> 8) & 0xFF);
                        b += int(p & 0xFF);
                        ++n;
                    }
                }
                if (n == 0) continue;
                const std::uint32_t rgb = (std::uint32_t(r / n) << 16) | (std::uint32_t(g / n) << 8) | std::uint32_t(b / n);
                // Zero is also the mark of a pixel without colour, so it is neither written nor
                // counted as a change.
                if (rgb == 0) continue;
                row[x] = rgb;  // alpha stays 0
                changed = true;
            }
        }
        if (!changed) break;
    }
}

bool IsOpaque(const SDL_Surface* surface) {
    if (!surface) return false;
    for (int y = 0; y < surface->h; ++y) {
        const std::uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return true;
}

// A result equal to `limit` means at least that many. Clear pixels count by the colour stored
// under them, so all-zero ones count as black.
int CountColours(const SDL_Surface* surface, int limit) {
    if (!surface) return 0;
    std::unordered_set<std::uint32_t> seen;
    for (int y = 0; y < surface->h; ++y) {
        const std::uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            seen.insert(row[x] & 0xFFFFFF);
            if (int(seen.size()) >= limit) return limit;
        }
    }
    return int(seen.size());
}

} // namespace Tavrel::Engine::PixelOps
