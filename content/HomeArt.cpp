#include "content/HomeArt.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <tuple>
#include <vector>
#include <algorithm>

#include "content/PictureCache.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::HomeArt {

using Engine::Texture;

namespace {

std::string N(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

std::string Open(double w, double h) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + N(w) + "' height='" + N(h) + "' viewBox='0 0 " + N(w) +
           " " + N(h) + "'>";
}

std::string Gradient(const std::string& id, const std::string& top, const std::string& bottom) {
    return "<linearGradient id='" + id + "' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='" + top +
           "'/><stop offset='100%' stop-color='" + bottom + "'/></linearGradient>";
}

std::string Gloss(const std::string& id, double opacity = 0.7) {
    return "<linearGradient id='" + id + "' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='#ffffff' "
           "stop-opacity='" + N(opacity) + "'/><stop offset='100%' stop-color='#ffffff' stop-opacity='0'/></linearGradient>";
}

std::string Circle(double cx, double cy, double r, const std::string& attributes) {
    return "<circle cx='" + N(cx) + "' cy='" + N(cy) + "' r='" + N(r) + "' " + attributes + "/>";
}

std::string StarPoints(double cx, double cy, double outer, double inner, double turn = 0.0) {
    std::string pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5 + turn;
        const double r = i % 2 == 0 ? outer : inner;
        pts += N(cx + r * std::cos(a)) + "," + N(cy + r * std::sin(a)) + " ";
    }
    return pts;
}

// A four-pointed twinkle.
std::string Sparkle(double cx, double cy, double r, const std::string& colour = "#ffffff") {
    const double k = r * 0.22;
    return "<path d='M" + N(cx) + " " + N(cy - r) + " Q" + N(cx + k) + " " + N(cy - k) + " " + N(cx + r) + " " + N(cy) +
           " Q" + N(cx + k) + " " + N(cy + k) + " " + N(cx) + " " + N(cy + r) + " Q" + N(cx - k) + " " + N(cy + k) + " " +
           N(cx - r) + " " + N(cy) + " Q" + N(cx - k) + " " + N(cy - k) + " " + N(cx) + " " + N(cy - r) + " Z' fill='" +
           colour + "'/>";
}

// A lollipop: a stick and a disc with a white spiral.
std::string Lollipop(double cx, double cy, double r, double stick, const std::string& colour, const std::string& edge) {
    std::string s;
    s += "<rect x='" + N(cx - r * 0.12) + "' y='" + N(cy) + "' width='" + N(r * 0.24) + "' height='" + N(stick) +
         "' rx='" + N(r * 0.12) + "' fill='#fff6e8' stroke='#b88a66' stroke-width='" + N(r * 0.06) + "'/>";
    s += Circle(cx, cy, r, "fill='" + colour + "' stroke='" + edge + "' stroke-width='" + N(r * 0.12) + "'");
    // The spiral: half circles of growing radius, alternating sides.
    std::string d = "M" + N(cx) + " " + N(cy);
    double rr = r * 0.12;
    for (int i = 0; i < 5; ++i) {
        const double sign = i % 2 == 0 ? 1.0 : -1.0;
        d += " a" + N(rr) + " " + N(rr) + " 0 0 1 " + N(sign * 2 * rr) + " 0";
        rr += r * 0.085;
    }
    s += "<path d='" + d + "' fill='none' stroke='#ffffff' stroke-opacity='0.9' stroke-width='" + N(r * 0.13) +
         "' stroke-linecap='round'/>";
    s += "<ellipse cx='" + N(cx - r * 0.35) + "' cy='" + N(cy - r * 0.42) + "' rx='" + N(r * 0.3) + "' ry='" +
         N(r * 0.17) + "' fill='#ffffff' fill-opacity='0.55' transform='rotate(-30 " + N(cx - r * 0.35) + " " +
         N(cy - r * 0.42) + ")'/>";
    return s;
}

