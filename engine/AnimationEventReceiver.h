#pragma once

#include <string>

namespace Tavrel::Engine {

// A behaviour that wants the named events of the clips played by an animator on its own
// object ("PlayParticles" at the top of a jump, "Disable" at the end of a stripe effect).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& eventName) = 0;

protected:
    AnimationEventReceiver() = default;
    AnimationEventReceiver(const AnimationEventReceiver&) = default;
    AnimationEventReceiver& operator=(const AnimationEventReceiver&) = default;
};

} // namespace Tavrel::Engine
