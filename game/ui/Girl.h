#pragma once

#include <string>

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::UI {

// The HUD character: its happy jump calls "PlayParticles" to throw a few sparkles.
class Girl : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    Engine::Handle<Engine::ParticleSystem> particles;

    void PlayParticles();
    void OnAnimationEvent(const std::string& eventName) override;
};

} // namespace Tavrel::Game::UI
