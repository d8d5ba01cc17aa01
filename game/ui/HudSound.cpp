/*
 * Looks up the sound manager on every call, so callers needn't hold one.
 */
#include "game/ui/HudSound.h"

#include "core/SoundManager.h"

namespace Tavrel::Game::UI {

void PlayHudSound(const Engine::World& world, Core::Sound sound) {
    if (Core::SoundManager* sounds = Core::SoundManager::Instance(world)) sounds->PlaySound(sound);
}

} // namespace Tavrel::Game::UI