// A wrapped sweet: a round candy with twisted wrapper ends.
std::string Wrapped(double cx, double cy, double r, double degrees, const std::string& colour, const std::string& edge) {
    std::string s = "<g transform='rotate(" + N(degrees) + " " + N(cx) + " " + N(cy) + ")'>";
    for (int side : {-1, 1}) {
        const double x0 = cx + side * r * 0.8, x1 = cx + side * r * 1.75;
        s += "<polygon points='" + N(x0) + "," + N(cy) + " " + N(x1) + "," + N(cy - r * 0.7) + " " + N(x1 - side * r * 0.2) +
             "," + N(cy) + " " + N(x1) + "," + N(cy + r * 0.7) + "' fill='" + colour + "' stroke='" + edge +
             "' stroke-width='" + N(r * 0.1) + "' stroke-linejoin='round'/>";
    }
    s += Circle(cx, cy, r, "fill='" + colour + "' stroke='" + edge + "' stroke-width='" + N(r * 0.12) + "'");
    s += "<path d='M" + N(cx - r * 0.5) + " " + N(cy - r * 0.75) + " Q" + N(cx) + " " + N(cy) + " " + N(cx - r * 0.5) +
         " " + N(cy + r * 0.75) + " M" + N(cx + r * 0.2) + " " + N(cy - r * 0.95) + " Q" + N(cx + r * 0.7) + " " + N(cy) +
         " " + N(cx + r * 0.2) + " " + N(cy + r * 0.95) + "' fill='none' stroke='#ffffff' stroke-opacity='0.6' "
         "stroke-width='" + N(r * 0.14) + "'/>";
    s += "<ellipse cx='" + N(cx - r * 0.3) + "' cy='" + N(cy - r * 0.45) + "' rx='" + N(r * 0.32) + "' ry='" +
         N(r * 0.16) + "' fill='#ffffff' fill-opacity='0.6'/>";
    return s + "</g>";
}

// A row of round hill tops from x = 0 to `width`, filled down to `bottom`.
std::string Hills(double width, double baseY, double bottom, const std::vector<std::pair<double, double>>& bumps,
                  const std::string& fill, const std::string& edge) {
    std::string d = "M0 " + N(bottom) + " L0 " + N(baseY);
    double x = 0;
    for (const auto& [w, h] : bumps) {
        d += " Q" + N(x + w * 0.5) + " " + N(baseY - h * 2) + " " + N(x + w) + " " + N(baseY);
        x += w;
    }
    d += " L" + N(width) + " " + N(baseY) + " L" + N(width) + " " + N(bottom) + " Z";
    return "<path d='" + d + "' fill='" + fill + "' stroke='" + edge + "' stroke-width='5' stroke-linejoin='round'/>";
}

