#include "content/MapArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::MapArt {

using Engine::Texture;
using Engine::Vec2;

namespace {

// Moods

// One mood for each block of 20 levels, the same five as the game scene's backdrops, so the
// map reads as a journey: meadow morning, lemonade shore, caramel canyon at sunset, frosting
// peaks at dusk, cocoa night.
constexpr MapMood kCandyMeadow{
    "Candy Meadow",
    0x9fdc72, 0x62b34a,
    0xb8e88a, 0x4f9a3c,
    0xfff1d6, 0xc98a4e, 0xffffff,
    {0xff6fa8, 0xffd23f, 0x5ab8ff, 0xb57bff},
    0xf7f0e8,
    0x3f8a34,
};

constexpr MapMood kLemonadeShore{
    "Lemonade Shore",
    0xffe6a8, 0xf2b860,
    0xfff4cf, 0x47c6e0,
    0xffffff, 0x2a9ec0, 0x8fe3f5,
    {0xff5c8a, 0x3cc8a0, 0xffd23f, 0x2fb5e8},
    0xffffff,
    0x2fc4e8,
};

constexpr MapMood kCaramelCanyon{
    "Caramel Canyon",
    0xe8945a, 0xa9502c,
    0xf3b27a, 0x7a2f14,
    0xffe6b0, 0x7a3414, 0xffffff,
    {0xe8313a, 0x3cc84a, 0xffd23f, 0xff6fae},
    0xfff6e8,
    0xc9466e,
};

constexpr MapMood kFrostingPeaks{
    "Frosting Peaks",
    0xf4f6ff, 0xc3c8f2,
    0xffffff, 0x8488dc,
    0xd8fff2, 0x4a4fa8, 0xffffff,
    {0x3cc8a0, 0xc07bff, 0x5ab8ff, 0xff8fb0},
    0x8a5a3c,
    0x5d6cc8,
};

constexpr MapMood kCocoaNight{
    "Cocoa Night",
    0x6b3a22, 0x2e160a,
    0x8a5232, 0x1c0d06,
    0xffd86b, 0x3a1e0e, 0xfff6c2,
    {0xff5c8a, 0x7fd0ff, 0xffe66b, 0xc07bff},
    0xa8643c,
    0x141a4a,
};

constexpr std::array<const MapMood*, 5> kMoods{&kCandyMeadow, &kLemonadeShore, &kCaramelCanyon, &kFrostingPeaks,
                                               &kCocoaNight};

// Svg helpers

std::string N(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

std::string Hex(std::uint32_t rgb) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%06x", rgb & 0xFFFFFFu);
    return buffer;
}

std::string Open(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">";
}

std::string Gradient(const std::string& id, const std::string& top, const std::string& bottom, double topOpacity = 1.0,
                     double bottomOpacity = 1.0) {
    return "<linearGradient id=\"" + id + "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"" +
           top + "\" stop-opacity=\"" + N(topOpacity) + "\"/><stop offset=\"100%\" stop-color=\"" + bottom +
           "\" stop-opacity=\"" + N(bottomOpacity) + "\"/></linearGradient>";
}

std::string Radial(const std::string& id, const std::string& inner, double innerOpacity, const std::string& outer,
                   double outerOpacity) {
    return "<radialGradient id=\"" + id + "\" cx=\"50%\" cy=\"50%\" r=\"50%\"><stop offset=\"0%\" stop-color=\"" + inner +
           "\" stop-opacity=\"" + N(innerOpacity) + "\"/><stop offset=\"100%\" stop-color=\"" + outer +
           "\" stop-opacity=\"" + N(outerOpacity) + "\"/></radialGradient>";
}

std::string Circle(double cx, double cy, double r, const std::string& attributes) {
    return "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\" " + attributes + "/>";
}

std::string Ellipse(double cx, double cy, double rx, double ry, const std::string& attributes) {
    return "<ellipse cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"" + N(rx) + "\" ry=\"" + N(ry) + "\" " + attributes + "/>";
}

std::string Rect(double x, double y, double w, double h, double r, const std::string& attributes) {
    return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) + "\" rx=\"" + N(r) +
           "\" ry=\"" + N(r) + "\" " + attributes + "/>";
}

std::string Fill(std::uint32_t rgb, double opacity = 1.0) {
    return "fill=\"" + Hex(rgb) + "\"" + (opacity < 1.0 ? " fill-opacity=\"" + N(opacity) + "\"" : std::string());
}

// A small deterministic hash: the same map draws the same every time.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
double Unit(std::uint32_t a, std::uint32_t b) { return (Hash(a, b) & 0xFFFFFF) / double(0x1000000); }

// Path

// The winding path: it swings from side to side, one level every kLevelStep up the map.
Vec2 RawPosition(int index) {
    constexpr float swing[] = {-320.0f, -110.0f, 110.0f, 320.0f, 110.0f, -110.0f};
    const int phase = ((index % 6) + 6) % 6;
    const int segment = index >= 0 ? index / kSegmentLevels : -1;
    const int slot = index - segment * kSegmentLevels;
    const float wobble = 14.0f * std::sin(static_cast<float>(index) * 1.9f);
    return {swing[phase] + wobble,
            kBottomCap + static_cast<float>(segment) * kSegmentHeight + kFirstLevelInSegment + static_cast<float>(slot) * kLevelStep};
}

