#pragma once

#include <string>

#include "core/Fwd.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Tavrel::Core {

// Scene switches for controls bound to them: a fade through a colour over an overlay canvas
// of its own that survives the switch, or a switch behind the loading bar.
class Transition : public Engine::Behaviour {
public:
    // Draw order of the overlay canvas: above every canvas of the game.
    static constexpr int kOverlaySortingOrder = 10000;

    // Fades the screen to `fadeColor` over duration / 2, switches to the scene `level`, and
    // fades back over duration / 2; the overlay is then destroyed.
    static Transition* LoadLevel(std::string level, float duration, Engine::Color fadeColor);
    // Shows the loading bar's overlay, waits `duration` seconds, switches to `level` and hides
    // the overlay again.
    static Transition* Loader(std::string level, float duration);

    // The same, run on this transition.
    void StartFade(std::string level, float duration, Engine::Color fadeColor);
    void StartLoadingBar(std::string level, float duration);

    // The overlay canvas object of the fade now running in `world`, or nullptr.
    static Engine::GameObject* CanvasObject(Engine::World& world);
    // The loading bar of `world`'s scenes, or nullptr.
    static ILoadingBar* FindLoadingBar(const Engine::World& world);

    void Awake() override;

private:
    Engine::Routine Fade(std::string level, float duration, Engine::Color fadeColor);
    Engine::Routine SwitchBehindLoadingBar(std::string level, float duration);
    Engine::Routine FadeImage(Engine::Handle<Engine::Image> image, Engine::Color colour, float from, float to,
                              float seconds);

    bool ownsCanvas = false;
};

} // namespace Tavrel::Core