std::string BackgroundSvg() {
    const double w = 540, h = 960;
    std::string s = Open(w, h);
    s += "<defs><linearGradient id='sky' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='#6fc8ff'/>"
         "<stop offset='55%' stop-color='#ffc4ea'/><stop offset='100%' stop-color='#ffe3b3'/></linearGradient>"
         "<radialGradient id='glow' cx='50%' cy='50%' r='50%'><stop offset='0%' stop-color='#ffffff' stop-opacity='0.85'/>"
         "<stop offset='100%' stop-color='#ffffff' stop-opacity='0'/></radialGradient>" +
         Gradient("hill1", "#b9f5d8", "#6fd6a8") + Gradient("hill2", "#ffb3dc", "#f06aae") +
         Gradient("hill3", "#c9a0ff", "#8a4fd6") + Gradient("ground", "#8a4fd6", "#4b1c8a") + "</defs>";
    s += "<rect x='0' y='0' width='" + N(w) + "' height='" + N(h) + "' fill='url(#sky)'/>";
    // Sun rays behind the title.
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * std::numbers::pi / 8, a1 = a0 + std::numbers::pi / 16;
        const double cx = 270, cy = 250, r = 700;
        s += "<polygon points='" + N(cx) + "," + N(cy) + " " + N(cx + r * std::cos(a0)) + "," + N(cy + r * std::sin(a0)) +
             " " + N(cx + r * std::cos(a1)) + "," + N(cy + r * std::sin(a1)) + "' fill='#ffffff' fill-opacity='0.13'/>";
    }
    s += Circle(270, 250, 260, "fill='url(#glow)'");
    // Clouds.
    auto cloud = [&](double x, double y, double k) {
        std::string c = "<g fill='#ffffff' fill-opacity='0.9'>";
        c += Circle(x, y, 26 * k, "") + Circle(x + 30 * k, y - 14 * k, 32 * k, "") + Circle(x + 64 * k, y, 26 * k, "");
        c += "<rect x='" + N(x) + "' y='" + N(y - 4 * k) + "' width='" + N(64 * k) + "' height='" + N(30 * k) + "' rx='" +
             N(14 * k) + "'/></g>";
        return c;
    };
    s += cloud(40, 120, 1.0) + cloud(400, 70, 0.8) + cloud(430, 420, 0.9) + cloud(-20, 470, 0.7);
    // Three rows of candy hills, the far ones paler.
    s += Hills(w, 650, h, {{140, 40}, {120, 30}, {150, 46}, {130, 34}}, "url(#hill1)", "#4fb487");
    for (const auto& [x, y, r, c, e] : std::vector<std::tuple<double, double, double, const char*, const char*>>{
             {70, 560, 30, "#ff5c9a", "#9c1458"}, {470, 575, 22, "#3a7bff", "#1d3f9e"}}) {
        s += Lollipop(x, y, r, 650 - y + 10, c, e);
    }
    s += Hills(w, 760, h, {{110, 36}, {160, 50}, {120, 30}, {150, 44}}, "url(#hill2)", "#c2357e");
    // Icing drips along the pink hills.
    for (int i = 0; i < 9; ++i) {
        const double x = 30 + i * 60;
        s += "<ellipse cx='" + N(x) + "' cy='" + N(752 + (i % 3) * 4) + "' rx='9' ry='" + N(14 + (i % 2) * 6) +
             "' fill='#ffffff' fill-opacity='0.75'/>";
    }
    s += Hills(w, 860, h, {{180, 40}, {140, 30}, {220, 46}}, "url(#hill3)", "#5b2289");
    s += "<rect x='0' y='915' width='" + N(w) + "' height='45' fill='url(#ground)'/>";
    // Sprinkles on the near hills.
    const char* colours[] = {"#ff5c6c", "#ffd21f", "#3cc84a", "#3a7bff", "#ffffff"};
    for (int i = 0; i < 28; ++i) {
        const double x = std::fmod(i * 97.0 + 13, w), y = 860 + std::fmod(i * 53.0, 95.0);
        s += "<rect x='" + N(x) + "' y='" + N(y) + "' width='12' height='5' rx='2.5' fill='" + colours[i % 5] +
             "' transform='rotate(" + N((i * 47) % 180) + " " + N(x + 6) + " " + N(y + 2) + ")'/>";
    }
    for (int i = 0; i < 12; ++i) {
        s += Sparkle(std::fmod(i * 131.0 + 40, w), 60 + std::fmod(i * 71.0, 420.0), 5 + (i % 3) * 3);
    }
    return s + "</svg>";
}