struct Bezier {
    Vec2 p0, c1, c2, p1;
    Vec2 At(float t) const {
        const float u = 1.0f - t;
        return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
    }
};

// Catmull-Rom through the levels from `first` to `last`, as cubic pieces.
std::vector<Bezier> PathPieces(int first, int last) {
    std::vector<Bezier> pieces;
    for (int i = first; i < last; ++i) {
        const Vec2 a = RawPosition(i - 1), b = RawPosition(i), c = RawPosition(i + 1), d = RawPosition(i + 2);
        pieces.push_back({b, b + (c - a) * (1.0f / 6.0f), c - (d - b) * (1.0f / 6.0f), c});
    }
    return pieces;
}

// The path's strokes through the levels from `first` to `last` (indices from 0), mapped to
// picture pixels by X and Y; `samples` gets points along it in canvas units.
template <class MapX, class MapY>
std::string PathStrokes(int first, int last, MapX X, MapY Y, float scale, const MapMood& mood, std::vector<Vec2>* samples) {
    const std::vector<Bezier> pieces = PathPieces(first, last);
    std::string d;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Bezier& b = pieces[i];
        if (i == 0) d += "M" + N(X(b.p0.x)) + " " + N(Y(b.p0.y));
        d += " C" + N(X(b.c1.x)) + " " + N(Y(b.c1.y)) + " " + N(X(b.c2.x)) + " " + N(Y(b.c2.y)) + " " + N(X(b.p1.x)) + " " + N(Y(b.p1.y));
        if (samples) {
            for (int k = 0; k <= 16; ++k) samples->push_back(b.At(static_cast<float>(k) / 16.0f));
        }
    }
    std::string s;
    auto stroke = [&](const std::string& colour, double opacity, float width, const std::string& extra = {}) {
        s += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-opacity=\"" + N(opacity) + "\" stroke-width=\"" +
             N(width * scale) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" " + extra + "/>";
    };
    s += "<g transform=\"translate(0 " + N(10 * scale) + ")\">";
    stroke("#000000", 0.18, 104.0f);
    s += "</g>";
    stroke(Hex(mood.pathEdge), 1.0, 100.0f);
    stroke(Hex(mood.pathFill), 1.0, 80.0f);
    stroke(Hex(mood.pathDash), 0.75, 12.0f, "stroke-dasharray=\"" + N(26 * scale) + " " + N(30 * scale) + "\"");
    return s;
}

// Rolling hills along both edges between `bottom` and `top`, laid out along the whole map so
// that a hill crossing into the next picture carries on there.
template <class MapX, class MapY>
std::string Hills(float bottom, float top, MapX X, MapY Y, float scale, const MapMood& mood, bool keepBelowTop = false) {
    constexpr float kHillStep = 280.0f;
    std::string s;
    const int firstHill = static_cast<int>((bottom - 400.0f) / kHillStep) - 1;
    for (int j = std::max(0, firstHill); static_cast<float>(j) * kHillStep < top + 400.0f; ++j) {
        const std::uint32_t u = static_cast<std::uint32_t>(j);
        const bool left = j % 2 == 0;
        const float y = static_cast<float>(j) * kHillStep + static_cast<float>(Unit(u, 1) * 120.0 - 60.0);
        const float x = left ? -560.0f + static_cast<float>(Unit(u, 2) * 80.0) : 560.0f - static_cast<float>(Unit(u, 3) * 80.0);
        const float rx = 260.0f + static_cast<float>(Unit(u, 4) * 120.0), ry = 170.0f + static_cast<float>(Unit(u, 5) * 80.0);
        if (y + ry < bottom - 40.0f || y - ry - 40.0f > top) continue;
        if (keepBelowTop && y + ry > top) continue;
        s += Ellipse(X(x), Y(y - 30.0f), rx * scale, ry * scale, Fill(mood.hillDark, 0.35));
        s += Ellipse(X(x), Y(y), rx * scale, ry * scale, Fill(mood.hillLight, 0.7));
    }
    return s;
}

// Decorations

// Each drawn around its foot at (x, y), `s` pixels per canvas unit times its own size.
std::string LollipopTree(double x, double y, double s, std::uint32_t colour, std::uint32_t stick) {
    std::string o = Ellipse(x, y, 34 * s, 10 * s, Fill(0x000000, 0.18));
    o += Rect(x - 6 * s, y - 110 * s, 12 * s, 110 * s, 6 * s, Fill(stick) + " stroke=\"#b9a58f\" stroke-width=\"" + N(2 * s) + "\"");
    o += Circle(x, y - 140 * s, 52 * s, Fill(colour) + " stroke=\"#ffffff\" stroke-width=\"" + N(8 * s) + "\"");
    o += Circle(x, y - 140 * s, 30 * s, "fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.75\" stroke-width=\"" + N(9 * s) + "\"");
    o += Circle(x, y - 140 * s, 10 * s, Fill(0xffffff, 0.8));
    o += Ellipse(x - 20 * s, y - 162 * s, 14 * s, 8 * s, Fill(0xffffff, 0.6));
    return o;
}

