#pragma once

#include "core/SoundTable.h"
#include "engine/Fwd.h"

namespace Tavrel::Game::UI {

// Plays a HUD sound through the world's sound manager; silent when there is none.
void PlayHudSound(const Engine::World& world, Core::Sound sound);

} // namespace Tavrel::Game::UI
