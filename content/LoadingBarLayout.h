#pragma once

#include "engine/Fwd.h"
#include "game/ui/Fwd.h"

namespace Tavrel::Content {

// Draw order of the loading bar's canvas: above every scene and popup, below a fade.
inline constexpr int kLoadingBarSortingOrder = 5000;

// Gives the game its loading bar unless it has one: a canvas of its own (kept across scene
// changes) whose first child is the overlay: a candy backdrop, a turning lollipop, the word
// "Loading..." and a bar that fills. Every scene calls it, so whichever scene the game
// opens with carries the bar on to the others.
Game::UI::LoadingBar* AddLoadingBar(Engine::World& world);

} // namespace Tavrel::Content