std::string CandyCane(double x, double y, double s, std::uint32_t colour) {
    const std::string d = "M" + N(x) + " " + N(y) + " L" + N(x) + " " + N(y - 120 * s) + " A" + N(26 * s) + " " + N(26 * s) +
                          " 0 0 1 " + N(x + 52 * s) + " " + N(y - 120 * s) + " L" + N(x + 52 * s) + " " + N(y - 100 * s);
    std::string o = Ellipse(x + 10 * s, y, 28 * s, 8 * s, Fill(0x000000, 0.18));
    o += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#8c1d3a\" stroke-width=\"" + N(24 * s) + "\" stroke-linecap=\"round\"/>";
    o += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" + N(18 * s) + "\" stroke-linecap=\"round\"/>";
    o += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + Hex(colour) + "\" stroke-width=\"" + N(18 * s) +
         "\" stroke-dasharray=\"" + N(14 * s) + " " + N(14 * s) + "\"/>";
    return o;
}

std::string Gumdrops(double x, double y, double s, std::uint32_t a, std::uint32_t b) {
    std::string o = Ellipse(x, y + 4 * s, 70 * s, 14 * s, Fill(0x000000, 0.16));
    auto drop = [&](double cx, double r, std::uint32_t c) {
        o += "<path d=\"M" + N(cx - r) + " " + N(y) + " Q" + N(cx - r) + " " + N(y - 1.7 * r) + " " + N(cx) + " " +
             N(y - 1.7 * r) + " Q" + N(cx + r) + " " + N(y - 1.7 * r) + " " + N(cx + r) + " " + N(y) + " Z\" " + Fill(c) +
             " stroke=\"#ffffff\" stroke-opacity=\"0.5\" stroke-width=\"" + N(3 * s) + "\"/>";
        o += Ellipse(cx - r * 0.35, y - r * 1.15, r * 0.25, r * 0.16, Fill(0xffffff, 0.65));
    };
    drop(x - 34 * s, 30 * s, a);
    drop(x + 30 * s, 26 * s, b);
    drop(x - 2 * s, 36 * s, a == b ? 0xffd23f : b);
    return o;
}

std::string Mushroom(double x, double y, double s, std::uint32_t cap) {
    std::string o = Ellipse(x, y, 40 * s, 10 * s, Fill(0x000000, 0.18));
    o += Rect(x - 16 * s, y - 52 * s, 32 * s, 52 * s, 12 * s, Fill(0xfff6e6) + " stroke=\"#c9b49a\" stroke-width=\"" + N(3 * s) + "\"");
    o += "<path d=\"M" + N(x - 58 * s) + " " + N(y - 44 * s) + " Q" + N(x) + " " + N(y - 130 * s) + " " + N(x + 58 * s) + " " +
         N(y - 44 * s) + " Z\" " + Fill(cap) + " stroke=\"#7a1f3a\" stroke-opacity=\"0.5\" stroke-width=\"" + N(4 * s) + "\"/>";
    o += Circle(x - 22 * s, y - 66 * s, 9 * s, Fill(0xffffff, 0.9)) + Circle(x + 14 * s, y - 78 * s, 11 * s, Fill(0xffffff, 0.9)) +
         Circle(x + 32 * s, y - 56 * s, 7 * s, Fill(0xffffff, 0.9));
    return o;
}

std::string Flowers(double x, double y, double s, std::uint32_t a, std::uint32_t b) {
    std::string o;
    const double spots[][2] = {{-30, 0}, {8, -18}, {34, 6}, {-6, 20}};
    int i = 0;
    for (const auto& p : spots) {
        const double cx = x + p[0] * s, cy = y + p[1] * s;
        const std::uint32_t petal = i++ % 2 == 0 ? a : b;
        for (int k = 0; k < 5; ++k) {
            const double ang = k * 2 * std::numbers::pi / 5;
            o += Circle(cx + std::cos(ang) * 9 * s, cy + std::sin(ang) * 9 * s, 7 * s, Fill(petal));
        }
        o += Circle(cx, cy, 6 * s, Fill(0xfff3a0));
    }
    return o;
}

std::string Cupcake(double x, double y, double s, std::uint32_t frosting, std::uint32_t roof) {
    std::string o = Ellipse(x, y, 70 * s, 14 * s, Fill(0x000000, 0.18));
    o += "<path d=\"M" + N(x - 56 * s) + " " + N(y - 70 * s) + " L" + N(x + 56 * s) + " " + N(y - 70 * s) + " L" + N(x + 44 * s) +
         " " + N(y) + " L" + N(x - 44 * s) + " " + N(y) + " Z\" " + Fill(0xd98a4e) + " stroke=\"#8a4a1c\" stroke-width=\"" + N(4 * s) + "\"/>";
    for (int k = -2; k <= 2; ++k)
        o += "<path d=\"M" + N(x + k * 20 * s) + " " + N(y - 68 * s) + " L" + N(x + k * 17 * s) + " " + N(y - 2 * s) +
             "\" stroke=\"#8a4a1c\" stroke-opacity=\"0.45\" stroke-width=\"" + N(3 * s) + "\"/>";
    o += Rect(x - 14 * s, y - 44 * s, 28 * s, 44 * s, 12 * s, Fill(0x7a3b1a));
    o += Ellipse(x, y - 82 * s, 66 * s, 26 * s, Fill(frosting) + " stroke=\"#ffffff\" stroke-opacity=\"0.6\" stroke-width=\"" + N(4 * s) + "\"");
    o += Ellipse(x, y - 108 * s, 46 * s, 24 * s, Fill(frosting));
    o += Ellipse(x, y - 128 * s, 26 * s, 16 * s, Fill(frosting));
    o += Circle(x, y - 150 * s, 12 * s, Fill(roof) + " stroke=\"#7a1f3a\" stroke-width=\"" + N(2 * s) + "\"");
    o += Ellipse(x - 24 * s, y - 96 * s, 16 * s, 7 * s, Fill(0xffffff, 0.55));
    return o;
}

