#include "content/ShopArt.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/PictureCache.h"
#include "content/SvgText.h"
#include "core/Theme.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::ShopArt {

using Engine::Texture;

namespace {

using SvgText::N;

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

// Drawn at the size of the label they carry, so only their colours are the theme's.
std::string BannerSvg(Core::Theme& t, int w, int h, bool pink) {
    const std::string key = pink ? "shopBannerPink" : "shopBannerGreen";
    const std::string edge = t.Hex(key + "Edge");
    const std::string gloss = t.Hex("shopGloss");
    const double notch = h * 0.32;
    std::string s = Open(w, h, w, h);
    s += "<defs>" + Gradient("b", t.Hex(key + "Top"), t.Hex(key + "Bottom")) + Gradient("g", gloss, gloss, 0.55, 0.0) + "</defs>";
    const std::string pts = N(2) + "," + N(2) + " " + N(w - 2) + "," + N(2) + " " + N(w - 2 - notch) + "," + N(h / 2.0) + " " +
                            N(w - 2) + "," + N(h - 2) + " " + N(2) + "," + N(h - 2) + " " + N(2 + notch) + "," + N(h / 2.0);
    s += "<polygon points=\"" + pts + "\" fill=\"url(#b)\" stroke=\"" + edge + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    s += RoundRect(notch + 4, 6, w - 2 * notch - 8, h * 0.32, h * 0.15, "fill=\"url(#g)\"");
    s += "</svg>";
    return s;
}

std::string CardSvg(Core::Theme& t, int w, int h, bool gold) {
    const double r = std::min(44.0, h * 0.3);
    const std::string gloss = t.Hex("shopGloss");
    std::string s = Open(w, h, w, h);
    s += "<defs>" + Gradient("c", t.Hex("shopCardTop"), t.Hex("shopCardBottom"), 0.55, 0.6) + Gradient("g", gloss, gloss, 0.22, 0.0) + "</defs>";
    s += RoundRect(3, 3, w - 6, h - 6, r, "fill=\"url(#c)\" stroke=\"" + t.Hex(gold ? "shopCardGoldRim" : "shopCardRim") +
                                              "\" stroke-opacity=\"" + (gold ? "1" : "0.45") + "\" stroke-width=\"" +
                                              (gold ? "7" : "4") + "\"");
    s += RoundRect(14, 10, w - 28, h * 0.38, r * 0.7, "fill=\"url(#g)\"");
    s += "</svg>";
    return s;
}

// The kit's button shape (see UiKit), in grey.
std::string GreyButtonSvg(Core::Theme& t, int w, int h) {
    const double depth = std::max(6.0, h * 0.07);
    const double r = std::min(h * 0.42, 48.0);
    const std::string edge = t.Hex("shopGreyButtonEdge");
    const std::string gloss = t.Hex("shopGloss");
    std::string s = Open(w, h, w, h);
    s += "<defs>" + Gradient("body", t.Hex("shopGreyButtonTop"), t.Hex("shopGreyButtonBottom")) + Gradient("gloss", gloss, gloss, 0.6, 0.05) + "</defs>";
    s += RoundRect(3, depth + 3, w - 6, h - depth - 6, r, "fill=\"" + t.Hex("shopButtonShadow") + "\" fill-opacity=\"0.25\"");
    s += RoundRect(3, depth, w - 6, h - depth - 3, r, "fill=\"" + edge + "\"");
    s += RoundRect(3, 3, w - 6, h - depth - 3, r, "fill=\"url(#body)\" stroke=\"" + edge + "\" stroke-width=\"6\"");
    s += RoundRect(16, 10, w - 32, (h - depth) * 0.4, r * 0.7, "fill=\"url(#gloss)\"");
    s += "</svg>";
    return s;
}

// The shop's pictures share the UI's cache. The fixed ones are files, assets/UI/Shop/<name>.svg;
// a file of that path also replaces one of the drawings.
struct ShopPictures {
    PictureCache& cache;
    std::shared_ptr<Texture> Get(const std::string& name, int width, int height, const std::function<std::string()>& svg) {
        return cache.Get("UI/Shop/" + name, width, height, svg);
    }
    std::shared_ptr<Texture> File(const std::string& name, int width, int height) {
        return cache.GetFile("UI/Shop/" + name, width, height);
    }
};
ShopPictures Cache(Engine::World& world) { return {PictureCache::Of(world)}; }

} // namespace

std::shared_ptr<Texture> LifePicture(Engine::World& world, int size, bool full) {
    return Cache(world).File(full ? "Life" : "LifeSpent", size, size);
}

std::shared_ptr<Texture> CoinPilePicture(Engine::World& world, Game::Common::CoinIcon icon, int size) {
    return Cache(world).File("CoinPile" + std::to_string(static_cast<int>(icon)), size, size);
}

std::shared_ptr<Texture> CoinPicture(Engine::World& world, int size) { return Cache(world).File("Coin", size, size); }

std::shared_ptr<Texture> BurstPicture(Engine::World& world, int size) { return Cache(world).File("Burst", size, size); }

std::shared_ptr<Texture> BannerPicture(Engine::World& world, int width, int height, bool pink) {
    return Cache(world).Get(pink ? "BannerPink" : "BannerGreen", width, height, [&] { return BannerSvg(Core::Theme::Of(world), width, height, pink); });
}

std::shared_ptr<Texture> CardPicture(Engine::World& world, int width, int height, bool gold) {
    return Cache(world).Get(gold ? "CardGold" : "Card", width, height, [&] { return CardSvg(Core::Theme::Of(world), width, height, gold); });
}

std::shared_ptr<Texture> GreyButtonPicture(Engine::World& world, int width, int height) {
    return Cache(world).Get("GreyButton", width, height, [&] { return GreyButtonSvg(Core::Theme::Of(world), width, height); });
}

} // namespace Tavrel::Content::ShopArt
