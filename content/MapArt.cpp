#include "content/MapArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "content/PictureCache.h"
#include "core/Theme.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::MapArt {

using Engine::Texture;
using Engine::Vec2;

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

// The colours every part of a mood's pictures takes by role: "groundTop" is the palette's
// "<mood>GroundTop", and so on.
ColourRoles MoodColours(const MapMood& mood) {
    static constexpr const char* kRoles[] = {"groundTop", "groundBottom", "hillLight", "hillDark", "pathFill", "pathEdge",
                                             "pathDash",  "accent1",      "accent2",   "accent3",  "accent4",  "trunk"};
    ColourRoles roles;
    for (const char* role : kRoles) {
        std::string name = role;
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        roles.emplace_back(role, mood.palette + name);
    }
    return roles;
}

std::string Accent(const MapMood& mood, std::uint32_t index) { return mood.palette + std::string("Accent") + std::to_string(index % 4 + 1); }

// A part in the mood's colours, with `extra` colours by role.
PicturePart Part(std::string path, std::vector<std::pair<std::string, double>> numbers, const MapMood& mood,
                 ColourRoles extra = {}) {
    ColourRoles colours = MoodColours(mood);
    colours.insert(colours.end(), extra.begin(), extra.end());
    return {std::move(path), std::move(numbers), std::move(colours), {}};
}

// The road through the levels from `first` to `last` (indices from 0), mapped to picture
// pixels by X and Y; `samples` gets points along it in canvas units.
template <class MapX, class MapY>
PicturePart Road(int first, int last, MapX X, MapY Y, float scale, const MapMood& mood, std::vector<Vec2>* samples) {
    const std::vector<Bezier> pieces = PathPieces(first, last);
    SvgTemplate::PathData route;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Bezier& b = pieces[i];
        if (i == 0) route.steps.push_back({'M', {X(b.p0.x), Y(b.p0.y)}});
        route.steps.push_back({'C', {X(b.c1.x), Y(b.c1.y), X(b.c2.x), Y(b.c2.y), X(b.p1.x), Y(b.p1.y)}});
        if (samples) {
            for (int k = 0; k <= 16; ++k) samples->push_back(b.At(static_cast<float>(k) / 16.0f));
        }
    }
    PicturePart part = Part("Map/Path", {{"s", scale}}, mood);
    part.paths.emplace_back("route", std::move(route));
    return part;
}

// Rolling hills along both edges between `bottom` and `top`, laid out along the whole map so
// that a hill crossing into the next picture carries on there.
template <class MapX, class MapY>
void Hills(std::vector<PicturePart>& parts, float bottom, float top, MapX X, MapY Y, float scale, const MapMood& mood,
           bool keepBelowTop = false) {
    constexpr float kHillStep = 280.0f;
    const int firstHill = static_cast<int>((bottom - 400.0f) / kHillStep) - 1;
    for (int j = std::max(0, firstHill); static_cast<float>(j) * kHillStep < top + 400.0f; ++j) {
        const std::uint32_t u = static_cast<std::uint32_t>(j);
        const bool left = j % 2 == 0;
        const float y = static_cast<float>(j) * kHillStep + static_cast<float>(Unit(u, 1) * 120.0 - 60.0);
        const float x = left ? -560.0f + static_cast<float>(Unit(u, 2) * 80.0) : 560.0f - static_cast<float>(Unit(u, 3) * 80.0);
        const float rx = 260.0f + static_cast<float>(Unit(u, 4) * 120.0), ry = 170.0f + static_cast<float>(Unit(u, 5) * 80.0);
        if (y + ry < bottom - 40.0f || y - ry - 40.0f > top) continue;
        if (keepBelowTop && y + ry > top) continue;
        parts.push_back(Part("Map/Hill", {{"x", X(x)}, {"y", Y(y)}, {"rx", rx * scale}, {"ry", ry * scale}, {"s", scale}}, mood));
    }
}

// The sweets and trees beside the road, one file each under Map/Sweets.
constexpr const char* kSweets[] = {"LollipopTree", "CandyCane", "Gumdrops", "Mushroom", "Cupcake", "Flowers"};