std::string Decoration(int kind, double x, double y, double s, const MapMood& mood, std::uint32_t seed) {
    const auto& a = mood.accents;
    const std::uint32_t c1 = a[seed % 4], c2 = a[(seed / 4 + 1) % 4];
    switch (kind) {
    case 0: return LollipopTree(x, y, s, c1, mood.trunk);
    case 1: return CandyCane(x, y, s, c1);
    case 2: return Gumdrops(x, y, s, c1, c2);
    case 3: return Mushroom(x, y, s, c1);
    case 4: return Cupcake(x, y, s, c1, c2);
    default: return Flowers(x, y, s, c1, c2);
    }
}

// Segment

float DistanceToPath(Vec2 p, const std::vector<Vec2>& samples) {
    float best = 1e9f;
    for (const Vec2& q : samples) best = std::min(best, (p - q).LengthSquared());
    return std::sqrt(best);
}

const MapMood& PreviousMood(int index) { return MoodForLevel(std::max(1, index * kSegmentLevels)); }

// Small pictures

std::string ButtonSvg(int size, std::uint32_t rimTop, std::uint32_t rimBottom, std::uint32_t edge, std::uint32_t faceTop,
                      std::uint32_t faceBottom, bool padlock) {
    const double c = size / 2.0;
    std::string s = Open(size, size);
    s += "<defs>" + Gradient("rim", Hex(rimTop), Hex(rimBottom)) + Gradient("face", Hex(faceTop), Hex(faceBottom)) +
         Gradient("gloss", "#ffffff", "#ffffff", 0.85, 0.0) + "</defs>";
    s += Circle(c, c + size * 0.045, c * 0.9, Fill(0x000000, 0.3));
    s += Circle(c, c, c * 0.9, "fill=\"url(#rim)\" stroke=\"" + Hex(edge) + "\" stroke-width=\"" + N(size * 0.04) + "\"");
    s += Circle(c, c + size * 0.012, c * 0.7, Fill(edge, 0.35));
    s += Circle(c, c, c * 0.68, "fill=\"url(#face)\"");
    s += Ellipse(c, c * 0.52, c * 0.55, c * 0.26, "fill=\"url(#gloss)\"");
    s += Circle(c * 1.5, c * 0.42, size * 0.035, Fill(0xffffff, 0.9));
    if (padlock) {
        const double w = size * 0.3, h = size * 0.24, x = c - w / 2, y = c - h * 0.2;
        s += "<path d=\"M" + N(c - w * 0.3) + " " + N(y) + " L" + N(c - w * 0.3) + " " + N(y - h * 0.35) + " A" + N(w * 0.3) + " " +
             N(w * 0.3) + " 0 0 1 " + N(c + w * 0.3) + " " + N(y - h * 0.35) + " L" + N(c + w * 0.3) + " " + N(y) +
             "\" fill=\"none\" stroke=\"#4f4563\" stroke-width=\"" + N(size * 0.06) + "\"/>";
        s += "<path d=\"M" + N(c - w * 0.3) + " " + N(y) + " L" + N(c - w * 0.3) + " " + N(y - h * 0.35) + " A" + N(w * 0.3) + " " +
             N(w * 0.3) + " 0 0 1 " + N(c + w * 0.3) + " " + N(y - h * 0.35) + " L" + N(c + w * 0.3) + " " + N(y) +
             "\" fill=\"none\" stroke=\"#e9e4f2\" stroke-width=\"" + N(size * 0.03) + "\"/>";
        s += Rect(x, y, w, h, size * 0.04, Fill(0xf2eef8) + " stroke=\"#4f4563\" stroke-width=\"" + N(size * 0.025) + "\"");
        s += Circle(c, y + h * 0.42, size * 0.028, Fill(0x4f4563));
        s += Rect(c - size * 0.012, y + h * 0.42, size * 0.024, h * 0.32, size * 0.01, Fill(0x4f4563));
    }
    s += "</svg>";
    return s;
}

