#pragma once

#include <string>

#include "app/CommandLine.h"
#include "engine/World.h"

namespace Tavrel::App {

// "SettingsPopup" or "Popups/SettingsPopup" -> "Popups/SettingsPopup".
std::string PopupTemplatePath(const std::string& name);

// The scene a popup is normally seen over: the home scene for the settings and the alert,
// the game scene for the in-game popups and the booster shop, the level map for the rest.
std::string PopupSceneFor(const std::string& name);

// With the scene `sceneName` of the screenshot loading: lets it settle, chooses `cl.popupLevel` (when
// given) as the level picked on the map, and opens `cl.popup` over it through the scene's
// own popup stack. False with `error` set when the scene cannot open popups.
bool OpenScreenshotPopup(Engine::World& world, const std::string& sceneName, const CommandLine& cl,
                         std::string& error);

} // namespace Tavrel::App
