#pragma once

#include <string>

#include "core/Fwd.h"
#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Tavrel::Game::UI {

// Sends a stripe effect back to its pool when its animation calls "Disable" at the end.
class StripeDisable : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    Engine::Handle<Core::PooledObject> pooledObject;

    void Start() override;
    void Disable();
    void OnAnimationEvent(const std::string& eventName) override;
};

} // namespace Tavrel::Game::UI