std::string LogoBadgeSvg() {
    const double w = 900, h = 560;
    std::string s = Open(w, h);
    s += "<defs>" + Gradient("cloud", "#ff9ad5", "#e0509e") + Gradient("band", "#c97af5", "#7e2bc2") +
         Gradient("tail", "#9440cc", "#62209a") + Gloss("gloss", 0.6) +
         "<radialGradient id='halo' cx='50%' cy='50%' r='50%'><stop offset='0%' stop-color='#fff6a8' stop-opacity='0.9'/>"
         "<stop offset='100%' stop-color='#fff6a8' stop-opacity='0'/></radialGradient></defs>";
    s += "<ellipse cx='450' cy='250' rx='450' ry='260' fill='url(#halo)'/>";
    // The candy cloud the word "Sweet" sits on: overlapping scoops, outlined as one.
    const std::vector<std::tuple<double, double, double>> scoops{
        {170, 250, 105}, {300, 170, 120}, {450, 145, 128}, {600, 170, 120}, {730, 250, 105},
        {300, 300, 110}, {450, 310, 120}, {600, 300, 110}};
    for (const auto& [x, y, r] : scoops) s += Circle(x, y + 8, r + 12, "fill='#3a0f5c' fill-opacity='0.35'");
    for (const auto& [x, y, r] : scoops) s += Circle(x, y, r + 10, "fill='#6e1f78'");
    for (const auto& [x, y, r] : scoops) s += Circle(x, y, r, "fill='url(#cloud)'");
    s += "<ellipse cx='450' cy='110' rx='230' ry='60' fill='url(#gloss)'/>";
    for (const auto& [x, y, r] : std::vector<std::tuple<double, double, double>>{
             {190, 205, 8}, {255, 120, 6}, {640, 110, 7}, {720, 205, 6}, {320, 345, 6}, {585, 350, 8}}) {
        s += Circle(x, y, r, "fill='#ffffff' fill-opacity='0.8'");
    }
    // The ribbon for "Cascade", tails behind.
    for (int side : {-1, 1}) {
        const double xo = 450 + side * 330, xi = 450 + side * 430;
        s += "<polygon points='" + N(xo) + ",385 " + N(xi) + ",385 " + N(xi - side * 40) + ",435 " + N(xi) + ",490 " +
             N(xo) + ",490' fill='url(#tail)' stroke='#4a1670' stroke-width='7' stroke-linejoin='round'/>";
    }
    s += "<path d='M110 360 Q450 420 790 360 L790 470 Q450 530 110 470 Z' fill='url(#band)' stroke='#4a1670' "
         "stroke-width='8' stroke-linejoin='round'/>";
    s += "<path d='M130 372 Q450 428 770 372 L770 400 Q450 456 130 400 Z' fill='#ffffff' fill-opacity='0.3'/>";
    // Sweets around the title.
    s += Lollipop(95, 120, 62, 150, "#ffd21f", "#b08a00");
    s += Wrapped(815, 120, 48, -25, "#3cc84a", "#1c7a2a");
    s += Wrapped(90, 360, 30, 20, "#3a7bff", "#1d3f9e");
    s += Lollipop(820, 330, 40, 70, "#ff4f9a", "#9c1458");
    s += Sparkle(200, 40, 22, "#fff6a8") + Sparkle(700, 40, 18) + Sparkle(40, 250, 14) + Sparkle(870, 230, 16, "#fff6a8");
    return s + "</svg>";
}

std::string LoadingBackdropSvg() {
    const double w = 540, h = 960;
    std::string s = Open(w, h);
    s += "<defs><linearGradient id='bg' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='#ff8cc8'/>"
         "<stop offset='100%' stop-color='#7a3fd0'/></linearGradient>"
         "<radialGradient id='glow' cx='50%' cy='50%' r='50%'><stop offset='0%' stop-color='#ffffff' stop-opacity='0.6'/>"
         "<stop offset='100%' stop-color='#ffffff' stop-opacity='0'/></radialGradient></defs>";
    s += "<rect x='0' y='0' width='" + N(w) + "' height='" + N(h) + "' fill='url(#bg)'/>";
    // A soft pattern of candy dots.
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 8; ++col) {
            const double x = col * 72 + (row % 2) * 36, y = row * 72;
            s += Circle(x, y, 10, "fill='#ffffff' fill-opacity='0.08'");
        }
    }
    s += Circle(270, 430, 260, "fill='url(#glow)'");
    return s + "</svg>";
}

struct Scheme {
    const char* top;
    const char* bottom;
    const char* edge;
};

Scheme SchemeOf(const std::string& name) {
    if (name == "Pink") return {"#ff9ad5", "#e0509e", "#6e1f78"};
    if (name == "Gold") return {"#ffe36a", "#f39a12", "#8a4a00"};
    if (name == "Grey") return {"#d9d3e3", "#8d83a3", "#4e4563"};
    if (name == "Green") return {"#9bea55", "#3fa81c", "#1f6410"};
    if (name == "Red") return {"#ff8a96", "#e0313f", "#7d0f22"};
    return {"#8edcff", "#2386d9", "#123f78"};
}

