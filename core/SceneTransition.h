#pragma once

#include <string>

#include "engine/Component.h"

namespace Tavrel::Core {

// A button's way to another scene: the scene to go to and how long the switch takes.
class SceneTransition : public Engine::Behaviour {
public:
    std::string scene = "<Insert scene name>";
    float duration = 1.0f;

    // Asks the loading bar to switch to `scene` over `duration`. Without a loading bar in the
    // world (early scenes, tools) the switch is a plain fade through black.
    void PerformTransition();
};

} // namespace Tavrel::Core
