#include "content/ShopArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "content/PictureCache.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::ShopArt {

using Engine::Texture;

namespace {

std::string N(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

std::string Open(int w, int h, int vw, int vh) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" viewBox=\"0 0 " + std::to_string(vw) + " " + std::to_string(vh) + "\">";
}

std::string Gradient(const std::string& id, const std::string& top, const std::string& bottom, double topOpacity = 1.0,
                     double bottomOpacity = 1.0) {
    return "<linearGradient id=\"" + id + "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"" +
           top + "\" stop-opacity=\"" + N(topOpacity) + "\"/><stop offset=\"100%\" stop-color=\"" + bottom +
           "\" stop-opacity=\"" + N(bottomOpacity) + "\"/></linearGradient>";
}

std::string RoundRect(double x, double y, double w, double h, double r, const std::string& attributes) {
    return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) + "\" rx=\"" + N(r) +
           "\" ry=\"" + N(r) + "\" " + attributes + "/>";
}

std::string Ellipse(double cx, double cy, double rx, double ry, const std::string& attributes) {
    return "<ellipse cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"" + N(rx) + "\" ry=\"" + N(ry) + "\" " + attributes + "/>";
}

std::string StarPoints(double cx, double cy, double outer, double inner, int points) {
    std::string pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts += N(cx + r * std::cos(a)) + "," + N(cy + r * std::sin(a)) + " ";
    }
    return pts;
}

const std::string kCoinDefs = Gradient("rim", "#e89a10", "#a85a00") + Gradient("face", "#fff07a", "#ffb800");

// One coin lying flat, seen from a little above: its edge, then its face at `top`.
std::string FlatCoin(double cx, double top, double r, double thickness) {
    const double ry = r * 0.42;
    std::string s;
    s += RoundRect(cx - r, top, 2 * r, thickness, 0, "fill=\"url(#rim)\"");
    s += Ellipse(cx, top + thickness, r, ry, "fill=\"url(#rim)\" stroke=\"#7a4200\" stroke-width=\"2\"");
    s += Ellipse(cx, top, r, ry, "fill=\"url(#face)\" stroke=\"#9a5a00\" stroke-width=\"2.5\"");
    s += Ellipse(cx, top, r * 0.66, ry * 0.62, "fill=\"none\" stroke=\"#e09000\" stroke-width=\"2\"");
    return s;
}

// A stack of `count` coins standing on `base`.
std::string Stack(double cx, double base, int count, double r = 26.0) {
    const double thickness = 9.0;
    std::string s;
    for (int i = 0; i < count; ++i) s += FlatCoin(cx, base - thickness * (i + 1), r, thickness);
    return s;
}

// A coin standing on its edge, face on.
std::string UprightCoin(double cx, double cy, double r) {
    std::string s;
    s += "<circle cx=\"" + N(cx + 3) + "\" cy=\"" + N(cy + 3) + "\" r=\"" + N(r) + "\" fill=\"#8a4a00\"/>";
    s += "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\" fill=\"url(#face)\" stroke=\"#9a5a00\" stroke-width=\"3\"/>";
    s += "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r * 0.7) + "\" fill=\"none\" stroke=\"#e09000\" stroke-width=\"3\"/>";
    s += "<polygon points=\"" + StarPoints(cx, cy, r * 0.45, r * 0.2, 5) + "\" fill=\"#fff6c0\" stroke=\"#d08a00\" stroke-width=\"1.5\"/>";
    s += Ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.25, r * 0.13, "fill=\"#ffffff\" fill-opacity=\"0.7\"");
    return s;
}

std::string Twinkle(double cx, double cy, double r) {
    return "<polygon points=\"" + StarPoints(cx, cy, r, r * 0.22, 4) + "\" fill=\"#ffffff\" fill-opacity=\"0.95\"/>";
}

std::string Chest() {
    std::string s;
    s += "<defs>" + kCoinDefs + Gradient("wood", "#b86a32", "#6e3512") + Gradient("lid", "#9a5226", "#5a2a0c") + "</defs>";
    // The open lid behind, the heap of coins, then the box in front.
    s += "<path d=\"M30 96 L42 44 Q100 26 158 44 L170 96 Z\" fill=\"url(#lid)\" stroke=\"#3e1a04\" stroke-width=\"4\"/>";
    s += "<path d=\"M36 70 Q100 54 164 70\" fill=\"none\" stroke=\"#ffcf3a\" stroke-width=\"7\"/>";
    s += Stack(62, 112, 4) + Stack(100, 104, 6) + Stack(138, 112, 4) + Stack(80, 118, 3) + Stack(120, 118, 3);
    s += UprightCoin(100, 72, 20);
    s += RoundRect(24, 104, 152, 78, 12, "fill=\"url(#wood)\" stroke=\"#3e1a04\" stroke-width=\"4\"");
    s += RoundRect(24, 116, 152, 12, 0, "fill=\"#ffcf3a\" stroke=\"#a86a00\" stroke-width=\"2\"");
    s += RoundRect(52, 104, 14, 78, 2, "fill=\"#ffcf3a\" stroke=\"#a86a00\" stroke-width=\"2\"");
    s += RoundRect(134, 104, 14, 78, 2, "fill=\"#ffcf3a\" stroke=\"#a86a00\" stroke-width=\"2\"");
    s += RoundRect(88, 124, 24, 30, 5, "fill=\"#ffe066\" stroke=\"#8a4a00\" stroke-width=\"3\"");
    s += "<circle cx=\"100\" cy=\"136\" r=\"4\" fill=\"#5a2a0c\"/>";
    s += Twinkle(46, 40, 12) + Twinkle(160, 30, 9) + Twinkle(126, 60, 7);
    return s;
}