std::string RoundButtonSvg(const Scheme& c, int size) {
    const double r = size / 2.0;
    std::string s = Open(size, size);
    s += "<defs>" + Gradient("body", c.top, c.bottom) + Gloss("gloss") + "</defs>";
    s += Circle(r, r + size * 0.035, r * 0.93, "fill='#000000' fill-opacity='0.25'");
    s += Circle(r, r, r * 0.9, std::string("fill='url(#body)' stroke='") + c.edge + "' stroke-width='" + N(size * 0.06) + "'");
    s += Circle(r, r, r * 0.78, "fill='none' stroke='#ffffff' stroke-opacity='0.35' stroke-width='" + N(size * 0.02) + "'");
    s += "<ellipse cx='" + N(r) + "' cy='" + N(r * 0.55) + "' rx='" + N(r * 0.6) + "' ry='" + N(r * 0.3) +
         "' fill='url(#gloss)'/>";
    return s + "</svg>";
}

std::string WideButtonSvg(const Scheme& c, int w, int h) {
    const double depth = std::max(6.0, h * 0.07), r = std::min(h * 0.42, 48.0);
    auto rect = [](double x, double y, double ww, double hh, double rr, const std::string& a) {
        return "<rect x='" + N(x) + "' y='" + N(y) + "' width='" + N(ww) + "' height='" + N(hh) + "' rx='" + N(rr) + "' " + a + "/>";
    };
    std::string s = Open(w, h);
    s += "<defs>" + Gradient("body", c.top, c.bottom) + Gloss("gloss", 0.7) + "</defs>";
    s += rect(3, depth + 3, w - 6, h - depth - 6, r, "fill='#000000' fill-opacity='0.25'");
    s += rect(3, depth, w - 6, h - depth - 3, r, std::string("fill='") + c.edge + "'");
    s += rect(3, 3, w - 6, h - depth - 3, r, std::string("fill='url(#body)' stroke='") + c.edge + "' stroke-width='6'");
    s += rect(16, 10, w - 32, (h - depth) * 0.4, r * 0.7, "fill='url(#gloss)'");
    return s + "</svg>";
}

// Icon parts: white shapes with a dark edge, and white strokes over a darker, wider stroke.
const char* kIconEdge = "#3e1050";

std::string Filled(const std::string& element, const std::string& shape) {
    return "<" + element + " " + shape + " fill='#ffffff' stroke='" + kIconEdge + "' stroke-width='7' stroke-linejoin='round'/>";
}

std::string Stroked(const std::string& d, double width) {
    return "<path d='" + d + "' fill='none' stroke='" + kIconEdge + "' stroke-width='" + N(width + 10) +
           "' stroke-linecap='round' stroke-linejoin='round'/><path d='" + d + "' fill='none' stroke='#ffffff' stroke-width='" +
           N(width) + "' stroke-linecap='round' stroke-linejoin='round'/>";
}

std::string GearPath() {
    std::string d;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = (i / 4 + ((i % 4) * 0.25 - 0.06)) * 2 * std::numbers::pi / teeth;
        const double r = (i % 4 == 1 || i % 4 == 2) ? 52 : 40;
        d += (i == 0 ? "M" : " L") + N(64 + r * std::cos(a)) + " " + N(64 + r * std::sin(a));
    }
    d += " Z M82 64 A18 18 0 1 0 46 64 A18 18 0 1 0 82 64 Z";
    return d;
}

