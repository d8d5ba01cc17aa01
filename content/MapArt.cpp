#include "content/MapArt.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <numbers>
#include <vector>

#include "content/PictureCache.h"
#include "content/SvgText.h"
#include "core/Theme.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::MapArt {

using Engine::Texture;
using Engine::Vec2;
using SvgText::N;

namespace {

// One mood for each block of 20 levels, the same five as the game scene's backdrops, so the
// map reads as a journey: meadow morning, lemonade shore, caramel canyon at sunset, frosting
// peaks at dusk, cocoa night. Their colours are the theme's.
constexpr MapMood kCandyMeadow{"Candy Meadow", "mapMeadow"};
constexpr MapMood kLemonadeShore{"Lemonade Shore", "mapShore"};
constexpr MapMood kCaramelCanyon{"Caramel Canyon", "mapCanyon"};
constexpr MapMood kFrostingPeaks{"Frosting Peaks", "mapPeaks"};
constexpr MapMood kCocoaNight{"Cocoa Night", "mapNight"};

constexpr std::array<const MapMood*, 5> kMoods{&kCandyMeadow, &kLemonadeShore, &kCaramelCanyon, &kFrostingPeaks,
                                               &kCocoaNight};

// A mood's colours as SVG writes them, and the few every mood shares.
struct Colours {
    std::string groundTop, groundBottom;  // the ground's gradient
    std::string hillLight, hillDark;      // rolling hills on it
    std::string pathFill, pathEdge, pathDash;
    std::array<std::string, 4> accents;   // sweets, flowers, roofs
    std::string trunk;                    // sticks and stems
    std::string shadow, highlight;        // under and on everything
    std::string stickEdge, caneEdge, gumdrop, stem, stemEdge, capEdge, flowerHeart;
    std::string cupcakeCase, cupcakeEdge, cupcakeDoor, cherryEdge;
    std::string skyTop, skyMiddle, cloud;  // the end of the path
};

Colours ColoursOf(Core::Theme& t, const MapMood& mood) {
    const std::string p = mood.palette;
    return {t.Hex(p + "GroundTop"), t.Hex(p + "GroundBottom"), t.Hex(p + "HillLight"), t.Hex(p + "HillDark"),
            t.Hex(p + "PathFill"), t.Hex(p + "PathEdge"), t.Hex(p + "PathDash"),
            {t.Hex(p + "Accent1"), t.Hex(p + "Accent2"), t.Hex(p + "Accent3"), t.Hex(p + "Accent4")}, t.Hex(p + "Trunk"),
            t.Hex("mapShadow"), t.Hex("mapHighlight"), t.Hex("mapStickEdge"), t.Hex("mapCaneEdge"), t.Hex("mapGumdrop"),
            t.Hex("mapStem"), t.Hex("mapStemEdge"), t.Hex("mapCapEdge"), t.Hex("mapFlowerHeart"), t.Hex("mapCupcakeCase"),
            t.Hex("mapCupcakeEdge"), t.Hex("mapCupcakeDoor"), t.Hex("mapCherryEdge"), t.Hex("mapSkyTop"),
            t.Hex("mapSkyMiddle"), t.Hex("mapCloud")};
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

std::string Fill(const std::string& colour, double opacity = 1.0) {
    return "fill=\"" + colour + "\"" + (opacity < 1.0 ? " fill-opacity=\"" + N(opacity) + "\"" : std::string());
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
std::string PathStrokes(int first, int last, MapX X, MapY Y, float scale, const Colours& mood, std::vector<Vec2>* samples) {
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
    stroke(mood.shadow, 0.18, 104.0f);
    s += "</g>";
    stroke(mood.pathEdge, 1.0, 100.0f);
    stroke(mood.pathFill, 1.0, 80.0f);
    stroke(mood.pathDash, 0.75, 12.0f, "stroke-dasharray=\"" + N(26 * scale) + " " + N(30 * scale) + "\"");
    return s;
}

// Rolling hills along both edges between `bottom` and `top`, laid out along the whole map so
// that a hill crossing into the next picture carries on there.
template <class MapX, class MapY>
std::string Hills(float bottom, float top, MapX X, MapY Y, float scale, const Colours& mood, bool keepBelowTop = false) {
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

// Each drawn around its foot at (x, y), `s` pixels per canvas unit times its own size.
std::string LollipopTree(const Colours& m, double x, double y, double s, const std::string& colour, const std::string& stick) {
    std::string o = Ellipse(x, y, 34 * s, 10 * s, Fill(m.shadow, 0.18));
    o += Rect(x - 6 * s, y - 110 * s, 12 * s, 110 * s, 6 * s, Fill(stick) + " stroke=\"" + m.stickEdge + "\" stroke-width=\"" + N(2 * s) + "\"");
    o += Circle(x, y - 140 * s, 52 * s, Fill(colour) + " stroke=\"" + m.highlight + "\" stroke-width=\"" + N(8 * s) + "\"");
    o += Circle(x, y - 140 * s, 30 * s, "fill=\"none\" stroke=\"" + m.highlight + "\" stroke-opacity=\"0.75\" stroke-width=\"" + N(9 * s) + "\"");
    o += Circle(x, y - 140 * s, 10 * s, Fill(m.highlight, 0.8));
    o += Ellipse(x - 20 * s, y - 162 * s, 14 * s, 8 * s, Fill(m.highlight, 0.6));
    return o;
}

std::string CandyCane(const Colours& m, double x, double y, double s, const std::string& colour) {
    const std::string d = "M" + N(x) + " " + N(y) + " L" + N(x) + " " + N(y - 120 * s) + " A" + N(26 * s) + " " + N(26 * s) +
                          " 0 0 1 " + N(x + 52 * s) + " " + N(y - 120 * s) + " L" + N(x + 52 * s) + " " + N(y - 100 * s);
    std::string o = Ellipse(x + 10 * s, y, 28 * s, 8 * s, Fill(m.shadow, 0.18));
    o += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + m.caneEdge + "\" stroke-width=\"" + N(24 * s) + "\" stroke-linecap=\"round\"/>";
    o += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + m.highlight + "\" stroke-width=\"" + N(18 * s) + "\" stroke-linecap=\"round\"/>";
    o += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + N(18 * s) +
         "\" stroke-dasharray=\"" + N(14 * s) + " " + N(14 * s) + "\"/>";
    return o;
}

std::string Gumdrops(const Colours& m, double x, double y, double s, const std::string& a, const std::string& b) {
    std::string o = Ellipse(x, y + 4 * s, 70 * s, 14 * s, Fill(m.shadow, 0.16));
    auto drop = [&](double cx, double r, const std::string& c) {
        o += "<path d=\"M" + N(cx - r) + " " + N(y) + " Q" + N(cx - r) + " " + N(y - 1.7 * r) + " " + N(cx) + " " +
             N(y - 1.7 * r) + " Q" + N(cx + r) + " " + N(y - 1.7 * r) + " " + N(cx + r) + " " + N(y) + " Z\" " + Fill(c) +
             " stroke=\"" + m.highlight + "\" stroke-opacity=\"0.5\" stroke-width=\"" + N(3 * s) + "\"/>";
        o += Ellipse(cx - r * 0.35, y - r * 1.15, r * 0.25, r * 0.16, Fill(m.highlight, 0.65));
    };
    drop(x - 34 * s, 30 * s, a);
    drop(x + 30 * s, 26 * s, b);
    drop(x - 2 * s, 36 * s, a == b ? m.gumdrop : b);
    return o;
}

std::string Mushroom(const Colours& m, double x, double y, double s, const std::string& cap) {
    std::string o = Ellipse(x, y, 40 * s, 10 * s, Fill(m.shadow, 0.18));
    o += Rect(x - 16 * s, y - 52 * s, 32 * s, 52 * s, 12 * s, Fill(m.stem) + " stroke=\"" + m.stemEdge + "\" stroke-width=\"" + N(3 * s) + "\"");
    o += "<path d=\"M" + N(x - 58 * s) + " " + N(y - 44 * s) + " Q" + N(x) + " " + N(y - 130 * s) + " " + N(x + 58 * s) + " " +
         N(y - 44 * s) + " Z\" " + Fill(cap) + " stroke=\"" + m.capEdge + "\" stroke-opacity=\"0.5\" stroke-width=\"" + N(4 * s) + "\"/>";
    o += Circle(x - 22 * s, y - 66 * s, 9 * s, Fill(m.highlight, 0.9)) + Circle(x + 14 * s, y - 78 * s, 11 * s, Fill(m.highlight, 0.9)) +
         Circle(x + 32 * s, y - 56 * s, 7 * s, Fill(m.highlight, 0.9));
    return o;
}

std::string Flowers(const Colours& m, double x, double y, double s, const std::string& a, const std::string& b) {
    std::string o;
    const double spots[][2] = {{-30, 0}, {8, -18}, {34, 6}, {-6, 20}};
    int i = 0;
    for (const auto& p : spots) {
        const double cx = x + p[0] * s, cy = y + p[1] * s;
        const std::string& petal = i++ % 2 == 0 ? a : b;
        for (int k = 0; k < 5; ++k) {
            const double ang = k * 2 * std::numbers::pi / 5;
            o += Circle(cx + std::cos(ang) * 9 * s, cy + std::sin(ang) * 9 * s, 7 * s, Fill(petal));
        }
        o += Circle(cx, cy, 6 * s, Fill(m.flowerHeart));
    }
    return o;
}

std::string Cupcake(const Colours& m, double x, double y, double s, const std::string& frosting, const std::string& roof) {
    std::string o = Ellipse(x, y, 70 * s, 14 * s, Fill(m.shadow, 0.18));
    o += "<path d=\"M" + N(x - 56 * s) + " " + N(y - 70 * s) + " L" + N(x + 56 * s) + " " + N(y - 70 * s) + " L" + N(x + 44 * s) +
         " " + N(y) + " L" + N(x - 44 * s) + " " + N(y) + " Z\" " + Fill(m.cupcakeCase) + " stroke=\"" + m.cupcakeEdge + "\" stroke-width=\"" + N(4 * s) + "\"/>";
    for (int k = -2; k <= 2; ++k)
        o += "<path d=\"M" + N(x + k * 20 * s) + " " + N(y - 68 * s) + " L" + N(x + k * 17 * s) + " " + N(y - 2 * s) +
             "\" stroke=\"" + m.cupcakeEdge + "\" stroke-opacity=\"0.45\" stroke-width=\"" + N(3 * s) + "\"/>";
    o += Rect(x - 14 * s, y - 44 * s, 28 * s, 44 * s, 12 * s, Fill(m.cupcakeDoor));
    o += Ellipse(x, y - 82 * s, 66 * s, 26 * s, Fill(frosting) + " stroke=\"" + m.highlight + "\" stroke-opacity=\"0.6\" stroke-width=\"" + N(4 * s) + "\"");
    o += Ellipse(x, y - 108 * s, 46 * s, 24 * s, Fill(frosting));
    o += Ellipse(x, y - 128 * s, 26 * s, 16 * s, Fill(frosting));
    o += Circle(x, y - 150 * s, 12 * s, Fill(roof) + " stroke=\"" + m.cherryEdge + "\" stroke-width=\"" + N(2 * s) + "\"");
    o += Ellipse(x - 24 * s, y - 96 * s, 16 * s, 7 * s, Fill(m.highlight, 0.55));
    return o;
}

std::string Decoration(int kind, double x, double y, double s, const Colours& mood, std::uint32_t seed) {
    const auto& a = mood.accents;
    const std::string& c1 = a[seed % 4];
    const std::string& c2 = a[(seed / 4 + 1) % 4];
    switch (kind) {
    case 0: return LollipopTree(mood, x, y, s, c1, mood.trunk);
    case 1: return CandyCane(mood, x, y, s, c1);
    case 2: return Gumdrops(mood, x, y, s, c1, c2);
    case 3: return Mushroom(mood, x, y, s, c1);
    case 4: return Cupcake(mood, x, y, s, c1, c2);
    default: return Flowers(mood, x, y, s, c1, c2);
    }
}

float DistanceToPath(Vec2 p, const std::vector<Vec2>& samples) {
    float best = 1e9f;
    for (const Vec2& q : samples) best = std::min(best, (p - q).LengthSquared());
    return std::sqrt(best);
}

const MapMood& PreviousMood(int index) { return MoodForLevel(std::max(1, index * kSegmentLevels)); }

// The meadow below level 1, where the path starts at a candy gate.
std::string BottomCapSvg(int w, int h, const Colours& mood) {
    const float scale = static_cast<float>(w) / kSegmentWidth;
    auto X = [&](float x) { return (x + kSegmentWidth * 0.5f) * scale; };
    auto Y = [&](float y) { return (kBottomCap - y) * scale; };
    std::string s = Open(w, h);
    s += "<defs>" + Gradient("g", mood.groundBottom, mood.hillDark) + "</defs>";
    s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"url(#g)\"/>";
    const double k = w / 1080.0;
    s += Hills(0.0f, kBottomCap, X, Y, scale, mood);
    s += Flowers(mood, 200 * k, h * 0.45, k * 1.2, mood.accents[0], mood.accents[1]);
    s += Flowers(mood, 860 * k, h * 0.6, k * 1.2, mood.accents[2], mood.accents[3]);
    s += Gumdrops(mood, 780 * k, h * 0.35, k, mood.accents[3], mood.accents[0]);
    s += PathStrokes(-4, 1, X, Y, scale, mood, nullptr);
    s += "</svg>";
    return s;
}

// Above the last level: the path climbs into pink clouds.
std::string TopCapSvg(int w, int h, const Colours& mood, int segments) {
    const float scale = static_cast<float>(w) / kSegmentWidth;
    const float bottom = SegmentBottom(segments);
    auto X = [&](float x) { return (x + kSegmentWidth * 0.5f) * scale; };
    auto Y = [&](float y) { return (bottom + kTopCap - y) * scale; };
    std::string s = Open(w, h);
    s += "<defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"" +
         mood.skyTop + "\"/><stop offset=\"58%\" stop-color=\"" + mood.skyMiddle + "\"/><stop offset=\"80%\" stop-color=\"" +
         mood.groundBottom + "\"/><stop offset=\"100%\" stop-color=\"" + mood.groundBottom + "\"/></linearGradient></defs>";
    s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"url(#g)\"/>";
    const double k = w / 1080.0;
    const int end = segments * kSegmentLevels;
    s += PathStrokes(end - 2, end + 3, X, Y, scale, mood, nullptr);
    const double clouds[][3] = {{90, 0.72, 120}, {300, 0.8, 150}, {540, 0.74, 130}, {780, 0.82, 160}, {1000, 0.76, 120},
                                {180, 0.25, 90}, {880, 0.3, 100}, {520, 0.16, 70}};
    for (const auto& c : clouds) {
        const double cx = c[0] * k, cy = c[1] * h, r = c[2] * k;
        s += Circle(cx, cy, r, Fill(mood.cloud, 0.85)) + Circle(cx - r * 0.8, cy + r * 0.25, r * 0.7, Fill(mood.cloud, 0.85)) +
             Circle(cx + r * 0.8, cy + r * 0.3, r * 0.65, Fill(mood.cloud, 0.85));
    }
    s += "</svg>";
    return s;
}

// Segments are drawn at this many picture pixels per canvas unit: ground and path are soft,
// and a tall map of full-size pictures would cost a lot of memory.
constexpr float kSegmentScale = 0.5f;

} // namespace

int SegmentCount(int levels) { return std::max(1, (levels + kSegmentLevels - 1) / kSegmentLevels); }

Vec2 LevelPosition(int level) { return RawPosition(level - 1); }

float SegmentBottom(int index) { return kBottomCap + static_cast<float>(index) * kSegmentHeight; }

float ContentHeight(int levels) { return kBottomCap + static_cast<float>(SegmentCount(levels)) * kSegmentHeight + kTopCap; }

const MapMood& MoodForLevel(int level) {
    const int block = std::max(0, level - 1) / 20;
    return *kMoods[static_cast<std::size_t>(block) % kMoods.size()];
}

Engine::Color MoodBackground(Engine::World& world, const MapMood& mood) {
    return Core::Theme::Of(world).Colour(std::string(mood.palette) + "Background");
}

std::string PicturePath(const std::string& name) { return "Map/" + name; }

std::string SegmentSvg(Core::Theme& theme, int index, const MapMood& moodName, float scale, bool last) {
    const Colours mood = ColoursOf(theme, moodName);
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
    const std::string below = theme.Hex(std::string(PreviousMood(index).palette) + "GroundBottom");
    s += "<defs><linearGradient id=\"ground\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
         "<stop offset=\"0%\" stop-color=\"" + mood.groundBottom + "\"/>"
         "<stop offset=\"50%\" stop-color=\"" + mood.groundTop + "\"/>"
         "<stop offset=\"88%\" stop-color=\"" + mood.groundBottom + "\"/>"
         "<stop offset=\"100%\" stop-color=\"" + below + "\"/></linearGradient></defs>";
    s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"url(#ground)\"/>";

    // The last segment's hills stay below the clouds at the end of the path.
    s += Hills(bottom, top, X, Y, scale, mood, last);
    // Grass tufts and sugar dots scattered over the ground.
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(Unit(seed, 100 + i) * 1080.0 - 540.0);
        const float y = bottom + static_cast<float>(Unit(seed, 200 + i) * kSegmentHeight);
        const std::string& colour = i % 3 == 0 ? mood.accents[i % 4] : mood.hillDark;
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

// The pictures along the path share the UI's cache; a file of their name replaces them.
std::shared_ptr<Texture> SegmentPicture(Engine::World& world, int index, int levels) {
    const bool last = index + 1 >= SegmentCount(levels);
    const int w = static_cast<int>(std::lround(kSegmentWidth * kSegmentScale));
    const int h = static_cast<int>(std::lround(kSegmentHeight * kSegmentScale));
    return PictureCache::Of(world).GetDrawn(
        PicturePath("Segment" + std::to_string(index + 1)), w, h,
        [&] { return SegmentSvg(Core::Theme::Of(world), index, MoodForLevel(index * kSegmentLevels + 1), kSegmentScale, last); },
        last ? "last" : "");
}

std::shared_ptr<Texture> BottomCapPicture(Engine::World& world) {
    return PictureCache::Of(world).GetDrawn(PicturePath("BottomCap"), 540, 150, [&] {
        return BottomCapSvg(540, 150, ColoursOf(Core::Theme::Of(world), MoodForLevel(1)));
    }, "");
}

std::shared_ptr<Texture> TopCapPicture(Engine::World& world, int levels) {
    const int segments = SegmentCount(levels);
    return PictureCache::Of(world).GetDrawn(
        PicturePath("TopCap"), 540, 310,
        [&] { return TopCapSvg(540, 310, ColoursOf(Core::Theme::Of(world), MoodForLevel(segments * kSegmentLevels)), segments); },
        std::to_string(segments));
}

} // namespace Tavrel::Content::MapArt
