#include "content/HudArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "content/ShapeFile.h"
#include "content/TypeScale.h"
#include "core/Theme.h"

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/UIText.h"
#include "engine/UITextRaster.h"
#include "engine/World.h"

namespace Tavrel::Content {

using namespace Engine;

namespace {

constexpr int kIconPixels = 160;

// The fixed pictures: files under assets/Game/Hud/, each drawn at the icon size whatever
// size its file states.
constexpr const char* kIconFiles[] = {"Lollipop", "Bomb", "Switch", "ColorBomb", "Clock", "FruitExit",
                                      "Tick", "Cross", "Girl", "Boy"};

std::uint32_t Argb(Color c) {
    auto byte = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// A compliment word in the rounded display face, fat with a dark outline and a drop shadow,
// drawn large enough to stay crisp over a board on a big screen; in the palette's
// "hudCompliment<name>" and "hudCompliment<name>Edge".
std::shared_ptr<Texture> Word(Core::Theme& theme, const std::string& name, const std::string& word) {
    TextRequest request;
    request.text = word;
    const std::string& display = TypeScale::DisplayFont();
    request.fontFile = display.empty() ? std::string(Text::kDefaultBoldFont) : display;
    request.pixelSize = 160;
    request.color = Argb(theme.Colour("hudCompliment" + name));
    request.outline = 16;
    request.outlineColor = Argb(theme.Colour("hudCompliment" + name + "Edge"));
    request.shadowX = 0;
    request.shadowY = 14;
    request.shadowColor = Argb(theme.Colour("hudComplimentShadow"));
    // Drawn when a compliment first shows, not while the game loads.
    return TextRasterCache::DrawnLater(request, "Compliment" + name);
}

struct Compliment {
    const char* name;
    const char* word;
};
constexpr std::array<Compliment, 7> kCompliments{{
    {"Good1", "Good!"},
    {"Good2", "Good!"},
    {"Super1", "Super!"},
    {"Super2", "Super!"},
    {"Super3", "Super!"},
    {"Yummy1", "Yummy!"},
    {"Yummy2", "Yummy!"},
}};

} // namespace

std::string HudPicturePath(const std::string& name) { return "Game/Hud/" + name; }

void RegisterHudArt(World& world) {
    Resources& resources = world.resources;
    Core::Theme& theme = Core::Theme::Of(world);
    auto add = [&resources](const std::string& name, std::shared_ptr<Texture> picture) {
        const std::string path = HudPicturePath(name);
        // A picture file shipped with the game wins over the drawn one.
        if (resources.Find(path, {".png", ".svg"})) return;
        resources.SetTexture(path, std::move(picture));
    };
    RegisterShapes(world, "Game/Hud");
    for (const char* name : kIconFiles) {
        const std::string path = HudPicturePath(name);
        if (auto picture = resources.LoadTextureSized(path, kIconPixels, kIconPixels)) resources.SetTexture(path, picture);
    }
    for (const Compliment& look : kCompliments) {
        if (auto word = Word(theme, look.name, look.word)) add(std::string("Compliment") + look.name, word);
    }
}

std::vector<std::shared_ptr<Texture>> ComplimentPictures(Resources& resources) {
    std::vector<std::shared_ptr<Texture>> pictures;
    for (const Compliment& look : kCompliments) {
        pictures.push_back(resources.LoadTexture(HudPicturePath(std::string("Compliment") + look.name)));
    }
    return pictures;
}

std::string BackgroundPicturePath(int block) { return "Game/Backgrounds/" + std::to_string(block + 1); }

// Five moods, a block of 20 levels each: meadow morning, lemonade shore, caramel canyon at
// sunset, frosting peaks at dusk, cocoa night. The pictures are files under assets/.
std::vector<std::shared_ptr<Texture>> BackgroundPictures(Resources& resources) {
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int block = 0; block < kBackgroundBlocks; ++block) pictures.push_back(resources.LoadTexture(BackgroundPicturePath(block)));
    return pictures;
}

} // namespace Tavrel::Content
