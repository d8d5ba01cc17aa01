/*
 * Each picture comes about in one of two ways. The solid colour and the two gradients fill a
 * surface at once and hand it to Texture::FromSurface. The other shapes only describe themselves
 * by a signed distance function in logical pixels, which Paint wraps in a callback for
 * Texture::Drawn. When that callback runs with a raster size, PaintRaster samples the distance
 * once per pixel and derives edge, outline and gloss from it. Regular polygons and stars are
 * reduced to corner lists in 0..1 and go through Polygon.
 */
#include "engine/TextureArt.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/PixelOps.h"

namespace Tavrel::Engine::TextureArt {

namespace {

// Eases from 0 at `a` to 1 at `b`, flat at both ends. The two must differ, since their difference
// is the divisor.
float SmoothStep(float a, float b, float x) {
    const float t = Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// Paints a shape given by its signed distance (logical pixels, negative inside) at `pw` x
// `ph` raster pixels; at the logical size every pixel is exactly what it always was.
SDL_Surface* PaintRaster(int w, int h, int pw, int ph, const ShapeStyle& style,
                         const std::function<float(Vec2)>& distance) {
    SDL_Surface* s = PixelOps::NewSurface(pw, ph);
    if (!s) return nullptr;
    const float toLogicalX = float(w) / float(pw), toLogicalY = float(h) / float(ph);
    // Distances are scaled by the mean of both axes, so edge and outline widths are exact only
    // when the two scales are equal.
    const float toRaster = 0.5f * (float(pw) / float(w) + float(ph) / float(h));
    const Color bottom = style.fillBottom.value_or(style.fill);
    const float outline = std::max(0.0f, style.outlineWidth) * toRaster;
    for (int y = 0; y < ph; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        const float v = ph > 1 ? float(y) / float(ph - 1) : 0.0f;
        const Color fillRow = Color::Lerp(style.fill, bottom, v);
        for (int x = 0; x < pw; ++x) {
            // Sampled at the pixel's centre, then taken back to logical units, which is what
            // `distance` expects.
            const Vec2 p{(float(x) + 0.5f) * toLogicalX, (float(y) + 0.5f) * toLogicalY};
            const float d = distance(p) * toRaster;
            // The edge is a ramp one raster pixel wide: d = -0.5 gives full coverage, 0 gives
            // half, 0.5 gives none.
            const float coverage = Clamp01(0.5f - d);
            // The same ramp moved inward by the outline. With an outline of 2, d = -1 is all
            // outline, -2 an even mix and -3 all fill. Without an outline this stays 1, so the
            // outline colour never shows.
            const float inner = outline > 0.0f ? Clamp01(0.5f - (d + outline)) : 1.0f;
            Color c = Color::Lerp(style.outline, fillRow, inner);
            if (style.gloss > 0.0f) {
                // A soft oval shine in the upper part of the fill.
                const float dx = (p.x - 0.5f * float(w)) / (0.36f * float(w));
                const float dy = (p.y - 0.3f * float(h)) / (0.2f * float(h));
                const float shine = style.gloss * (1.0f - SmoothStep(0.35f, 1.0f, std::sqrt(dx * dx + dy * dy))) * inner;
                // White takes the pixel's own alpha, so the shine brightens a translucent fill
                // without making it more opaque.
                c = Color::Lerp(c, Color::White().WithAlpha(c.a), Clamp01(shine) * 0.75f);
            }
            // Outside pixels keep the edge colour, so scaling never blends in black.
            c.a *= coverage;
            row[x] = PixelOps::Pack(c);
        }
    }
    return s;
}

// The picture is painted when first needed, at the size it is first rasterised at.
std::shared_ptr<Texture> Paint(int w, int h, const ShapeStyle& style, std::function<float(Vec2)> distance,
                               std::string name) {
    // Everything is captured by value, because the drawing can run after the caller's style and
    // distance are gone.
    return Texture::Drawn(w, h, [w, h, style, distance = std::move(distance)](int pw, int ph) {
        return PaintRaster(w, h, pw, ph, style, distance);
    }, std::move(name));
}

// Takes the nearest edge for the size and the parity of edge crossings for the sign, so winding
// does not matter. Squared distances are compared, leaving one root at the end.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    float best = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        // Clamping keeps the nearest point on the edge itself; the lower bound avoids dividing by
        // zero when two neighbouring corners coincide.
        const float t = Clamp01((w.x * e.x + w.y * e.y) / std::max(1e-6f, e.LengthSquared()));
        best = std::min(best, (w - e * t).LengthSquared());
        // Crossing test along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

} // namespace

std::shared_ptr<Texture> Solid(Color colour, int width, int height) {
    SDL_Surface* s = PixelOps::NewSurface(std::max(1, width), std::max(1, height));
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, PixelOps::Pack(colour));
    return Texture::FromSurface(s, "solid");
}

std::shared_ptr<Texture> LinearGradient(int width, int height, Color start, Color end, bool vertical) {
    SDL_Surface* s = PixelOps::NewSurface(std::max(1, width), std::max(1, height));
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const int i = vertical ? y : x, n = vertical ? s->h : s->w;
            // Dividing by n - 1 makes the last pixel exactly `end`; a single pixel gets `start`.
            row[x] = PixelOps::Pack(Color::Lerp(start, end, n > 1 ? float(i) / float(n - 1) : 0.0f));
        }
    }
    return Texture::FromSurface(s, "gradient");
}

