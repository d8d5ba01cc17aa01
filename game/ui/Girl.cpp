/*
 * Turns the "PlayParticles" animation event into a call on the particle system, ignoring other
 * event names.
 */
#include "game/ui/Girl.h"

#include "engine/ParticleSystem.h"

namespace Tavrel::Game::UI {

void Girl::PlayParticles() {
    if (particles) particles->Play();
}

void Girl::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "PlayParticles") PlayParticles();
}

} // namespace Tavrel::Game::UI
