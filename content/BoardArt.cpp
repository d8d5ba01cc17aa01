#include "content/BoardArt.h"

#include <array>
#include <string>

#include "engine/Texture.h"

namespace Tavrel::Content {

namespace {

constexpr int kPixels = 160;  // drawn once at this size, scaled by the renderer

struct CandyLook {
    const char* name;
    const char* light;
    const char* mid;
    const char* dark;
    const char* shape;  // an SVG element filled with the candy's gradient (url(#body))
};

// Each colour has its own silhouette.
const std::array<CandyLook, 6> kCandies{{
    {"Blue", "#8fc2ff", "#3a7bff", "#1d3f9e",
     "<path d='M64 10 L112 38 L112 90 L64 118 L16 90 L16 38 Z' stroke-linejoin='round'/>"},
    {"Green", "#a6f08e", "#3cc84a", "#1c7a2a", "<rect x='16' y='16' width='96' height='96' rx='26'/>"},
    {"Orange", "#ffd08a", "#ff8c1a", "#b04f00", "<circle cx='64' cy='64' r='50'/>"},
    {"Purple", "#e2b3ff", "#a04ee0", "#5b2289",
     "<path d='M64 8 L80 44 L120 48 L90 76 L98 116 L64 96 L30 116 L38 76 L8 48 L48 44 Z' stroke-linejoin='round'/>"},
    {"Red", "#ff9aa0", "#e8313a", "#8c1219", "<ellipse cx='64' cy='64' rx='54' ry='40'/>"},
    {"Yellow", "#fff3a0", "#ffd21f", "#b08a00", "<path d='M64 8 L118 64 L64 120 L10 64 Z' stroke-linejoin='round'/>"},
}};

std::string Svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>" + body + "</svg>";
}

std::string BodyGradient(const CandyLook& c) {
    return std::string("<defs><linearGradient id='body' x1='0%' y1='0%' x2='0%' y2='100%'>") + "<stop offset='0%' stop-color='" +
           c.light + "'/><stop offset='55%' stop-color='" + c.mid + "'/><stop offset='100%' stop-color='" + c.dark +
           "'/></linearGradient></defs>";
}

std::string CandyShape(const CandyLook& c) {
    const std::string shape(c.shape);
    // The outline, the body, then a soft gloss highlight near the top left.
    std::string outline = shape;
    outline.insert(outline.find(' '), std::string(" fill='none' stroke='") + c.dark + "' stroke-width='8'");
    std::string body = shape;
    body.insert(body.find(' '), " fill='url(#body)'");
    return outline + body +
           "<ellipse cx='50' cy='42' rx='20' ry='11' fill='white' fill-opacity='0.55' transform='rotate(-25 50 42)'/>"
           "<circle cx='80' cy='84' r='5' fill='white' fill-opacity='0.25'/>";
}

std::string Candy(const CandyLook& c) { return Svg(BodyGradient(c) + CandyShape(c)); }

std::string Striped(const CandyLook& c, bool horizontal) {
    std::string stripes;
    for (int i = 0; i < 3; ++i) {
        const int at = 40 + i * 24;
        stripes += horizontal ? "<rect x='14' y='" + std::to_string(at - 5) + "' width='100' height='10' rx='5'"
                              : "<rect x='" + std::to_string(at - 5) + "' y='14' width='10' height='100' rx='5'";
        stripes += " fill='white' fill-opacity='0.85'/>";
    }
    return Svg(BodyGradient(c) + CandyShape(c) + stripes);
}

std::string Wrapped(const CandyLook& c) {
    // A candy in a twisted wrapper: the ends stick out to both sides.
    std::string ends = std::string("<path d='M22 64 L2 40 L6 64 L2 88 Z' fill='") + c.mid + "' stroke='" + c.dark +
                       "' stroke-width='4' stroke-linejoin='round'/>" + "<path d='M106 64 L126 40 L122 64 L126 88 Z' fill='" +
                       c.mid + "' stroke='" + c.dark + "' stroke-width='4' stroke-linejoin='round'/>";
    std::string body = std::string("<circle cx='64' cy='64' r='44' fill='url(#body)' stroke='") + c.dark +
                       "' stroke-width='7'/>" +
                       "<path d='M34 40 L94 88 M34 64 L70 94 M58 34 L94 64' stroke='white' stroke-opacity='0.6' "
                       "stroke-width='7' stroke-linecap='round'/>" +
                       "<ellipse cx='50' cy='44' rx='16' ry='9' fill='white' fill-opacity='0.55' transform='rotate(-25 50 44)'/>";
    return Svg(BodyGradient(c) + ends + body);
}

std::string ColorBomb() {
    std::string sprinkles;
    const char* colours[] = {"#ff5c6c", "#ffd21f", "#3cc84a", "#3a7bff", "#c07bff", "#ff9a3c", "#ffffff"};
    const int spots[][3] = {{44, 44, 20},  {70, 36, -30}, {88, 56, 60},  {40, 70, 80},  {62, 62, 10},
                            {84, 82, -50}, {56, 88, 40},  {30, 54, -70}, {72, 96, 20}, {98, 70, 35}};
    int i = 0;
    for (const auto& s : spots) {
        sprinkles += "<rect x='" + std::to_string(s[0] - 7) + "' y='" + std::to_string(s[1] - 3) +
                     "' width='14' height='6' rx='3' fill='" + colours[i++ % 7] + "' transform='rotate(" +
                     std::to_string(s[2]) + " " + std::to_string(s[0]) + " " + std::to_string(s[1]) + ")'/>";
    }
    return Svg("<defs><radialGradient id='ball' cx='40%' cy='35%' r='65%'><stop offset='0%' stop-color='#8a5a3c'/>"
               "<stop offset='100%' stop-color='#2a140a'/></radialGradient></defs>"
               "<circle cx='64' cy='64' r='52' fill='url(#ball)' stroke='#1a0a04' stroke-width='6'/>" +
               sprinkles + "<ellipse cx='46' cy='40' rx='14' ry='8' fill='white' fill-opacity='0.35' transform='rotate(-25 46 40)'/>");
}

std::string Marshmallow() {
    return Svg("<defs><linearGradient id='m' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='#ffffff'/>"
               "<stop offset='100%' stop-color='#f3c8dc'/></linearGradient></defs>"
               "<rect x='10' y='14' width='108' height='100' rx='34' fill='url(#m)' stroke='#d48aab' stroke-width='6'/>"
               "<ellipse cx='64' cy='38' rx='36' ry='10' fill='white' fill-opacity='0.8'/>"
               "<path d='M30 84 Q64 98 98 84' stroke='#e5a8c4' stroke-width='5' fill='none' stroke-linecap='round'/>");
}

std::string Chocolate() {
    return Svg("<defs><linearGradient id='c' x1='0%' y1='0%' x2='100%' y2='100%'><stop offset='0%' stop-color='#9a5b32'/>"
               "<stop offset='100%' stop-color='#4a2410'/></linearGradient></defs>"
               "<rect x='6' y='6' width='116' height='116' rx='12' fill='url(#c)' stroke='#2e1406' stroke-width='6'/>"
               "<path d='M64 10 L64 118 M10 64 L118 64' stroke='#2e1406' stroke-width='5'/>"
               "<path d='M16 16 L56 16 M72 16 L112 16 M16 72 L56 72 M72 72 L112 72' stroke='#c48a5c' stroke-width='4' "
               "stroke-linecap='round' stroke-opacity='0.7'/>");
}

std::string Unbreakable() {
    return Svg("<defs><linearGradient id='s' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='#c9ced6'/>"
               "<stop offset='100%' stop-color='#6b7280'/></linearGradient></defs>"
               "<rect x='6' y='6' width='116' height='116' rx='10' fill='url(#s)' stroke='#3b414b' stroke-width='6'/>"
               "<path d='M6 44 L122 44 M6 84 L122 84 M50 6 L50 44 M86 44 L86 84 M40 84 L40 122' stroke='#4b525d' "
               "stroke-width='5'/>"
               "<circle cx='20' cy='20' r='5' fill='#e5e7eb'/><circle cx='108' cy='20' r='5' fill='#e5e7eb'/>"
               "<circle cx='20' cy='108' r='5' fill='#e5e7eb'/><circle cx='108' cy='108' r='5' fill='#e5e7eb'/>");
}

std::string Cherry() {
    return Svg("<defs><radialGradient id='r' cx='35%' cy='35%' r='65%'><stop offset='0%' stop-color='#ff8a8a'/>"
               "<stop offset='100%' stop-color='#a10d1e'/></radialGradient></defs>"
               "<path d='M44 80 Q52 36 78 18 M86 78 Q80 44 78 18' stroke='#3f7a1f' stroke-width='7' fill='none' "
               "stroke-linecap='round'/>"
               "<path d='M78 18 Q100 10 110 26 Q92 32 78 18 Z' fill='#4caf2c'/>"
               "<circle cx='42' cy='88' r='26' fill='url(#r)' stroke='#6b0512' stroke-width='5'/>"
               "<circle cx='88' cy='86' r='26' fill='url(#r)' stroke='#6b0512' stroke-width='5'/>"
               "<circle cx='34' cy='80' r='6' fill='white' fill-opacity='0.7'/><circle cx='80' cy='78' r='6' fill='white' "
               "fill-opacity='0.7'/>");
}

std::string Watermelon() {
    return Svg("<path d='M8 40 A56 56 0 0 0 120 40 Z' fill='#2f9e3a'/>"
               "<path d='M16 40 A48 48 0 0 0 112 40 Z' fill='#c9f2b0'/>"
               "<path d='M22 40 A42 42 0 0 0 106 40 Z' fill='#ff4d5e'/>"
               "<ellipse cx='44' cy='54' rx='3' ry='5' fill='#2a1a12'/><ellipse cx='64' cy='64' rx='3' ry='5' fill='#2a1a12'/>"
               "<ellipse cx='84' cy='54' rx='3' ry='5' fill='#2a1a12'/><ellipse cx='54' cy='74' rx='3' ry='5' fill='#2a1a12'/>"
               "<ellipse cx='74' cy='74' rx='3' ry='5' fill='#2a1a12'/>"
               "<path d='M8 40 L120 40' stroke='#1f6e28' stroke-width='5' stroke-linecap='round'/>");
}

std::string Layer(const char* fill, const char* stroke, float opacity, const std::string& extra = {}) {
    return Svg(std::string("<rect x='3' y='3' width='122' height='122' rx='16' fill='") + fill + "' fill-opacity='" +
               std::to_string(opacity) + "' stroke='" + stroke + "' stroke-width='5'/>" + extra);
}

std::string Ice() {
    return Layer("#bfe8ff", "#ffffff", 0.55f,
                 "<path d='M20 40 L48 18 M18 70 L70 20 M60 110 L110 60' stroke='white' stroke-width='6' "
                 "stroke-linecap='round' stroke-opacity='0.8'/>");
}

std::string Honey() {
    return Layer("#f5a623", "#c47a0a", 0.75f,
                 "<path d='M3 30 Q20 46 36 30 Q52 50 68 30 Q84 46 100 30 Q114 44 125 30' stroke='#ffd37a' "
                 "stroke-width='6' fill='none'/>");
}

} // namespace

