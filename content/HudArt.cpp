#include "content/HudArt.h"

#include <array>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
#include "engine/UIText.h"
#include "engine/UITextRaster.h"

namespace Tavrel::Content {

using namespace Engine;

namespace {

constexpr int kIconPixels = 160;

std::string Svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>" + body + "</svg>";
}

ShapeStyle Style(std::uint32_t top, std::uint32_t bottom, std::uint32_t outline, float outlineWidth, float gloss) {
    ShapeStyle style;
    style.fill = Color::Hex(top);
    style.fillBottom = Color::Hex(bottom);
    style.outline = Color::Hex(outline);
    style.outlineWidth = outlineWidth;
    style.gloss = gloss;
    return style;
}

std::string Lollipop() {
    return Svg("<rect x='59' y='62' width='10' height='62' rx='5' fill='#fff6e8' stroke='#b88a66' stroke-width='3'/>"
               "<circle cx='64' cy='48' r='40' fill='#ff4f9a' stroke='#9c1458' stroke-width='6'/>"
               "<path d='M64 48 m0 -6 a6 6 0 1 1 -6 6 a12 12 0 1 1 12 12 a18 18 0 1 1 -18 -18 a24 24 0 1 1 24 24 "
               "a30 30 0 1 1 -30 -30' fill='none' stroke='#ffe3f0' stroke-width='7' stroke-linecap='round'/>"
               "<ellipse cx='48' cy='30' rx='12' ry='7' fill='white' fill-opacity='0.6' transform='rotate(-30 48 30)'/>");
}

std::string Bomb() {
    return Svg("<defs><radialGradient id='b' cx='38%' cy='35%' r='70%'><stop offset='0%' stop-color='#6b6f8a'/>"
               "<stop offset='100%' stop-color='#15161f'/></radialGradient></defs>"
               "<path d='M80 34 Q92 14 108 18' fill='none' stroke='#8a5a2b' stroke-width='6' stroke-linecap='round'/>"
               "<rect x='70' y='28' width='20' height='16' rx='3' fill='#3b3e52' transform='rotate(40 80 36)'/>"
               "<circle cx='58' cy='74' r='42' fill='url(#b)' stroke='#0b0b12' stroke-width='5'/>"
               "<ellipse cx='42' cy='56' rx='13' ry='8' fill='white' fill-opacity='0.45' transform='rotate(-35 42 56)'/>"
               "<path d='M110 6 L114 16 L124 18 L115 24 L117 34 L109 27 L100 32 L103 22 L96 15 L106 15 Z' "
               "fill='#ffd23f' stroke='#ff7a1a' stroke-width='3' stroke-linejoin='round'/>");
}

std::string Switch() {
    return Svg("<circle cx='36' cy='76' r='22' fill='#3a7bff' stroke='#1d3f9e' stroke-width='5'/>"
               "<circle cx='92' cy='52' r='22' fill='#ffd21f' stroke='#b08a00' stroke-width='5'/>"
               "<path d='M28 44 Q52 10 86 22' fill='none' stroke='white' stroke-width='9' stroke-linecap='round'/>"
               "<path d='M76 10 L96 24 L74 34 Z' fill='white'/>"
               "<path d='M100 84 Q76 118 42 106' fill='none' stroke='white' stroke-width='9' stroke-linecap='round'/>"
               "<path d='M52 118 L32 104 L54 94 Z' fill='white'/>");
}

std::string ColorBomb() {
    std::string sprinkles;
    const char* colours[] = {"#ff5c6c", "#ffd21f", "#3cc84a", "#3a7bff", "#c07bff", "#ffffff"};
    const int spots[][3] = {{44, 46, 20}, {72, 38, -30}, {90, 60, 60}, {42, 74, 80}, {64, 64, 10},
                            {84, 84, -50}, {58, 90, 40}, {32, 56, -70}};
    int i = 0;
    for (const auto& s : spots) {
        sprinkles += "<rect x='" + std::to_string(s[0] - 8) + "' y='" + std::to_string(s[1] - 3) +
                     "' width='16' height='7' rx='3.5' fill='" + colours[i++ % 6] + "' transform='rotate(" +
                     std::to_string(s[2]) + " " + std::to_string(s[0]) + " " + std::to_string(s[1]) + ")'/>";
    }
    return Svg("<defs><radialGradient id='c' cx='40%' cy='35%' r='65%'><stop offset='0%' stop-color='#9a6444'/>"
               "<stop offset='100%' stop-color='#2a140a'/></radialGradient></defs>"
               "<circle cx='64' cy='66' r='50' fill='url(#c)' stroke='#1a0a04' stroke-width='6'/>" +
               sprinkles + "<ellipse cx='46' cy='40' rx='14' ry='8' fill='white' fill-opacity='0.35' transform='rotate(-25 46 40)'/>");
}

// A round alarm clock with two bells: time levels.
std::string Clock() {
    return Svg("<circle cx='30' cy='22' r='14' fill='#ffd21f' stroke='#b08a00' stroke-width='5'/>"
               "<circle cx='98' cy='22' r='14' fill='#ffd21f' stroke='#b08a00' stroke-width='5'/>"
               "<path d='M40 112 L32 124 M88 112 L96 124' stroke='#7a1f6b' stroke-width='8' stroke-linecap='round'/>"
               "<circle cx='64' cy='70' r='48' fill='#ff5c8a' stroke='#7a1f6b' stroke-width='7'/>"
               "<circle cx='64' cy='70' r='37' fill='#fff6fa'/>"
               "<path d='M64 70 L64 44 M64 70 L84 80' stroke='#3e1050' stroke-width='8' stroke-linecap='round'/>"
               "<circle cx='64' cy='70' r='6' fill='#3e1050'/>"
               "<ellipse cx='44' cy='46' rx='12' ry='7' fill='white' fill-opacity='0.6' transform='rotate(-35 44 46)'/>");
}

// The arrow under a column where fruit leaves the board.
std::string FruitExit() {
    return Svg("<path d='M40 14 L88 14 L88 60 L112 60 L64 116 L16 60 L40 60 Z' fill='#7dff7a' stroke='#1f6410' "
               "stroke-width='8' stroke-linejoin='round'/>"
               "<path d='M52 26 L52 68' stroke='white' stroke-width='8' stroke-linecap='round' stroke-opacity='0.7'/>");
}

std::string Tick() {
    return Svg("<circle cx='64' cy='64' r='54' fill='#3cc84a' stroke='white' stroke-width='10'/>"
               "<path d='M36 66 L56 86 L94 44' fill='none' stroke='white' stroke-width='16' stroke-linecap='round' "
               "stroke-linejoin='round'/>");
}

std::string Cross() {
    return Svg("<circle cx='64' cy='64' r='54' fill='#e8313a' stroke='white' stroke-width='10'/>"
               "<path d='M42 42 L86 86 M86 42 L42 86' stroke='white' stroke-width='16' stroke-linecap='round'/>");
}

// The two faces of the player: a girl with bunches, a boy with a cap.
std::string Girl() {
    return Svg("<circle cx='24' cy='52' r='16' fill='#8a3b12'/><circle cx='104' cy='52' r='16' fill='#8a3b12'/>"
               "<circle cx='24' cy='52' r='6' fill='#ff4f9a'/><circle cx='104' cy='52' r='6' fill='#ff4f9a'/>"
               "<circle cx='64' cy='70' r='40' fill='#ffd9b8' stroke='#c98a5e' stroke-width='3'/>"
               "<path d='M24 64 Q26 22 64 22 Q102 22 104 64 Q90 40 64 44 Q40 40 24 64 Z' fill='#a3491a'/>"
               "<ellipse cx='50' cy='70' rx='5' ry='7' fill='#2a1a12'/><ellipse cx='78' cy='70' rx='5' ry='7' fill='#2a1a12'/>"
               "<circle cx='52' cy='67' r='2' fill='white'/><circle cx='80' cy='67' r='2' fill='white'/>"
               "<circle cx='40' cy='84' r='7' fill='#ff8fb0' fill-opacity='0.7'/>"
               "<circle cx='88' cy='84' r='7' fill='#ff8fb0' fill-opacity='0.7'/>"
               "<path d='M52 88 Q64 100 76 88' fill='none' stroke='#b3263c' stroke-width='5' stroke-linecap='round'/>");
}

std::string Boy() {
    return Svg("<circle cx='64' cy='72' r='40' fill='#ffd2a6' stroke='#c98a5e' stroke-width='3'/>"
               "<path d='M26 60 Q30 24 64 24 Q98 24 102 60 Z' fill='#2f7bea' stroke='#1b4d9c' stroke-width='3'/>"
               "<path d='M90 56 Q112 54 118 64 Q100 66 88 62 Z' fill='#1b4d9c'/>"
               "<circle cx='64' cy='26' r='6' fill='#ffd21f'/>"
               "<path d='M30 62 Q36 56 44 62' fill='#5a3216'/>"
               "<ellipse cx='50' cy='74' rx='5' ry='7' fill='#2a1a12'/><ellipse cx='78' cy='74' rx='5' ry='7' fill='#2a1a12'/>"
               "<circle cx='52' cy='71' r='2' fill='white'/><circle cx='80' cy='71' r='2' fill='white'/>"
               "<path d='M50 90 Q64 102 78 90' fill='none' stroke='#9c3a1a' stroke-width='5' stroke-linecap='round'/>");
}

// A compliment word in fat letters with a dark outline and a drop shadow.
std::shared_ptr<Texture> Word(const std::string& word, std::uint32_t fill, std::uint32_t outline) {
    TextRequest request;
    request.text = word;
    request.fontFile = Text::kDefaultBoldFont;
    request.pixelSize = 132;
    request.color = 0xFF000000u | fill;
    request.outline = 12;
    request.outlineColor = 0xFF000000u | outline;
    request.shadowX = 0;
    request.shadowY = 10;
    request.shadowColor = 0x80000000u;
    return TextRasterCache::Shared().Get(request).texture;
}

struct ComplimentLook {
    const char* name;
    const char* word;
    std::uint32_t fill;
    std::uint32_t outline;
};
constexpr std::array<ComplimentLook, 7> kCompliments{{
    {"Good1", "Good!", 0xFFF36B, 0xC2185B},
    {"Good2", "Good!", 0x9CF36B, 0x1B7A2A},
    {"Super1", "Super!", 0x7FE3FF, 0x1D3F9E},
    {"Super2", "Super!", 0xFFB347, 0xA33A00},
    {"Super3", "Super!", 0xFF8FD0, 0x7A1F6B},
    {"Yummy1", "Yummy!", 0xFFE14D, 0x8C2BB0},
    {"Yummy2", "Yummy!", 0xFF6FA8, 0x5B1A8C},
}};

} // namespace

