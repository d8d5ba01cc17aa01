#include "content/HomeArt.h"

#include <string>

#include "content/PictureCache.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::HomeArt {

using Engine::Texture;

namespace {

// Every picture is a file under assets/Home/. The ones drawn for a size (buttons, switches,
// the loading bar) fill their placeholders with that size and the theme's "home…" colours.

// A button's colours: "home<Scheme>Top", "…Bottom" and "…Edge" in the theme.
ColourRoles SchemeColours(const std::string& scheme) {
    const std::string key = "home" + scheme;
    return {{"top", key + "Top"}, {"bottom", key + "Bottom"}, {"edge", key + "Edge"}};
}

// Schemes the buttons know; any other name is drawn blue.
std::string SchemeName(const std::string& name) {
    for (const char* known : {"Pink", "Gold", "Grey", "Green", "Red", "Blue"})
        if (name == known) return name;
    return "Blue";
}

std::shared_ptr<Texture> Picture(Engine::World& world, const std::string& name, int width, int height,
                                 const PictureFamily& family = {}) {
    return PictureCache::Of(world).Get("Home/" + name, width, height, family);
}

} // namespace

std::shared_ptr<Texture> Background(Engine::World& world) { return Picture(world, "Background", 720, 1280); }

std::shared_ptr<Texture> LogoBadge(Engine::World& world) { return Picture(world, "Logo", 900, 560); }

std::shared_ptr<Texture> LoadingBackdrop(Engine::World& world) { return Picture(world, "LoadingBackdrop", 540, 960); }

std::shared_ptr<Texture> RoundButton(Engine::World& world, const std::string& scheme, int size) {
    return Picture(world, "Round" + scheme, size, size,
                   {"Home/RoundButton", SchemeColours(SchemeName(scheme))});
}

std::shared_ptr<Texture> Icon(Engine::World& world, const std::string& name, int size) {
    return Picture(world, "Icon" + name, size, size);
}

std::shared_ptr<Texture> SwitchTrack(Engine::World& world, bool on, int width, int height) {
    return Picture(world, on ? "SwitchOn" : "SwitchOff", width, height,
                   {"Home/Switch", SchemeColours(on ? "SwitchOn" : "SwitchOff")});
}

std::shared_ptr<Texture> SwitchKnob(Engine::World& world, int size) {
    return Picture(world, "SwitchKnob", size, size);
}

std::shared_ptr<Texture> BarTrough(Engine::World& world, int width, int height) {
    return Picture(world, "BarTrough", width, height);
}

std::shared_ptr<Texture> BarFill(Engine::World& world, int width, int height) {
    return Picture(world, "BarFill", width, height);
}

std::shared_ptr<Texture> WideButton(Engine::World& world, const std::string& scheme, int width, int height) {
    return Picture(world, "Wide" + scheme, width, height,
                   {"Home/WideButton", SchemeColours(SchemeName(scheme))});
}

std::shared_ptr<Texture> Swirl(Engine::World& world, int size) { return Picture(world, "Swirl", size, size); }

} // namespace Tavrel::Content::HomeArt