void RegisterBoardArt(Engine::Resources& resources) {
    auto add = [&resources](const std::string& name, const std::string& svg) {
        const std::string path = "Game/" + name;
        // A picture file shipped with the game wins over the drawn one.
        if (resources.Find(path, {".png", ".svg"})) return;
        resources.SetTexture(path, Engine::Texture::FromSvgText(svg, kPixels, kPixels, name));
    };
    for (const CandyLook& c : kCandies) {
        const std::string base = std::string(c.name) + "Candy";
        add(base, Candy(c));
        add(base + "HorizontalStriped", Striped(c, true));
        add(base + "VerticalStriped", Striped(c, false));
        add(base + "Wrapped", Wrapped(c));
    }
    add("ColorBomb", ColorBomb());
    add("Marshmallow", Marshmallow());
    add("Chocolate", Chocolate());
    add("Unbreakable", Unbreakable());
    add("Cherry", Cherry());
    add("Watermelon", Watermelon());
    add("Honey", Honey());
    add("Ice", Ice());
    add("Syrup1", Layer("#ff7eb6", "#e0528f", 0.45f));
    add("Syrup2", Layer("#d6336c", "#a3174b", 0.6f, "<rect x='18' y='18' width='92' height='92' rx='12' fill='none' "
                                                   "stroke='#ff9cc5' stroke-width='4'/>"));
    add("LightBgTile", Svg("<rect x='0' y='0' width='128' height='128' fill='#e6ecff' fill-opacity='0.55'/>"));
    add("DarkBgTile", Svg("<rect x='0' y='0' width='128' height='128' fill='#b7c3ea' fill-opacity='0.55'/>"));
}

} // namespace Tavrel::Content