std::string ShineSvg(int size) {
    const double c = size / 2.0;
    std::string s = Open(size, size);
    s += "<defs>" + Radial("glow", "#fff6b0", 0.9, "#ffd23f", 0.0) + Radial("ray", "#ffffff", 0.85, "#fff2a0", 0.0) + "</defs>";
    s += Circle(c, c, c * 0.75, "fill=\"url(#glow)\"");
    std::string rays;
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * std::numbers::pi / 6, a1 = a0 + std::numbers::pi / 14;
        rays += "M" + N(c) + " " + N(c) + " L" + N(c + std::cos(a0) * c) + " " + N(c + std::sin(a0) * c) + " L" +
                N(c + std::cos(a1) * c) + " " + N(c + std::sin(a1) * c) + " Z ";
    }
    s += "<path d=\"" + rays + "\" fill=\"url(#ray)\"/>";
    s += "</svg>";
    return s;
}

std::string PinSvg(int w, int h, std::uint32_t top, std::uint32_t bottom, std::uint32_t edge) {
    const double cx = w / 2.0, r = w * 0.44, cy = r + w * 0.04;
    std::string s = Open(w, h);
    s += "<defs>" + Gradient("body", Hex(top), Hex(bottom)) + Gradient("gloss", "#ffffff", "#ffffff", 0.7, 0.0) + "</defs>";
    const std::string pin = "M" + N(cx - r * 0.55) + " " + N(cy + r * 0.8) + " L" + N(cx) + " " + N(h - 4) + " L" + N(cx + r * 0.55) +
                            " " + N(cy + r * 0.8) + " Z";
    s += Ellipse(cx, h - 8, r * 0.35, 7, Fill(0x000000, 0.25));
    s += "<path d=\"" + pin + "\" fill=\"url(#body)\" stroke=\"" + Hex(edge) + "\" stroke-width=\"6\" stroke-linejoin=\"round\"/>";
    s += Circle(cx, cy, r, "fill=\"url(#body)\" stroke=\"" + Hex(edge) + "\" stroke-width=\"7\"");
    s += Circle(cx, cy, r * 0.8, Fill(0xffffff) + " stroke=\"" + Hex(edge) + "\" stroke-opacity=\"0.5\" stroke-width=\"4\"");
    s += Ellipse(cx - r * 0.35, cy - r * 0.75, r * 0.32, r * 0.12, "fill=\"url(#gloss)\"");
    s += "</svg>";
    return s;
}

std::string HeartSvg(int size, bool full) {
    const double k = size / 100.0;
    auto P = [&](double v) { return N(v * k); };
    const std::string d = "M" + P(50) + " " + P(88) + " C" + P(20) + " " + P(66) + " " + P(6) + " " + P(50) + " " + P(6) + " " +
                          P(32) + " C" + P(6) + " " + P(16) + " " + P(20) + " " + P(8) + " " + P(32) + " " + P(8) + " C" + P(41) +
                          " " + P(8) + " " + P(47) + " " + P(14) + " " + P(50) + " " + P(20) + " C" + P(53) + " " + P(14) + " " +
                          P(59) + " " + P(8) + " " + P(68) + " " + P(8) + " C" + P(80) + " " + P(8) + " " + P(94) + " " + P(16) +
                          " " + P(94) + " " + P(32) + " C" + P(94) + " " + P(50) + " " + P(80) + " " + P(66) + " " + P(50) + " " +
                          P(88) + " Z";
    std::string s = Open(size, size);
    s += "<defs>" + Gradient("body", full ? "#ff6b81" : "#cfc6dc", full ? "#d4143a" : "#8f84a3") +
         Gradient("gloss", "#ffffff", "#ffffff", 0.75, 0.0) + "</defs>";
    s += "<path d=\"" + d + "\" fill=\"url(#body)\" stroke=\"" + (full ? std::string("#7d0f22") : std::string("#4f4563")) +
         "\" stroke-width=\"" + P(5) + "\" stroke-linejoin=\"round\"/>";
    s += Ellipse(30 * k, 26 * k, 13 * k, 8 * k, "fill=\"url(#gloss)\" transform=\"rotate(-30 " + P(30) + " " + P(26) + ")\"");
    s += "</svg>";
    return s;
}

std::string PlusSvg(int size, bool enabled) {
    const double c = size / 2.0;
    std::string s = Open(size, size);
    s += "<defs>" + Gradient("body", enabled ? "#9bea55" : "#d4cfe0", enabled ? "#3fa81c" : "#8a829e") +
         Gradient("gloss", "#ffffff", "#ffffff", 0.7, 0.0) + "</defs>";
    const std::string edge = enabled ? "#1f6410" : "#4f4863";
    s += Circle(c, c, c * 0.9, "fill=\"url(#body)\" stroke=\"" + edge + "\" stroke-width=\"" + N(size * 0.06) + "\"");
    s += Ellipse(c, c * 0.55, c * 0.55, c * 0.28, "fill=\"url(#gloss)\"");
    const std::string d = "M" + N(c) + " " + N(c * 0.5) + " L" + N(c) + " " + N(c * 1.5) + " M" + N(c * 0.5) + " " + N(c) + " L" +
                          N(c * 1.5) + " " + N(c);
    s += "<path d=\"" + d + "\" stroke=\"" + edge + "\" stroke-width=\"" + N(size * 0.22) + "\" stroke-linecap=\"round\"/>";
    s += "<path d=\"" + d + "\" stroke=\"#ffffff\" stroke-width=\"" + N(size * 0.13) + "\" stroke-linecap=\"round\"/>";
    s += "</svg>";
    return s;
}