std::string HudPicturePath(const std::string& name) { return "Game/Hud/" + name; }

void RegisterHudArt(Resources& resources) {
    auto add = [&resources](const std::string& name, std::shared_ptr<Texture> picture) {
        const std::string path = HudPicturePath(name);
        // A picture file shipped with the game wins over the drawn one.
        if (resources.Find(path, {".png", ".svg"})) return;
        resources.SetTexture(path, std::move(picture));
    };
    auto svg = [&](const std::string& name, const std::string& text) {
        add(name, Texture::FromSvgText(text, kIconPixels, kIconPixels, name));
    };
    add("TopPanel", TextureArt::RoundedRect(1080, 470, 64, Style(0xFF9AD2, 0xD94E9E, 0x7A1F6B, 10, 0.12f)));
    add("GoalStrip", TextureArt::RoundedRect(1000, 150, 44, Style(0xFFE6F4, 0xFFC2E2, 0xA83A86, 6, 0.0f)));
    add("LimitBadge", TextureArt::Circle(250, Style(0x9B5CF0, 0x5A1E9E, 0x3A0F6E, 10, 0.45f)));
    add("AvatarFrame", TextureArt::Circle(230, Style(0xFFF3B0, 0xFFC24D, 0x7A1F6B, 10, 0.35f)));
    add("BarTrough", TextureArt::RoundedRect(480, 48, 24, Style(0x5A1A63, 0x7D3590, 0x3A0A40, 4, 0.0f)));
    add("BarFill", TextureArt::RoundedRect(480, 48, 24, Style(0xFFF07A, 0xFFA41B, 0xC96A00, 3, 0.55f)));
    add("StarOn", TextureArt::Star(96, 5, 0.48f, Style(0xFFF07A, 0xFFB21B, 0xB35A00, 5, 0.4f)));
    add("StarOff", TextureArt::Star(96, 5, 0.48f, Style(0xB99BC9, 0x8A6A9E, 0x4E2F63, 5, 0.0f)));
    add("ScoreStar", TextureArt::Star(96, 5, 0.48f, Style(0xFFF07A, 0xFFB21B, 0xB35A00, 5, 0.4f)));
    add("GoalUnknown", TextureArt::Circle(112, Style(0xE7D9F0, 0xB9A3CC, 0x7A5A92, 6, 0.4f)));
    add("BoosterPanel", TextureArt::RoundedRect(1080, 300, 64, Style(0x8A4FD6, 0x4B1C8A, 0x2C0E55, 10, 0.1f)));
    add("BoosterButton", TextureArt::Circle(190, Style(0x8EDCFF, 0x2386D9, 0x123F78, 8, 0.5f)));
    add("StockBadge", TextureArt::Circle(76, Style(0xFF6F8E, 0xD81B4A, 0xFFFFFF, 6, 0.3f)));
    add("MoreBadge", TextureArt::Circle(76, Style(0x8CEB6A, 0x2FA83A, 0xFFFFFF, 6, 0.3f)));
    svg("Lollipop", Lollipop());
    svg("Bomb", Bomb());
    svg("Switch", Switch());
    svg("ColorBomb", ColorBomb());
    svg("Clock", Clock());
    svg("FruitExit", FruitExit());
    svg("Tick", Tick());
    svg("Cross", Cross());
    svg("Girl", Girl());
    svg("Boy", Boy());
    for (const ComplimentLook& look : kCompliments) {
        if (auto word = Word(look.word, look.fill, look.outline)) add(std::string("Compliment") + look.name, word);
    }
}

std::vector<std::shared_ptr<Texture>> ComplimentPictures(Resources& resources) {
    std::vector<std::shared_ptr<Texture>> pictures;
    for (const ComplimentLook& look : kCompliments) {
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
