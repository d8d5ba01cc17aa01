#pragma once

#include <string>

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"

namespace Tavrel::Game::UI {

// Hides its object when its animation calls "DisableGameObject" (a label that shows once).
class DisableGameobject : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    void DisableGameObject();
    void OnAnimationEvent(const std::string& eventName) override;
};

} // namespace Tavrel::Game::UI