std::string IconSvg(const std::string& name) {
    std::string s = Open(128, 128);
    if (name == "Gear") {
        s += "<path d='" + GearPath() + "' fill='#ffffff' fill-rule='evenodd' stroke='" + kIconEdge +
             "' stroke-width='7' stroke-linejoin='round'/>";
    } else if (name == "Speaker") {
        s += Filled("polygon", "points='18,48 42,48 70,22 70,106 42,80 18,80'");
        s += Stroked("M86 46 Q98 64 86 82", 9) + Stroked("M98 30 Q122 64 98 98", 9);
    } else if (name == "Note") {
        s += Filled("polygon", "points='50,30 104,16 104,38 50,52'");
        s += Filled("rect", "x='44' y='30' width='12' height='70' rx='5'") + Filled("rect", "x='98' y='16' width='12' height='70' rx='5'");
        s += Filled("ellipse", "cx='38' cy='100' rx='20' ry='15'") + Filled("ellipse", "cx='92' cy='86' rx='20' ry='15'");
    } else if (name == "Trophy") {
        s += Stroked("M32 32 Q10 32 14 52 Q18 68 38 68", 7) + Stroked("M96 32 Q118 32 114 52 Q110 68 90 68", 7);
        s += Filled("rect", "x='36' y='100' width='56' height='18' rx='5'") + Filled("rect", "x='56' y='80' width='16' height='24'");
        s += Filled("path", "d='M30 16 H98 V44 Q98 84 64 88 Q30 84 30 44 Z'");
        s += "<polygon points='" + StarPoints(64, 46, 16, 7) + "' fill='#ffd21f' stroke='#b08a00' stroke-width='3'/>";
    } else if (name == "Medal") {
        s += "<polygon points='36,6 58,6 74,52 52,52' fill='#ff5c9a' stroke='" + std::string(kIconEdge) + "' stroke-width='6' stroke-linejoin='round'/>";
        s += "<polygon points='92,6 70,6 54,52 76,52' fill='#3a7bff' stroke='" + std::string(kIconEdge) + "' stroke-width='6' stroke-linejoin='round'/>";
        s += Filled("circle", "cx='64' cy='82' r='36'");
        s += "<polygon points='" + StarPoints(64, 84, 22, 10) + "' fill='#ffd21f' stroke='#b08a00' stroke-width='3' stroke-linejoin='round'/>";
    } else if (name == "Help") {
        s += Stroked("M42 46 Q42 20 64 20 Q88 20 88 44 Q88 58 72 64 Q64 68 64 80", 14);
        s += Filled("circle", "cx='64' cy='106' r='11'");
    } else if (name == "Info") {
        s += Filled("circle", "cx='64' cy='24' r='13'") + Filled("rect", "x='52' y='48' width='24' height='68' rx='9'");
    } else if (name == "Heart") {
        s += Filled("path", "d='M64 112 C22 84 8 58 22 36 C34 18 58 22 64 42 C70 22 94 18 106 36 C120 58 106 84 64 112 Z'");
    } else if (name == "Star") {
        s += Filled("polygon", "points='" + StarPoints(64, 68, 56, 25) + "'");
    } else if (name == "Reset") {
        s += Stroked("M98 64 A34 34 0 1 1 84 36", 13);
        s += Filled("polygon", "points='70,18 104,26 88,56'");
    } else if (name == "Off") {
        s += "<path d='M22 106 L106 22' stroke='#ffffff' stroke-width='30' stroke-linecap='round'/>"
             "<path d='M22 106 L106 22' stroke='#e8313a' stroke-width='18' stroke-linecap='round'/>";
    }
    return s + "</svg>";
}

std::string SwitchTrackSvg(bool on, int w, int h) {
    const Scheme c = on ? Scheme{"#8ff04e", "#2f9e16", "#1b5e0c"} : Scheme{"#d9d3e3", "#8d83a3", "#4e4563"};
    std::string s = Open(w, h);
    s += "<defs>" + Gradient("body", c.bottom, c.top) + "</defs>";
    s += "<rect x='4' y='4' width='" + N(w - 8) + "' height='" + N(h - 8) + "' rx='" + N((h - 8) / 2.0) +
         "' fill='url(#body)' stroke='" + c.edge + "' stroke-width='7'/>";
    s += "<rect x='" + N(h * 0.3) + "' y='" + N(h * 0.16) + "' width='" + N(w - h * 0.6) + "' height='" + N(h * 0.12) +
         "' rx='" + N(h * 0.06) + "' fill='#000000' fill-opacity='0.18'/>";
    return s + "</svg>";
}

std::string SwitchKnobSvg(int size) {
    const double r = size / 2.0;
    std::string s = Open(size, size);
    s += "<defs>" + Gradient("body", "#ffffff", "#e6dcef") + "</defs>";
    s += Circle(r, r + size * 0.04, r * 0.9, "fill='#000000' fill-opacity='0.25'");
    s += Circle(r, r, r * 0.88, "fill='url(#body)' stroke='#6e5a82' stroke-width='" + N(size * 0.05) + "'");
    s += "<ellipse cx='" + N(r) + "' cy='" + N(r * 0.6) + "' rx='" + N(r * 0.5) + "' ry='" + N(r * 0.25) +
         "' fill='#ffffff'/>";
    return s + "</svg>";
}