// A sweet drawn around its foot at (x, y), `s` pixels per canvas unit times its own size, in
// two of its mood's accents; the third gumdrop stands apart when the two are one colour.
PicturePart Sweet(Core::Theme& theme, const char* kind, double x, double y, double s, const MapMood& mood,
                  const std::string& first, const std::string& second) {
    const std::string third = theme.Hex(first) == theme.Hex(second) ? "mapGumdrop" : second;
    return Part(std::string("Map/Sweets/") + kind, {{"x", x}, {"y", y}, {"s", s}}, mood,
                {{"first", first}, {"second", second}, {"third", third}});
}

float DistanceToPath(Vec2 p, const std::vector<Vec2>& samples) {
    float best = 1e9f;
    for (const Vec2& q : samples) best = std::min(best, (p - q).LengthSquared());
    return std::sqrt(best);
}

const MapMood& PreviousMood(int index) { return MoodForLevel(std::max(1, index * kSegmentLevels)); }

// The caps' pictures are as wide as a segment's and as tall as their part of the content, at
// the same scale.
constexpr int kCapWidth = 540;
constexpr int kBottomCapHeight = 150;
constexpr int kTopCapHeight = 310;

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

std::vector<PicturePart> SegmentParts(Core::Theme& theme, int index, int levels) {
    const MapMood& mood = MoodForLevel(index * kSegmentLevels + 1);
    const bool last = index + 1 >= SegmentCount(levels);
    const float scale = kSegmentScale;
    const float bottom = SegmentBottom(index), top = bottom + kSegmentHeight;
    // Canvas (content) space to picture pixels.
    auto X = [&](float x) { return (x + kSegmentWidth * 0.5f) * scale; };
    auto Y = [&](float y) { return (top - y) * scale; };
    const std::uint32_t seed = static_cast<std::uint32_t>(index) * 7919u + 17u;

    // Ground, blending in from the mood below at its foot.
    std::vector<PicturePart> parts;
    parts.push_back(Part("Map/Ground", {}, mood, {{"below", std::string(PreviousMood(index).palette) + "GroundBottom"}}));

    // The last segment's hills stay below the clouds at the end of the path.
    Hills(parts, bottom, top, X, Y, scale, mood, last);
    // Grass tufts and sugar dots scattered over the ground.
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(Unit(seed, 100 + i) * 1080.0 - 540.0);
        const float y = bottom + static_cast<float>(Unit(seed, 200 + i) * kSegmentHeight);
        if (i % 3 == 0) parts.push_back(Part("Map/Sugar", {{"x", X(x)}, {"y", Y(y)}, {"s", scale}}, mood, {{"first", Accent(mood, i)}}));
        else parts.push_back(Part("Map/Tuft", {{"x", X(x)}, {"y", Y(y)}, {"s", scale}}, mood));
    }

    // The path, from just below the segment to just above it.
    std::vector<Vec2> samples;
    PicturePart road = Road(index * kSegmentLevels - 2, index * kSegmentLevels + kSegmentLevels + 1, X, Y, scale, mood, &samples);

    // Sweets and trees beside the path, never on it.
    std::vector<Vec2> placed;
    std::vector<std::pair<float, PicturePart>> sweets;
    for (int i = 0; i < 80 && placed.size() < 14; ++i) {
        // Feet low enough that the tallest sweet stays inside the segment.
        const Vec2 p{static_cast<float>(Unit(seed, 300 + i) * 960.0 - 480.0), bottom + 50.0f + static_cast<float>(Unit(seed, 400 + i) * (kSegmentHeight - 290.0f))};
        if (DistanceToPath(p, samples) < 175.0f) continue;
        bool crowded = false;
        for (const Vec2& q : placed) crowded = crowded || (p - q).LengthSquared() < 170.0f * 170.0f;
        if (crowded) continue;
        placed.push_back(p);
        const char* kind = kSweets[Hash(seed, 500 + i) % std::size(kSweets)];
        const double size = 0.8 + Unit(seed, 600 + i) * 0.45;
        const std::uint32_t colours = Hash(seed, 700 + i);
        sweets.emplace_back(p.y, Sweet(theme, kind, X(p.x), Y(p.y), scale * size, mood, Accent(mood, colours), Accent(mood, colours / 4 + 1)));
    }
    // The lower on the map, the nearer: drawn later, in front.
    std::stable_sort(sweets.begin(), sweets.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [y, sweet] : sweets) parts.push_back(std::move(sweet));

    parts.push_back(std::move(road));
    return parts;
}