std::string PlateSvg(int w, int h) {
    std::string s = Open(w, h);
    s += Rect(3, 6, w - 6, h - 9, (h - 9) / 2.0, Fill(0x000000, 0.25));
    s += Rect(3, 3, w - 6, h - 9, (h - 9) / 2.0,
              "fill=\"#3b1050\" fill-opacity=\"0.82\" stroke=\"#ffffff\" stroke-opacity=\"0.75\" stroke-width=\"5\"");
    s += "</svg>";
    return s;
}

std::string VideoButtonSvg(int size) {
    const double c = size / 2.0;
    std::string s = Open(size, size);
    s += "<defs>" + Gradient("body", "#c98cff", "#7b2fd0") + Gradient("gloss", "#ffffff", "#ffffff", 0.7, 0.0) + "</defs>";
    s += Circle(c, c + size * 0.04, c * 0.9, Fill(0x000000, 0.3));
    s += Circle(c, c, c * 0.9, "fill=\"url(#body)\" stroke=\"#3e0f6e\" stroke-width=\"" + N(size * 0.045) + "\"");
    s += Rect(c * 0.5, c * 0.62, c * 0.8, c * 0.66, c * 0.12, Fill(0xffffff) + " stroke=\"#3e0f6e\" stroke-width=\"" + N(size * 0.025) + "\"");
    s += "<path d=\"M" + N(c * 1.3) + " " + N(c * 0.82) + " L" + N(c * 1.56) + " " + N(c * 0.66) + " L" + N(c * 1.56) + " " +
         N(c * 1.24) + " L" + N(c * 1.3) + " " + N(c * 1.08) + " Z\" " + Fill(0xffffff) + " stroke=\"#3e0f6e\" stroke-width=\"" +
         N(size * 0.025) + "\" stroke-linejoin=\"round\"/>";
    s += "<path d=\"M" + N(c * 0.78) + " " + N(c * 0.78) + " L" + N(c * 1.06) + " " + N(c * 0.95) + " L" + N(c * 0.78) + " " +
         N(c * 1.12) + " Z\" " + Fill(0x7b2fd0) + "/>";
    s += Ellipse(c, c * 0.42, c * 0.5, c * 0.2, "fill=\"url(#gloss)\"");
    s += "</svg>";
    return s;
}

std::string WheelButtonSvg(int size) {
    const double c = size / 2.0, r = c * 0.84;
    const char* colours[] = {"#ff5c6c", "#ffd21f", "#3cc84a", "#3a7bff", "#ff5c6c", "#ffd21f", "#3cc84a", "#3a7bff"};
    std::string s = Open(size, size);
    s += Circle(c, c + size * 0.04, c * 0.92, Fill(0x000000, 0.3));
    s += Circle(c, c, c * 0.92, Fill(0xffe36a) + " stroke=\"#8a4a00\" stroke-width=\"" + N(size * 0.04) + "\"");
    for (int i = 0; i < 8; ++i) {
        const double a0 = i * std::numbers::pi / 4, a1 = a0 + std::numbers::pi / 4;
        s += "<path d=\"M" + N(c) + " " + N(c) + " L" + N(c + std::cos(a0) * r) + " " + N(c + std::sin(a0) * r) + " A" + N(r) + " " +
             N(r) + " 0 0 1 " + N(c + std::cos(a1) * r) + " " + N(c + std::sin(a1) * r) + " Z\" fill=\"" + colours[i] +
             "\" stroke=\"#ffffff\" stroke-width=\"" + N(size * 0.015) + "\"/>";
    }
    s += Circle(c, c, c * 0.2, Fill(0xffffff) + " stroke=\"#8a4a00\" stroke-width=\"" + N(size * 0.03) + "\"");
    s += "<polygon points=\"" + N(c - c * 0.14) + "," + N(size * 0.02) + " " + N(c + c * 0.14) + "," + N(size * 0.02) + " " + N(c) + "," +
         N(size * 0.2) + "\" fill=\"#e8313a\" stroke=\"#7d0f22\" stroke-width=\"" + N(size * 0.02) + "\"/>";
    s += "</svg>";
    return s;
}

// The meadow below level 1, where the path starts at a candy gate.
std::string BottomCapSvg(int w, int h, const MapMood& mood) {
    const float scale = static_cast<float>(w) / kSegmentWidth;
    auto X = [&](float x) { return (x + kSegmentWidth * 0.5f) * scale; };
    auto Y = [&](float y) { return (kBottomCap - y) * scale; };
    std::string s = Open(w, h);
    s += "<defs>" + Gradient("g", Hex(mood.groundBottom), Hex(mood.hillDark)) + "</defs>";
    s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"url(#g)\"/>";
    const double k = w / 1080.0;
    s += Hills(0.0f, kBottomCap, X, Y, scale, mood);
    s += Flowers(200 * k, h * 0.45, k * 1.2, mood.accents[0], mood.accents[1]);
    s += Flowers(860 * k, h * 0.6, k * 1.2, mood.accents[2], mood.accents[3]);
    s += Gumdrops(780 * k, h * 0.35, k, mood.accents[3], mood.accents[0]);
    s += PathStrokes(-4, 1, X, Y, scale, mood, nullptr);
    s += "</svg>";
    return s;
}

