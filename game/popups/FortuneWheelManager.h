#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/Fwd.h"
#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/UIEvent.h"
#include "game/popups/RewardWheel.h"

namespace Tavrel::Game::Popups {

// The fortune wheel ("Popups/SpinWheel"). The first spin of a 24-hour window is free, later
// ones cost spinPrice[spins made]; the number of spins made also decides which sectors the
// wheel may land on. A spin turns five times and a bit on the smootherstep curve over four
// seconds, rests, and half a second later the wheel closes and the reward popup pays.
//
//   idle -> turning (StartSpin) -> awarding (0.5 s) -> closed, reward popup open
//
// Closing the wheel while it turns or awards pays the reward at once: a spin that was
// counted (and maybe paid for) is never lost.
class FortuneWheelManager : public Core::Popup {
public:
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kAwardDelay = 0.5f;
    static constexpr float kFullTurns = 1800.0f;

    // State
    bool _isStarted = false;
    std::vector<float> _sectorsAngles;
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;

    // Set with the template
    Engine::Handle<Core::AnimatedButton> TurnButton;
    Engine::Handle<Engine::GameObject> Circle;
    Engine::Handle<Engine::GameObject> wheel;
    int TurnCost = 300;
    int CurrentCoinsAmount = 1000;
    std::vector<int> spinPrice;
    Engine::UIEvent<> OnSpinned;
    Engine::Handle<Core::AnimatedButton> priceButton;
    Engine::Handle<Engine::Text> priceButtonText;
    Engine::Handle<Engine::GameObject> coins;
    int numOfCoins = 0;
    std::array<Engine::Handle<RewardWheel>, 8> rewardWheels;

    void OnEnable() override;
    void Update() override;

    void TurnWheel();
    void SetPrice();
    void OnCloseButtonPressed();

    // The allowed landing angles for the n-th spin of a window.
    static std::vector<float> LandingAngles(int spinNumber);
    // The sector a resting angle (in (-360, 0]) selects.
    static int SectorAt(float restingAngle);
    // The smootherstep curve: 0 at 0, 1 at 1, flat at both ends.
    static float Smootherstep(float t);

    bool IsAwarding() const { return awarding; }

private:
    void StartSpin();
    Engine::Routine AwardRoutine();
    // Closes the wheel and opens the reward popup for the resting angle (once).
    void Award();
    void FinishEarly();

    std::optional<float> labelOffset;
    bool priceButtonLocked = false;
    bool awarding = false;
    bool awarded = false;
    Engine::RoutineHandle awardRoutine;
};

} // namespace Tavrel::Game::Popups
