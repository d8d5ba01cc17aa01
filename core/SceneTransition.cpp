/*
 * Hands the scene name and duration to the world's loading bar when one is found, otherwise
 * straight to Transition::LoadLevel.
 */
#include "core/SceneTransition.h"

#include "core/ILoadingBar.h"
#include "core/Transition.h"
#include "engine/World.h"

namespace Tavrel::Core {

void SceneTransition::PerformTransition() {
    if (ILoadingBar* bar = Transition::FindLoadingBar(GetWorld())) {
        bar->StartLoadingBar(scene, duration);
    } else {
        Transition::LoadLevel(scene, duration, Engine::Color::Black());
    }
}

} // namespace Tavrel::Core
