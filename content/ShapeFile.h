#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::Content {

// Pictures the game draws itself from a few numbers (a panel, a badge, a glow, a sky)
// are described in a shapes file beside the pictures of their folder, "<folder>/Shapes.json":
//
//   { "shapes": {
//       "TopPanel": {"shape": "roundedRect", "width": 1080, "height": 470, "radius": 64,
//                    "colours": "hudTopPanel", "outline": 10, "gloss": 0.12},
//       "Glow": {"shape": "radialGradient", "size": 256, "centre": "gameBoosterGlow",
//                "edge": {"colour": "gameBoosterGlow", "alpha": 0}} } }
//
// The colours are palette names of the theme (docs/themes/README.md lists the fields). A
// reskin's shapes file lies over the game's entry by entry, and a picture file
// "<folder>/<Name>.png" or ".svg" replaces the shape of that name. A wrong entry is reported
// (the file and the entry named) and draws as the magenta placeholder.
class ShapeFile {
public:
    // Reads "<folder>/Shapes" from every resource root and from memory.
    ShapeFile(Engine::World& world, std::string folder);

    // The file's name in messages ("Game/Hud/Shapes.json").
    const std::string& FileName() const { return fileName; }
    // The shapes it describes, sorted.
    std::vector<std::string> Names() const;
    // The shape of that name drawn in the theme's colours; the placeholder when the file
    // has no such entry or the entry is wrong (reported once).
    std::shared_ptr<Engine::Texture> Draw(const std::string& name) const;

    // A colour of a shape: a palette name, lightened towards white, darkened towards black,
    // and its alpha scaled.
    struct Colour {
        std::string name;
        float lighten = 0.0f;
        float darken = 0.0f;
        float alpha = 1.0f;
    };
    // One entry, read and checked; `problem` says what is wrong with a wrong one.
    struct Shape {
        enum class Kind { RoundedRect, Circle, Star, LinearGradient, RadialGradient } kind = Kind::Circle;
        int width = 0, height = 0;  // a circle's, star's or radial gradient's size is its width
        float radius = 0.0f;
        int points = 5;
        float inner = 0.48f;
        float outline = 0.0f, gloss = 0.0f;
        std::optional<Colour> top, bottom, edge, centre;
        std::string problem;
    };

private:
    Engine::World& world;
    std::string folder;
    std::string fileName;
    std::map<std::string, Shape> shapes;
};

// The picture "<folder>/<name>": a picture file of that path when one ships, otherwise the
// shape of that name in the folder's shapes file. Kept with the resources under its path,
// so it is drawn once.
std::shared_ptr<Engine::Texture> ShapePicture(Engine::World& world, std::string_view folder, std::string_view name);

// Draws every shape of the folder's shapes file now and keeps each under its path, except
// those a picture file of that path replaces.
void RegisterShapes(Engine::World& world, std::string_view folder);

} // namespace Tavrel::Content