std::string CoinPileSvg(Game::Common::CoinIcon icon, int size) {
    using Game::Common::CoinIcon;
    if (icon == CoinIcon::VeryLarge) {
        return Open(size, size, 200, 200) + Ellipse(100, 182, 88, 12, "fill=\"#2a0634\" fill-opacity=\"0.3\"") + Chest() +
               "</svg>";
    }
    std::string pile;
    double lift = 0.0;  // small piles sit higher, so every pile looks centred in its box
    switch (icon) {
        case CoinIcon::VerySmall:
            pile = Stack(84, 176, 3) + UprightCoin(124, 140, 30);
            lift = 36.0;
            break;
        case CoinIcon::Small:
            pile = Stack(66, 176, 4) + Stack(118, 176, 3) + UprightCoin(146, 146, 26);
            lift = 30.0;
            break;
        case CoinIcon::MediumSmall:
            pile = Stack(60, 176, 4) + Stack(104, 172, 7) + Stack(146, 176, 3) + UprightCoin(78, 150, 22);
            lift = 16.0;
            break;
        case CoinIcon::MediumLarge:
            pile = Stack(74, 164, 7) + Stack(126, 164, 9) + Stack(48, 178, 4) + Stack(100, 180, 5) + Stack(152, 178, 3) +
                   Twinkle(150, 58, 10);
            lift = 6.0;
            break;
        default:  // Large
            pile = Stack(60, 160, 8) + Stack(100, 156, 11) + Stack(140, 160, 8) + Stack(40, 180, 4) + Stack(80, 182, 6) +
                   Stack(120, 182, 5) + Stack(160, 180, 3) + UprightCoin(150, 120, 22) + Twinkle(54, 56, 11) +
                   Twinkle(146, 40, 8);
            break;
    }
    std::string s = Open(size, size, 200, 200);
    s += "<defs>" + kCoinDefs + "</defs>";
    s += "<g transform=\"translate(0 " + N(-lift) + ")\">";
    s += Ellipse(100, 178, 84, 12, "fill=\"#2a0634\" fill-opacity=\"0.3\"") + pile + "</g></svg>";
    return s;
}

std::string HeartSvg(int size, bool full) {
    const std::string top = full ? "#ff8fa3" : "#e6dced", bottom = full ? "#d81b4a" : "#a694b5";
    const std::string edge = full ? "#7d0f22" : "#5e4a70";
    std::string s = Open(size, size, 100, 100);
    s += "<defs>" + Gradient("h", top, bottom) + "</defs>";
    const std::string heart = "M50 88 C20 66 6 48 13 29 C20 12 43 11 50 30 C57 11 80 12 87 29 C94 48 80 66 50 88 Z";
    s += "<path d=\"" + heart + "\" transform=\"translate(0 3)\" fill=\"#2a0634\" fill-opacity=\"0.3\"/>";
    s += "<path d=\"" + heart + "\" fill=\"url(#h)\" stroke=\"" + edge + "\" stroke-width=\"5\" stroke-linejoin=\"round\"" +
         (full ? "" : " fill-opacity=\"0.8\"") + "/>";
    if (full) {
        s += Ellipse(32, 32, 10, 6, "fill=\"#ffffff\" fill-opacity=\"0.75\"");
    } else {
        s += Ellipse(32, 32, 9, 5, "fill=\"#ffffff\" fill-opacity=\"0.35\"");
    }
    s += "</svg>";
    return s;
}

std::string BurstSvg(int size) {
    std::string s = Open(size, size, 100, 100);
    s += "<defs>" + Gradient("b", "#ff6a5a", "#d8143a") + "</defs>";
    s += "<polygon points=\"" + StarPoints(50, 52, 48, 38, 14) + "\" fill=\"#5a0a1a\" fill-opacity=\"0.35\"/>";
    s += "<polygon points=\"" + StarPoints(50, 50, 47, 38, 14) + "\" fill=\"url(#b)\" stroke=\"#7a0a20\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
    s += "<circle cx=\"50\" cy=\"50\" r=\"31\" fill=\"none\" stroke=\"#ffd0d6\" stroke-width=\"2\" stroke-dasharray=\"4 3\"/>";
    s += "</svg>";
    return s;
}

