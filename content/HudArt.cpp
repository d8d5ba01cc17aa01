#include "content/HudArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "content/TypeScale.h"
#include "core/Theme.h"

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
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

// Shapes drawn from code at a size the HUD's layout needs: their geometry is here, their
// colours are the palette's "<colours>Top", "<colours>Bottom" and "<colours>Edge".
enum class Shape { RoundedRect, Circle, Star };
struct HudShape {
    const char* name;
    Shape shape;
    int width;
    int height;  // a rounded rectangle's; circles and stars are `width` across
    float radius;
    const char* colours;
    float outlineWidth;
    float gloss;
};
constexpr HudShape kShapes[] = {
    {"TopPanel", Shape::RoundedRect, 1080, 470, 64, "hudTopPanel", 10, 0.12f},
    {"GoalStrip", Shape::RoundedRect, 1000, 150, 44, "hudGoalStrip", 6, 0.0f},
    {"LimitBadge", Shape::Circle, 250, 0, 0, "hudLimitBadge", 10, 0.45f},
    {"AvatarFrame", Shape::Circle, 230, 0, 0, "hudAvatarFrame", 10, 0.35f},
    {"BarTrough", Shape::RoundedRect, 480, 48, 24, "hudBarTrough", 4, 0.0f},
    {"BarFill", Shape::RoundedRect, 480, 48, 24, "hudBarFill", 3, 0.55f},
    {"StarOn", Shape::Star, 96, 0, 0, "hudStar", 5, 0.4f},
    {"StarOff", Shape::Star, 96, 0, 0, "hudStarOff", 5, 0.0f},
    {"ScoreStar", Shape::Star, 96, 0, 0, "hudStar", 5, 0.4f},
    {"GoalUnknown", Shape::Circle, 112, 0, 0, "hudGoalUnknown", 6, 0.4f},
    {"BoosterPanel", Shape::RoundedRect, 1080, 300, 64, "hudBoosterPanel", 10, 0.1f},
    {"BoosterButton", Shape::Circle, 190, 0, 0, "hudBoosterButton", 8, 0.5f},
    {"StockBadge", Shape::Circle, 76, 0, 0, "hudStockBadge", 6, 0.3f},
    {"MoreBadge", Shape::Circle, 76, 0, 0, "hudMoreBadge", 6, 0.3f},
};

std::shared_ptr<Texture> DrawShape(Core::Theme& theme, const HudShape& shape) {
    const std::string key = shape.colours;
    ShapeStyle style;
    style.fill = theme.Colour(key + "Top");
    style.fillBottom = theme.Colour(key + "Bottom");
    style.outline = theme.Colour(key + "Edge");
    style.outlineWidth = shape.outlineWidth;
    style.gloss = shape.gloss;
    switch (shape.shape) {
        case Shape::RoundedRect: return TextureArt::RoundedRect(shape.width, shape.height, shape.radius, style);
        case Shape::Circle: return TextureArt::Circle(shape.width, style);
        case Shape::Star: return TextureArt::Star(shape.width, 5, 0.48f, style);
    }
    return nullptr;
}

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
    for (const HudShape& shape : kShapes) add(shape.name, DrawShape(theme, shape));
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
