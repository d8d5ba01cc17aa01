#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Fwd.h"
#include "engine/WorldSystem.h"

namespace Tavrel::Core {

// The look of the game as data: the palette (named colours), the fonts and the text sizes,
// read from "theme" (assets/theme.json) when first asked for. Every resource root's theme
// file counts: one in a root searched first (a reskin's own folder, MATCH3_ASSETS) names
// only what it changes and the game's own file gives the rest. A name no file gives, or a
// file that cannot be read, is reported (in Problems() and the resources' problems, naming
// the file) and drawn in loud magenta rather than stopping the game.
//
//   { "palette": { "frameTop": "#ff9ad5", "shadow": "#2a063412" },
//     "fonts": { "regular": "/usr/share/fonts/.../DejaVuSans.ttf", "bold": "Fonts/Title" },
//     "textSizes": { "title": 72, "body": 50 } }
class Theme : public Engine::WorldSystem {
public:
    static constexpr const char* kResource = "theme";
    static constexpr Engine::Color kMissing = Engine::Color::Hex(0xFF00FF);

    explicit Theme(Engine::World& world);
    static Theme& Of(Engine::World& world);

    // A palette colour ("#rrggbb" or "#rrggbbaa" in the file).
    Engine::Color Colour(std::string_view name);
    // The same colour as SVG writes it ("#rrggbb"); its alpha is the drawing's business.
    std::string Hex(std::string_view name);
    // A font by role ("regular", "bold"): a font file or a resource path ("Fonts/Title").
    std::string Font(std::string_view role);
    // A text size by name, in canvas units.
    float TextSize(std::string_view name);

    bool HasColour(std::string_view name);
    // Whether a theme file names a font for `role` (an optional role asks before Font()).
    bool HasFont(std::string_view role);
    // Every palette name, sorted (for the tests and tools that check a theme).
    std::vector<std::string> ColourNames();

    // Reads the files now, if not done yet (the fonts of labels come from here).
    void Load() { EnsureLoaded(); }
    // Reads the files again (after roots or in-memory texts changed).
    void Reload();
    const std::vector<std::string>& Problems();

private:
    // What the files give, read once and then shared through the resources with every world
    // made from a copy of them (the playtest's games).
    struct Data {
        std::string sourceName;  // the file named in messages about names it lacks
        std::unordered_map<std::string, Engine::Color> palette;
        std::unordered_map<std::string, std::string> fonts;
        std::unordered_map<std::string, float> textSizes;
        std::vector<std::string> problems;  // those of reading the files
    };

    void EnsureLoaded(bool fresh = false);
    void LoadDocument(Data& into, const std::string& text, const std::string& file);
    void Problem(std::string message);
    void UseFonts();

    Engine::World& world;
    std::shared_ptr<const Data> data;
    std::vector<std::string> problems;
};

} // namespace Tavrel::Core
