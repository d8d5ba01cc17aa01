#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ILoadingBar.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Tavrel::Game::UI {

// The overlay every scene switch of the game goes through: it covers the screen, waits,
// builds the next scene in the background, picks that scene's music and uncovers it. One
// per game; it survives scene changes, and a copy in a later scene removes itself.
//
// Its first child is the overlay, hidden while no switch runs.
class LoadingBar : public Engine::Behaviour, public Core::ILoadingBar {
public:
    // From the end of the load to the overlay going away.
    static constexpr float kHoldSeconds = 0.5f;
    // The load may finish once it got this far.
    static constexpr float kActivationProgress = 0.9f;
    // The overlay fades in and out over this long.
    static constexpr float kFadeSeconds = 0.25f;

    // Optional parts of the overlay: the bar that fills while the switch runs, and the
    // group that fades it in and out.
    Engine::Handle<Engine::Image> progressFill;
    Engine::Handle<Engine::CanvasGroup> overlayGroup;

    // The loading bar of the current world (or of `world`); nullptr when there is none.
    static LoadingBar* Instance();
    static LoadingBar* Instance(const Engine::World& world);

    // The background music of a scene: 0 home, 1 map, 2 any other (the game).
    static int MusicIndexFor(std::string_view sceneName);

    void Awake() override;
    void OnDestroy() override;

    // Starts SwitchScene. While a switch runs, another request is ignored (a double tap
    // never loads two scenes); so is a scene the game does not have.
    void StartLoadingBar(std::string level, float duration) override;
    bool IsSwitching() const { return switching; }

    // Shows the overlay, waits `duration` seconds, builds `level` in the background and
    // lets it in once it reached kActivationProgress; then plays its music, waits
    // kHoldSeconds and hides the overlay.
    Engine::Routine SwitchScene(std::string level, float duration);

    Engine::GameObject* Overlay() const;
    // How far the bar is filled, 0 to 1.
    float Progress() const { return progress; }

private:
    void SetProgress(float value);
    void SetOverlayAlpha(float alpha) const;
    Engine::Routine Fade(float from, float to);

    bool duplicate = false;
    bool switching = false;
    float progress = 0.0f;
};

} // namespace Tavrel::Game::UI