std::string BannerSvg(int w, int h, bool pink) {
    const std::string top = pink ? "#ff7ac0" : "#8ff04e", bottom = pink ? "#d81b7a" : "#2f9e16";
    const std::string edge = pink ? "#6e0f48" : "#1b5e0c";
    const double notch = h * 0.32;
    std::string s = Open(w, h, w, h);
    s += "<defs>" + Gradient("b", top, bottom) + Gradient("g", "#ffffff", "#ffffff", 0.55, 0.0) + "</defs>";
    const std::string pts = N(2) + "," + N(2) + " " + N(w - 2) + "," + N(2) + " " + N(w - 2 - notch) + "," + N(h / 2.0) + " " +
                            N(w - 2) + "," + N(h - 2) + " " + N(2) + "," + N(h - 2) + " " + N(2 + notch) + "," + N(h / 2.0);
    s += "<polygon points=\"" + pts + "\" fill=\"url(#b)\" stroke=\"" + edge + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    s += RoundRect(notch + 4, 6, w - 2 * notch - 8, h * 0.32, h * 0.15, "fill=\"url(#g)\"");
    s += "</svg>";
    return s;
}

std::string CardSvg(int w, int h, bool gold) {
    const double r = std::min(44.0, h * 0.3);
    std::string s = Open(w, h, w, h);
    s += "<defs>" + Gradient("c", "#5a1a74", "#3b0f55", 0.55, 0.6) + Gradient("g", "#ffffff", "#ffffff", 0.22, 0.0) + "</defs>";
    s += RoundRect(3, 3, w - 6, h - 6, r, "fill=\"url(#c)\" stroke=\"" + std::string(gold ? "#ffd23c" : "#ffffff") +
                                              "\" stroke-opacity=\"" + (gold ? "1" : "0.45") + "\" stroke-width=\"" +
                                              (gold ? "7" : "4") + "\"");
    s += RoundRect(14, 10, w - 28, h * 0.38, r * 0.7, "fill=\"url(#g)\"");
    s += "</svg>";
    return s;
}

// The kit's button shape (see UiKit), in grey.
std::string GreyButtonSvg(int w, int h) {
    const double depth = std::max(6.0, h * 0.07);
    const double r = std::min(h * 0.42, 48.0);
    std::string s = Open(w, h, w, h);
    s += "<defs>" + Gradient("body", "#d8d2e0", "#9a92a8") + Gradient("gloss", "#ffffff", "#ffffff", 0.6, 0.05) + "</defs>";
    s += RoundRect(3, depth + 3, w - 6, h - depth - 6, r, "fill=\"#000000\" fill-opacity=\"0.25\"");
    s += RoundRect(3, depth, w - 6, h - depth - 3, r, "fill=\"#5e566e\"");
    s += RoundRect(3, 3, w - 6, h - depth - 3, r, "fill=\"url(#body)\" stroke=\"#5e566e\" stroke-width=\"6\"");
    s += RoundRect(16, 10, w - 32, (h - depth) * 0.4, r * 0.7, "fill=\"url(#gloss)\"");
    s += "</svg>";
    return s;
}

// The shop's pictures share the UI's cache; a file "UI/Shop/<name>" replaces a drawing.
struct ShopPictures {
    PictureCache& cache;
    std::shared_ptr<Texture> Get(const std::string& name, int width, int height, const std::function<std::string()>& svg) {
        return cache.Get("UI/Shop/" + name, width, height, svg);
    }
};
ShopPictures Cache(Engine::World& world) { return {PictureCache::Of(world)}; }

} // namespace

std::shared_ptr<Texture> LifePicture(Engine::World& world, int size, bool full) {
    return Cache(world).Get(full ? "Life" : "LifeSpent", size, size, [&] { return HeartSvg(size, full); });
}

std::shared_ptr<Texture> CoinPilePicture(Engine::World& world, Game::Common::CoinIcon icon, int size) {
    return Cache(world).Get("CoinPile" + std::to_string(static_cast<int>(icon)), size, size,
                            [&] { return CoinPileSvg(icon, size); });
}

std::shared_ptr<Texture> CoinPicture(Engine::World& world, int size) {
    return Cache(world).Get("Coin", size, size, [&] {
        return Open(size, size, 100, 100) + "<defs>" + kCoinDefs + "</defs>" + UprightCoin(48, 48, 44) + "</svg>";
    });
}

std::shared_ptr<Texture> BurstPicture(Engine::World& world, int size) {
    return Cache(world).Get("Burst", size, size, [&] { return BurstSvg(size); });
}

std::shared_ptr<Texture> BannerPicture(Engine::World& world, int width, int height, bool pink) {
    return Cache(world).Get(pink ? "BannerPink" : "BannerGreen", width, height, [&] { return BannerSvg(width, height, pink); });
}

std::shared_ptr<Texture> CardPicture(Engine::World& world, int width, int height, bool gold) {
    return Cache(world).Get(gold ? "CardGold" : "Card", width, height, [&] { return CardSvg(width, height, gold); });
}

std::shared_ptr<Texture> GreyButtonPicture(Engine::World& world, int width, int height) {
    return Cache(world).Get("GreyButton", width, height, [&] { return GreyButtonSvg(width, height); });
}

} // namespace Tavrel::Content::ShopArt
