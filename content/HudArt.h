#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::Content {

// The pictures of the in-game HUD, as "Game/Hud/<name>". The fixed ones are files under
// assets/Game/Hud/ (the booster icons, the clock, the fruit exit arrow, ticks and crosses, the
// two characters and their sad faces). The panels, the moves badge, the score bar and its
// stars, the booster buttons and badges and the armed booster's glow are shapes of
// assets/Game/Hud/Shapes.json (see ShapeFile.h), drawn in the theme's "hud..." colours, and
// the compliment words are lettered in the theme's colours, unless a picture file of that
// name ships with the game.
void RegisterHudArt(Engine::World& world);

// "Game/Hud/" + name.
std::string HudPicturePath(const std::string& name);

// The seven compliment words in the order the compliment label picks from: two for "Good",
// three for "Super", two for "Yummy".
std::vector<std::shared_ptr<Engine::Texture>> ComplimentPictures(Engine::Resources& resources);

// The game scene's backdrops, one per block of 20 levels ("Game/Backgrounds/1" to "5").
inline constexpr int kBackgroundBlocks = 5;
std::string BackgroundPicturePath(int block);
std::vector<std::shared_ptr<Engine::Texture>> BackgroundPictures(Engine::Resources& resources);

} // namespace Tavrel::Content
