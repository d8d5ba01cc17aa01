#pragma once

#include <memory>
#include <string>

#include "engine/Fwd.h"

// The pictures of the title screen, the settings popup and the loading overlay: files under
// assets/Home/. Background, Logo, LoadingBackdrop, Swirl and Icon<Name> are fixed drawings;
// the ones made for a size fill their placeholders for it: RoundButton and WideButton (in
// the "home<Scheme>" colours, unless Round<Scheme> or Wide<Scheme> ships), Switch (in
// "homeSwitchOn" or "homeSwitchOff", unless SwitchOn or SwitchOff ships), SwitchKnob,
// BarTrough and BarFill.
namespace Tavrel::Content::HomeArt {

// Candy hills under a pink sky, 1080 x 1920 canvas units.
std::shared_ptr<Engine::Texture> Background(Engine::World& world);
// The title's backdrop: a cloud of candy around a ribbon, lollipops and sparkles.
std::shared_ptr<Engine::Texture> LogoBadge(Engine::World& world);
// The loading overlay's backdrop.
std::shared_ptr<Engine::Texture> LoadingBackdrop(Engine::World& world);
// A round glossy button face (`scheme` "Blue", "Pink", "Gold" or "Grey").
std::shared_ptr<Engine::Texture> RoundButton(Engine::World& world, const std::string& scheme, int size);
// White icons with a dark edge: "Gear", "Speaker", "Note", "Trophy", "Medal", "Help",
// "Info", "Heart", "Reset"; and "Off", a red slash laid over an icon whose switch is off.
std::shared_ptr<Engine::Texture> Icon(Engine::World& world, const std::string& name, int size);
// The settings' switch: its track (on green, off grey) and its knob.
std::shared_ptr<Engine::Texture> SwitchTrack(Engine::World& world, bool on, int width, int height);
std::shared_ptr<Engine::Texture> SwitchKnob(Engine::World& world, int size);
// The loading bar's trough and its fill.
std::shared_ptr<Engine::Texture> BarTrough(Engine::World& world, int width, int height);
std::shared_ptr<Engine::Texture> BarFill(Engine::World& world, int width, int height);
// A wide button face of `scheme` ("Pink", "Grey") in the look of the kit's buttons.
std::shared_ptr<Engine::Texture> WideButton(Engine::World& world, const std::string& scheme, int width, int height);
// A lollipop swirl, the loading overlay's spinner.
std::shared_ptr<Engine::Texture> Swirl(Engine::World& world, int size);

} // namespace Tavrel::Content::HomeArt