std::string BarSvg(bool fill, int w, int h) {
    std::string s = Open(w, h);
    const double r = (h - 8) / 2.0;
    if (fill) {
        s += "<defs>" + Gradient("body", "#fff07a", "#ff9a1b") + Gloss("gloss", 0.75) + "</defs>";
        s += "<rect x='4' y='4' width='" + N(w - 8) + "' height='" + N(h - 8) + "' rx='" + N(r) +
             "' fill='url(#body)' stroke='#c96a00' stroke-width='4'/>";
        s += "<rect x='" + N(r * 0.6) + "' y='9' width='" + N(w - r * 1.2) + "' height='" + N(h * 0.28) + "' rx='" +
             N(h * 0.14) + "' fill='url(#gloss)'/>";
    } else {
        s += "<rect x='2' y='2' width='" + N(w - 4) + "' height='" + N(h - 4) + "' rx='" + N(r + 2) +
             "' fill='#3b1050' fill-opacity='0.75' stroke='#ffffff' stroke-opacity='0.8' stroke-width='5'/>";
    }
    return s + "</svg>";
}

std::string SwirlSvg() {
    std::string s = Open(128, 128);
    s += Lollipop(64, 64, 56, 0, "#ff4f9a", "#9c1458");
    return s + "</svg>";
}

// The home screen's pictures share the UI's cache; a file "Home/<name>" replaces a drawing.
struct HomePictures {
    PictureCache& cache;
    std::shared_ptr<Texture> Get(const std::string& name, int width, int height, const std::function<std::string()>& svg) {
        return cache.Get("Home/" + name, width, height, svg);
    }
};
HomePictures Cache(Engine::World& world) { return {PictureCache::Of(world)}; }

} // namespace

std::shared_ptr<Texture> Background(Engine::World& world) {
    return Cache(world).Get("Background", 720, 1280, BackgroundSvg);
}

std::shared_ptr<Texture> LogoBadge(Engine::World& world) { return Cache(world).Get("Logo", 900, 560, LogoBadgeSvg); }

std::shared_ptr<Texture> LoadingBackdrop(Engine::World& world) {
    return Cache(world).Get("LoadingBackdrop", 540, 960, LoadingBackdropSvg);
}

std::shared_ptr<Texture> RoundButton(Engine::World& world, const std::string& scheme, int size) {
    return Cache(world).Get("Round" + scheme, size, size, [&] { return RoundButtonSvg(SchemeOf(scheme), size); });
}

std::shared_ptr<Texture> Icon(Engine::World& world, const std::string& name, int size) {
    return Cache(world).Get("Icon" + name, size, size, [&] { return IconSvg(name); });
}

std::shared_ptr<Texture> SwitchTrack(Engine::World& world, bool on, int width, int height) {
    return Cache(world).Get(on ? "SwitchOn" : "SwitchOff", width, height, [&] { return SwitchTrackSvg(on, width, height); });
}

std::shared_ptr<Texture> SwitchKnob(Engine::World& world, int size) {
    return Cache(world).Get("SwitchKnob", size, size, [&] { return SwitchKnobSvg(size); });
}

std::shared_ptr<Texture> BarTrough(Engine::World& world, int width, int height) {
    return Cache(world).Get("BarTrough", width, height, [&] { return BarSvg(false, width, height); });
}

std::shared_ptr<Texture> BarFill(Engine::World& world, int width, int height) {
    return Cache(world).Get("BarFill", width, height, [&] { return BarSvg(true, width, height); });
}

std::shared_ptr<Texture> WideButton(Engine::World& world, const std::string& scheme, int width, int height) {
    return Cache(world).Get("Wide" + scheme, width, height, [&] { return WideButtonSvg(SchemeOf(scheme), width, height); });
}

std::shared_ptr<Texture> Swirl(Engine::World& world, int size) { return Cache(world).Get("Swirl", size, size, SwirlSvg); }

} // namespace Tavrel::Content::HomeArt