std::shared_ptr<Texture> RadialGradient(int diameter, Color center, Color edge) {
    diameter = std::max(2, diameter);
    const float r = 0.5f * float(diameter);
    SDL_Surface* s = PixelOps::NewSurface(diameter, diameter);
    if (!s) return nullptr;
    for (int y = 0; y < diameter; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < diameter; ++x) {
            const float d = Vec2(float(x) + 0.5f - r, float(y) + 0.5f - r).Length();
            Color c = Color::Lerp(center, edge, Clamp01(d / r));
            // Alpha falls to zero over the last pixel inside the radius: a quarter pixel from the
            // rim it is 0.25.
            c.a *= Clamp01(r - d);
            row[x] = PixelOps::Pack(c);
        }
    }
    return Texture::FromSurface(s, "radial");
}

std::shared_ptr<Texture> RoundedRect(int width, int height, float radius, const ShapeStyle& style) {
    width = std::max(2, width);
    height = std::max(2, height);
    // The edge sits half a pixel inside the picture, leaving room for the outer half of the ramp.
    // The minimum size of 2 keeps both halves positive, as the clamp below needs.
    const Vec2 half{0.5f * float(width) - 0.5f, 0.5f * float(height) - 0.5f};
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    auto t = Paint(width, height, style, [width, height, half, radius](Vec2 p) {
        const Vec2 c{0.5f * float(width), 0.5f * float(height)};
        // Measured from the rectangle left after taking the radius off each side. For 100 x 40
        // with radius 10, the centre gives q = (-39.5, -9.5) and a distance of -19.5.
        const Vec2 q{std::abs(p.x - c.x) - (half.x - radius), std::abs(p.y - c.y) - (half.y - radius)};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    }, "rounded");
    if (t) {
        // Radius 12 with outline 2 gives 15. Half the picture is the limit, so opposite borders
        // never overlap.
        const int b = std::min({int(std::ceil(radius + style.outlineWidth)) + 1, width / 2, height / 2});
        t->border = {b, b, b, b};
    }
    return t;
}

std::shared_ptr<Texture> Circle(int diameter, const ShapeStyle& style) {
    diameter = std::max(2, diameter);
    const float r = 0.5f * float(diameter) - 0.5f;
    return Paint(diameter, diameter, style, [diameter, r](Vec2 p) {
        return Vec2(p.x - 0.5f * float(diameter), p.y - 0.5f * float(diameter)).Length() - r;
    }, "circle");
}

std::shared_ptr<Texture> Polygon(int width, int height, const std::vector<Vec2>& corners, const ShapeStyle& style) {
    width = std::max(2, width);
    height = std::max(2, height);
    if (corners.size() < 3) return Solid(Color::Clear(), width, height);
    std::vector<Vec2> px;
    px.reserve(corners.size());
    // Corners at 0 and 1 land half a pixel inside: for width 100, at 0.5 and 99.5.
    for (Vec2 c : corners) px.push_back({0.5f + c.x * float(width - 1), 0.5f + c.y * float(height - 1)});
    return Paint(width, height, style, [px = std::move(px)](Vec2 p) { return PolygonDistance(p, px); }, "polygon");
}

std::shared_ptr<Texture> RegularPolygon(int size, int sides, float degrees, const ShapeStyle& style) {
    sides = std::max(3, sides);
    std::vector<Vec2> corners;
    for (int i = 0; i < sides; ++i) {
        // With y pointing down, -90 degrees is straight up and growing angles turn clockwise.
        const float a = (degrees - 90.0f + 360.0f * float(i) / float(sides)) * std::numbers::pi_v<float> / 180.0f;
        corners.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    return Polygon(size, size, corners, style);
}

std::shared_ptr<Texture> Star(int size, int points, float innerRatio, const ShapeStyle& style) {
    points = std::max(3, points);
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Even corners are tips, odd ones notches; a ratio of 0.5 puts the notches at radius 0.25.
        const float r = (i % 2 == 0) ? 0.5f : 0.5f * Clamp01(innerRatio);
        const float a = (-90.0f + 180.0f * float(i) / float(points)) * std::numbers::pi_v<float> / 180.0f;
        corners.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
    }
    return Polygon(size, size, corners, style);
}

} // namespace Tavrel::Engine::TextureArt
