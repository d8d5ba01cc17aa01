#include "game/ui/HudSound.h"

#include "core/SoundManager.h"

namespace Tavrel::Game::UI {

void PlayHudSound(const Engine::World& world, const std::string& name) {
    if (Core::SoundManager* sounds = Core::SoundManager::Instance(world)) sounds->PlaySound(name);
}

} // namespace Tavrel::Game::UI