std::vector<PicturePart> BottomCapParts(Core::Theme& theme) {
    const MapMood& mood = MoodForLevel(1);
    const int w = kCapWidth, h = kBottomCapHeight;
    const float scale = static_cast<float>(w) / kSegmentWidth;
    auto X = [&](float x) { return (x + kSegmentWidth * 0.5f) * scale; };
    auto Y = [&](float y) { return (kBottomCap - y) * scale; };
    const double k = w / 1080.0;
    std::vector<PicturePart> parts;
    parts.push_back(Part("Map/Start", {}, mood));
    Hills(parts, 0.0f, kBottomCap, X, Y, scale, mood);
    parts.push_back(Sweet(theme, "Flowers", 200 * k, h * 0.45, k * 1.2, mood, Accent(mood, 0), Accent(mood, 1)));
    parts.push_back(Sweet(theme, "Flowers", 860 * k, h * 0.6, k * 1.2, mood, Accent(mood, 2), Accent(mood, 3)));
    parts.push_back(Sweet(theme, "Gumdrops", 780 * k, h * 0.35, k, mood, Accent(mood, 3), Accent(mood, 0)));
    parts.push_back(Road(-4, 1, X, Y, scale, mood, nullptr));
    return parts;
}

std::vector<PicturePart> TopCapParts(Core::Theme&, int levels) {
    const int segments = SegmentCount(levels);
    const MapMood& mood = MoodForLevel(segments * kSegmentLevels);
    const float scale = static_cast<float>(kCapWidth) / kSegmentWidth;
    const float bottom = SegmentBottom(segments);
    auto X = [&](float x) { return (x + kSegmentWidth * 0.5f) * scale; };
    auto Y = [&](float y) { return (bottom + kTopCap - y) * scale; };
    const int end = segments * kSegmentLevels;
    std::vector<PicturePart> parts;
    parts.push_back(Part("Map/EndSky", {}, mood));
    parts.push_back(Road(end - 2, end + 3, X, Y, scale, mood, nullptr));
    parts.push_back(Part("Map/EndClouds", {}, mood));
    return parts;
}

// The pictures along the path share the UI's cache; a file of their name replaces them.
std::shared_ptr<Texture> SegmentPicture(Engine::World& world, int index, int levels) {
    const bool last = index + 1 >= SegmentCount(levels);
    const int w = static_cast<int>(std::lround(kSegmentWidth * kSegmentScale));
    const int h = static_cast<int>(std::lround(kSegmentHeight * kSegmentScale));
    return PictureCache::Of(world).GetComposed(
        PicturePath("Segment" + std::to_string(index + 1)), w, h,
        [&] { return SegmentParts(Core::Theme::Of(world), index, levels); }, last ? "last" : "");
}

std::shared_ptr<Texture> BottomCapPicture(Engine::World& world) {
    return PictureCache::Of(world).GetComposed(PicturePath("BottomCap"), kCapWidth, kBottomCapHeight,
                                               [&] { return BottomCapParts(Core::Theme::Of(world)); }, "");
}

std::shared_ptr<Texture> TopCapPicture(Engine::World& world, int levels) {
    return PictureCache::Of(world).GetComposed(
        PicturePath("TopCap"), kCapWidth, kTopCapHeight, [&] { return TopCapParts(Core::Theme::Of(world), levels); },
        std::to_string(SegmentCount(levels)));
}

} // namespace Tavrel::Content::MapArt