// Above the last level: the path climbs into pink clouds.
std::string TopCapSvg(int w, int h, const MapMood& mood, int segments) {
    const float scale = static_cast<float>(w) / kSegmentWidth;
    const float bottom = SegmentBottom(segments);
    auto X = [&](float x) { return (x + kSegmentWidth * 0.5f) * scale; };
    auto Y = [&](float y) { return (bottom + kTopCap - y) * scale; };
    std::string s = Open(w, h);
    s += "<defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"#ffd6ee\"/>"
         "<stop offset=\"58%\" stop-color=\"#ffeef8\"/><stop offset=\"80%\" stop-color=\"" + Hex(mood.groundBottom) +
         "\"/><stop offset=\"100%\" stop-color=\"" + Hex(mood.groundBottom) +
         "\"/></linearGradient></defs>";
    s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"url(#g)\"/>";
    const double k = w / 1080.0;
    const int end = segments * kSegmentLevels;
    s += PathStrokes(end - 2, end + 3, X, Y, scale, mood, nullptr);
    const double clouds[][3] = {{90, 0.72, 120}, {300, 0.8, 150}, {540, 0.74, 130}, {780, 0.82, 160}, {1000, 0.76, 120},
                                {180, 0.25, 90}, {880, 0.3, 100}, {520, 0.16, 70}};
    for (const auto& c : clouds) {
        const double cx = c[0] * k, cy = c[1] * h, r = c[2] * k;
        s += Circle(cx, cy, r, Fill(0xffffff, 0.85)) + Circle(cx - r * 0.8, cy + r * 0.25, r * 0.7, Fill(0xffffff, 0.85)) +
             Circle(cx + r * 0.8, cy + r * 0.3, r * 0.65, Fill(0xffffff, 0.85));
    }
    s += "</svg>";
    return s;
}

std::shared_ptr<Texture> Draw(const std::string& svg, int w, int h, const std::string& name) {
    auto picture = Texture::FromSvgText(svg, w, h, name);
    return picture ? picture : Texture::Placeholder(name);
}

// Segment pictures and caps made for one world, by key.
class MapArtCache : public Engine::WorldSystem {
public:
    explicit MapArtCache(Engine::World&) {}
    std::unordered_map<std::string, std::shared_ptr<Texture>> pictures;
};

// Segments are drawn at this many picture pixels per canvas unit: ground and path are soft,
// and a tall map of full-size pictures would cost a lot of memory.
constexpr float kSegmentScale = 0.5f;

} // namespace

// Geometry

int SegmentCount(int levels) { return std::max(1, (levels + kSegmentLevels - 1) / kSegmentLevels); }

Vec2 LevelPosition(int level) { return RawPosition(level - 1); }

float SegmentBottom(int index) { return kBottomCap + static_cast<float>(index) * kSegmentHeight; }

float ContentHeight(int levels) { return kBottomCap + static_cast<float>(SegmentCount(levels)) * kSegmentHeight + kTopCap; }

const MapMood& MoodForLevel(int level) {
    const int block = std::max(0, level - 1) / 20;
    return *kMoods[static_cast<std::size_t>(block) % kMoods.size()];
}

std::string PicturePath(const std::string& name) { return "Map/" + name; }

// Segment

std::string SegmentSvg(int index, const MapMood& mood, float scale, bool last) {
    const int w = static_cast<int>(std::lround(kSegmentWidth * scale));
    const int h = static_cast<int>(std::lround(kSegmentHeight * scale));
    const float bottom = SegmentBottom(index), top = bottom + kSegmentHeight;
    // Canvas (content) space to picture pixels.
    auto X = [&](float x) { return (x + kSegmentWidth * 0.5f) * scale; };
    auto Y = [&](float y) { return (top - y) * scale; };
    const std::uint32_t seed = static_cast<std::uint32_t>(index) * 7919u + 17u;

    std::string s = Open(w, h);
    // Ground: lighter in the middle, the edge colour at both ends so segments join without
    // a seam; the first segment of a new mood blends in from the mood below.
    const MapMood& below = PreviousMood(index);
    s += "<defs><linearGradient id=\"ground\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
         "<stop offset=\"0%\" stop-color=\"" + Hex(mood.groundBottom) + "\"/>"
         "<stop offset=\"50%\" stop-color=\"" + Hex(mood.groundTop) + "\"/>"
         "<stop offset=\"88%\" stop-color=\"" + Hex(mood.groundBottom) + "\"/>"
         "<stop offset=\"100%\" stop-color=\"" + Hex(below.groundBottom) + "\"/></linearGradient></defs>";
    s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"url(#ground)\"/>";

    // The last segment's hills stay below the clouds at the end of the path.
    s += Hills(bottom, top, X, Y, scale, mood, last);
    // Grass tufts and sugar dots scattered over the ground.
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(Unit(seed, 100 + i) * 1080.0 - 540.0);
        const float y = bottom + static_cast<float>(Unit(seed, 200 + i) * kSegmentHeight);
        const std::uint32_t colour = i % 3 == 0 ? mood.accents[i % 4] : mood.hillDark;
        s += Circle(X(x), Y(y), (i % 3 == 0 ? 5.0f : 7.0f) * scale, Fill(colour, i % 3 == 0 ? 0.8 : 0.3));
    }

    // The path, from just below the segment to just above it.
    std::vector<Vec2> samples;
    const std::string path = PathStrokes(index * kSegmentLevels - 2, index * kSegmentLevels + kSegmentLevels + 1, X, Y, scale, mood, &samples);

    // Sweets and trees beside the path, never on it.
    std::vector<Vec2> placed;
    std::vector<std::pair<float, std::string>> decorations;
    for (int i = 0; i < 80 && placed.size() < 14; ++i) {
        // Feet low enough that the tallest sweet stays inside the segment.
        const Vec2 p{static_cast<float>(Unit(seed, 300 + i) * 960.0 - 480.0), bottom + 50.0f + static_cast<float>(Unit(seed, 400 + i) * (kSegmentHeight - 290.0f))};
        if (DistanceToPath(p, samples) < 175.0f) continue;
        bool crowded = false;
        for (const Vec2& q : placed) crowded = crowded || (p - q).LengthSquared() < 170.0f * 170.0f;
        if (crowded) continue;
        placed.push_back(p);
        const int kind = static_cast<int>(Hash(seed, 500 + i) % 6);
        const double size = 0.8 + Unit(seed, 600 + i) * 0.45;
        decorations.emplace_back(p.y, Decoration(kind, X(p.x), Y(p.y), scale * size, mood, Hash(seed, 700 + i)));
    }
    // The lower on the map, the nearer: drawn later, in front.
    std::stable_sort(decorations.begin(), decorations.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [y, svg] : decorations) s += svg;

    s += path;
    s += "</svg>";
    return s;
}

