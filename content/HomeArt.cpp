#include "content/HomeArt.h"

#include <algorithm>
#include <functional>

#include "content/PictureCache.h"
#include "content/SvgText.h"
#include "core/Theme.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::HomeArt {

using Engine::Texture;
using SvgText::N;

namespace {

// The fixed pictures (the backdrops, the logo, the icons, the spinner) are files under
// assets/Home/. What is drawn here is drawn for a size (buttons, switches, the loading
// bar), in the theme's "home…" colours.

std::string Open(double w, double h) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + N(w) + "' height='" + N(h) + "' viewBox='0 0 " + N(w) +
           " " + N(h) + "'>";
}

std::string Gradient(const std::string& id, const std::string& top, const std::string& bottom) {
    return "<linearGradient id='" + id + "' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='" + top +
           "'/><stop offset='100%' stop-color='" + bottom + "'/></linearGradient>";
}

std::string Gloss(Core::Theme& t, const std::string& id, double opacity = 0.7) {
    const std::string light = t.Hex("homeGloss");
    return "<linearGradient id='" + id + "' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='" + light +
           "' stop-opacity='" + N(opacity) + "'/><stop offset='100%' stop-color='" + light +
           "' stop-opacity='0'/></linearGradient>";
}

std::string Circle(double cx, double cy, double r, const std::string& attributes) {
    return "<circle cx='" + N(cx) + "' cy='" + N(cy) + "' r='" + N(r) + "' " + attributes + "/>";
}

// A button's colours: "home<Scheme>Top", "…Bottom" and "…Edge" in the theme.
struct Scheme {
    std::string top;
    std::string bottom;
    std::string edge;
};

Scheme SchemeOf(Core::Theme& t, const std::string& name) {
    const std::string key = "home" + name;
    return {t.Hex(key + "Top"), t.Hex(key + "Bottom"), t.Hex(key + "Edge")};
}

// Schemes the buttons know; any other name is drawn blue.
std::string SchemeName(const std::string& name) {
    for (const char* known : {"Pink", "Gold", "Grey", "Green", "Red", "Blue"})
        if (name == known) return name;
    return "Blue";
}

std::string RoundButtonSvg(Core::Theme& t, const Scheme& c, int size) {
    const double r = size / 2.0;
    std::string s = Open(size, size);
    s += "<defs>" + Gradient("body", c.top, c.bottom) + Gloss(t, "gloss") + "</defs>";
    s += Circle(r, r + size * 0.035, r * 0.93, "fill='" + t.Hex("homeShadow") + "' fill-opacity='0.25'");
    s += Circle(r, r, r * 0.9, "fill='url(#body)' stroke='" + c.edge + "' stroke-width='" + N(size * 0.06) + "'");
    s += Circle(r, r, r * 0.78, "fill='none' stroke='" + t.Hex("homeGloss") + "' stroke-opacity='0.35' stroke-width='" +
                                    N(size * 0.02) + "'");
    s += "<ellipse cx='" + N(r) + "' cy='" + N(r * 0.55) + "' rx='" + N(r * 0.6) + "' ry='" + N(r * 0.3) +
         "' fill='url(#gloss)'/>";
    return s + "</svg>";
}

std::string WideButtonSvg(Core::Theme& t, const Scheme& c, int w, int h) {
    const double depth = std::max(6.0, h * 0.07), r = std::min(h * 0.42, 48.0);
    auto rect = [](double x, double y, double ww, double hh, double rr, const std::string& a) {
        return "<rect x='" + N(x) + "' y='" + N(y) + "' width='" + N(ww) + "' height='" + N(hh) + "' rx='" + N(rr) + "' " + a + "/>";
    };
    std::string s = Open(w, h);
    s += "<defs>" + Gradient("body", c.top, c.bottom) + Gloss(t, "gloss", 0.7) + "</defs>";
    s += rect(3, depth + 3, w - 6, h - depth - 6, r, "fill='" + t.Hex("homeShadow") + "' fill-opacity='0.25'");
    s += rect(3, depth, w - 6, h - depth - 3, r, "fill='" + c.edge + "'");
    s += rect(3, 3, w - 6, h - depth - 3, r, "fill='url(#body)' stroke='" + c.edge + "' stroke-width='6'");
    s += rect(16, 10, w - 32, (h - depth) * 0.4, r * 0.7, "fill='url(#gloss)'");
    return s + "</svg>";
}

std::string SwitchTrackSvg(Core::Theme& t, bool on, int w, int h) {
    const Scheme c = SchemeOf(t, on ? "SwitchOn" : "SwitchOff");
    std::string s = Open(w, h);
    s += "<defs>" + Gradient("body", c.bottom, c.top) + "</defs>";
    s += "<rect x='4' y='4' width='" + N(w - 8) + "' height='" + N(h - 8) + "' rx='" + N((h - 8) / 2.0) +
         "' fill='url(#body)' stroke='" + c.edge + "' stroke-width='7'/>";
    s += "<rect x='" + N(h * 0.3) + "' y='" + N(h * 0.16) + "' width='" + N(w - h * 0.6) + "' height='" + N(h * 0.12) +
         "' rx='" + N(h * 0.06) + "' fill='" + t.Hex("homeShadow") + "' fill-opacity='0.18'/>";
    return s + "</svg>";
}

