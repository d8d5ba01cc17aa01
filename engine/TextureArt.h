#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace Tavrel::Engine {

// How a shape made from code is painted: a fill (optionally a vertical gradient), an
// outline inside the shape's edge, and a soft glossy highlight on its upper part, which is
// what makes a plain circle read as a candy.
struct ShapeStyle {
    Color fill = Color::White();
    std::optional<Color> fillBottom;  // gradient from `fill` at the top to this at the bottom
    float outlineWidth = 0.0f;        // pixels
    Color outline = Color::Black();
    float gloss = 0.0f;  // 0..1
};

// Pictures drawn from code, anti-aliased, so the game can show candy-like art (and clean
// UI panels) before any real picture exists. Sizes are in pixels; at 100 pixels per unit a
// 100 x 100 picture is one world unit.
namespace TextureArt {

std::shared_ptr<Texture> Solid(Color colour, int width = 4, int height = 4);
// From `start` (top, or left) to `end` (bottom, or right).
std::shared_ptr<Texture> LinearGradient(int width, int height, Color start, Color end, bool vertical = true);
// A disc fading from `center` to `edge`; transparent outside.
std::shared_ptr<Texture> RadialGradient(int diameter, Color center, Color edge);
// Its slice border covers the corners, so it draws sliced at any size.
std::shared_ptr<Texture> RoundedRect(int width, int height, float radius, const ShapeStyle& style = {});
std::shared_ptr<Texture> Circle(int diameter, const ShapeStyle& style = {});
// A polygon with corners in 0..1 of the picture (x right, y down), any winding.
std::shared_ptr<Texture> Polygon(int width, int height, const std::vector<Vec2>& corners, const ShapeStyle& style = {});
// `sides` corners, the first straight up, turned by `degrees` clockwise.
std::shared_ptr<Texture> RegularPolygon(int size, int sides, float degrees, const ShapeStyle& style = {});
std::shared_ptr<Texture> Star(int size, int points, float innerRatio, const ShapeStyle& style = {});

} // namespace TextureArt

} // namespace Tavrel::Engine
