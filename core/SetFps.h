#pragma once

#include "engine/Component.h"

namespace Tavrel::Core {

// Placed in a scene: sets the application's target frame rate when the scene starts.
class SetFps : public Engine::Behaviour {
public:
    int fps = 60;
    void Start() override;
};

} // namespace Tavrel::Core