std::shared_ptr<Texture> SegmentPicture(Engine::World& world, int index, int levels) {
    const bool last = index + 1 >= SegmentCount(levels);
    const std::string path = PicturePath("Segment" + std::to_string(index + 1));
    if (world.resources.Find(path, {".png", ".svg"})) return world.resources.LoadTexture(path);
    const MapMood& mood = MoodForLevel(index * kSegmentLevels + 1);
    auto& slot = world.System<MapArtCache>().pictures[path + "/" + mood.name + (last ? "/last" : "")];
    if (!slot) {
        const int w = static_cast<int>(std::lround(kSegmentWidth * kSegmentScale));
        const int h = static_cast<int>(std::lround(kSegmentHeight * kSegmentScale));
        slot = Draw(SegmentSvg(index, mood, kSegmentScale, last), w, h, path);
    }
    return slot;
}

// Registration

void RegisterMapArt(Engine::Resources& resources) {
    auto add = [&resources](const std::string& name, const std::string& svg, int w, int h) {
        const std::string path = PicturePath(name);
        if (resources.Find(path, {".png", ".svg"})) return;
        resources.SetTexture(path, Draw(svg, w, h, path));
    };
    constexpr int kButton = 180;
    add("ButtonCurrent", ButtonSvg(kButton, 0xfff27a, 0xffa800, 0x9a4d00, 0xffffff, 0xfff0c2, false), kButton, kButton);
    add("ButtonPlayed", ButtonSvg(kButton, 0xff9ccd, 0xe0287a, 0x8c0f4a, 0xffffff, 0xffe0ef, false), kButton, kButton);
    add("ButtonLocked", ButtonSvg(kButton, 0xd8d0e4, 0x8f84a3, 0x4f4563, 0xbdb2cc, 0x8f84a3, true), kButton, kButton);
    add("Shine", ShineSvg(360), 360, 360);
    add("AvatarFrameGirl", PinSvg(200, 240, 0xff8fc6, 0xe0287a, 0x8c0f4a), 200, 240);
    add("AvatarFrameBoy", PinSvg(200, 240, 0x7fc4ff, 0x2a78e0, 0x173f86), 200, 240);
    add("Heart", HeartSvg(120, true), 120, 120);
    add("HeartEmpty", HeartSvg(120, false), 120, 120);
    add("Plus", PlusSvg(96, true), 96, 96);
    add("PlusDisabled", PlusSvg(96, false), 96, 96);
    add("BarPlate", PlateSvg(340, 100), 340, 100);
    add("VideoButton", VideoButtonSvg(180), 180, 180);
    add("WheelButton", WheelButtonSvg(180), 180, 180);
    add("BottomCap", BottomCapSvg(540, 150, MoodForLevel(1)), 540, 150);
}

std::shared_ptr<Texture> TopCapPicture(Engine::World& world, int levels) {
    const std::string path = PicturePath("TopCap");
    if (world.resources.Find(path, {".png", ".svg"})) return world.resources.LoadTexture(path);
    const int segments = SegmentCount(levels);
    const MapMood& mood = MoodForLevel(segments * kSegmentLevels);
    auto& slot = world.System<MapArtCache>().pictures[path + "/" + std::to_string(segments) + "/" + mood.name];
    if (!slot) slot = Draw(TopCapSvg(540, 310, mood, segments), 540, 310, path);
    return slot;
}

} // namespace Tavrel::Content::MapArt