std::string SwitchKnobSvg(Core::Theme& t, int size) {
    const double r = size / 2.0;
    const Scheme c = SchemeOf(t, "Knob");
    std::string s = Open(size, size);
    s += "<defs>" + Gradient("body", c.top, c.bottom) + "</defs>";
    s += Circle(r, r + size * 0.04, r * 0.9, "fill='" + t.Hex("homeShadow") + "' fill-opacity='0.25'");
    s += Circle(r, r, r * 0.88, "fill='url(#body)' stroke='" + c.edge + "' stroke-width='" + N(size * 0.05) + "'");
    s += "<ellipse cx='" + N(r) + "' cy='" + N(r * 0.6) + "' rx='" + N(r * 0.5) + "' ry='" + N(r * 0.25) + "' fill='" +
         t.Hex("homeGloss") + "'/>";
    return s + "</svg>";
}

std::string BarSvg(Core::Theme& t, bool fill, int w, int h) {
    std::string s = Open(w, h);
    const double r = (h - 8) / 2.0;
    if (fill) {
        const Scheme c = SchemeOf(t, "Bar");
        s += "<defs>" + Gradient("body", c.top, c.bottom) + Gloss(t, "gloss", 0.75) + "</defs>";
        s += "<rect x='4' y='4' width='" + N(w - 8) + "' height='" + N(h - 8) + "' rx='" + N(r) +
             "' fill='url(#body)' stroke='" + c.edge + "' stroke-width='4'/>";
        s += "<rect x='" + N(r * 0.6) + "' y='9' width='" + N(w - r * 1.2) + "' height='" + N(h * 0.28) + "' rx='" +
             N(h * 0.14) + "' fill='url(#gloss)'/>";
    } else {
        s += "<rect x='2' y='2' width='" + N(w - 4) + "' height='" + N(h - 4) + "' rx='" + N(r + 2) + "' fill='" +
             t.Hex("homeTroughFill") + "' fill-opacity='0.75' stroke='" + t.Hex("homeTroughEdge") +
             "' stroke-opacity='0.8' stroke-width='5'/>";
    }
    return s + "</svg>";
}

// The home screen's pictures share the UI's cache; a file "Home/<name>" replaces a drawing.
struct HomePictures {
    Engine::World& world;
    std::shared_ptr<Texture> Get(const std::string& name, int width, int height,
                                 const std::function<std::string(Core::Theme&)>& svg = {}) {
        if (!svg) return PictureCache::Of(world).GetFile("Home/" + name, width, height);
        return PictureCache::Of(world).Get("Home/" + name, width, height, [&] { return svg(Core::Theme::Of(world)); });
    }
};
HomePictures Cache(Engine::World& world) { return {world}; }

} // namespace

std::shared_ptr<Texture> Background(Engine::World& world) { return Cache(world).Get("Background", 720, 1280); }

std::shared_ptr<Texture> LogoBadge(Engine::World& world) { return Cache(world).Get("Logo", 900, 560); }

std::shared_ptr<Texture> LoadingBackdrop(Engine::World& world) { return Cache(world).Get("LoadingBackdrop", 540, 960); }

std::shared_ptr<Texture> RoundButton(Engine::World& world, const std::string& scheme, int size) {
    return Cache(world).Get("Round" + scheme, size, size,
                            [&](Core::Theme& t) { return RoundButtonSvg(t, SchemeOf(t, SchemeName(scheme)), size); });
}

std::shared_ptr<Texture> Icon(Engine::World& world, const std::string& name, int size) {
    return Cache(world).Get("Icon" + name, size, size);
}

std::shared_ptr<Texture> SwitchTrack(Engine::World& world, bool on, int width, int height) {
    return Cache(world).Get(on ? "SwitchOn" : "SwitchOff", width, height,
                            [&](Core::Theme& t) { return SwitchTrackSvg(t, on, width, height); });
}

std::shared_ptr<Texture> SwitchKnob(Engine::World& world, int size) {
    return Cache(world).Get("SwitchKnob", size, size, [&](Core::Theme& t) { return SwitchKnobSvg(t, size); });
}

std::shared_ptr<Texture> BarTrough(Engine::World& world, int width, int height) {
    return Cache(world).Get("BarTrough", width, height, [&](Core::Theme& t) { return BarSvg(t, false, width, height); });
}

std::shared_ptr<Texture> BarFill(Engine::World& world, int width, int height) {
    return Cache(world).Get("BarFill", width, height, [&](Core::Theme& t) { return BarSvg(t, true, width, height); });
}

std::shared_ptr<Texture> WideButton(Engine::World& world, const std::string& scheme, int width, int height) {
    return Cache(world).Get("Wide" + scheme, width, height,
                            [&](Core::Theme& t) { return WideButtonSvg(t, SchemeOf(t, SchemeName(scheme)), width, height); });
}

std::shared_ptr<Texture> Swirl(Engine::World& world, int size) { return Cache(world).Get("Swirl", size, size); }

} // namespace Tavrel::Content::HomeArt
