#pragma once

#include <functional>
#include <string>

#include "core/DateTimeTicks.h"
#include "core/Multicast.h"
#include "engine/Component.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// The player's lives: one regenerates every timeToNextLife seconds up to maxLives, also while
// the game is closed or in the background. The stored state is the pair "num_lives" and
// "next_life_time" (the moment the next life is due); everything here is rebuilt from it when
// the system starts and when the game comes back to the foreground. Lives on the game
// manager's object, so it counts down every frame in every scene.
//
// Lives and "next_life_time" are written together, in one transaction. Lives below the cap
// with no "next_life_time", or one that cannot be read (not a number, or a date we cannot
// hold), would never regenerate: the countdown then starts from now with a full period. No
// life is credited for the unknown time, and the lives themselves are never touched. Why the
// stored text could not be read is kept in NextLifeTimeError() for the debug overlay.
class LivesSystem : public Engine::Behaviour {
public:
    using TimeSpan = Core::DateTimeTicks::Ticks;
    using UpdatedListener = std::function<void(TimeSpan left, int lives)>;
    using FinishedListener = std::function<void(int lives)>;
    // Both listeners of one screen, to give back to Unsubscribe.
    struct Subscription {
        Core::ListenerId updated;
        Core::ListenerId finished;
    };

    // Time left until the next life while the countdown runs.
    TimeSpan timeSpan{};
    bool runningCountdown = false;
    // Frame time gathered since the last one-second step.
    float accTime = 0.0f;
    Core::Multicast<TimeSpan, int> onCountdownUpdated;
    Core::Multicast<int> onCountdownFinished;
    bool isGoneToBackground = false;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    // Going to the background on a phone counts as losing focus, coming back as regaining it.
    void OnApplicationPause(bool paused) override;

    // Credits the lives earned since the stored due moment and restarts the countdown.
    void LiveStart();
    void StartCountdown(int seconds);
    // The stored due moment stays.
    void StopCountdown();
    // Stores now + `seconds` as the moment the next life is due.
    void SetTimeToNextLife(int seconds);

    // Callers only add below the cap.
    void AddLife();
    // Never below 0; a running countdown goes on as it was.
    void RemoveLife();
    // Full lives for livesRefillCost coins; the caller checks the balance first.
    void RefillLives();

    // Adds both listeners, then tells every listener the current state at once: an update
    // while lives are below the cap, else a finished call.
    Subscription Subscribe(UpdatedListener updated, FinishedListener finished);
    void Unsubscribe(const Subscription& subscription);

    // The stored lives (0 without a profile).
    int Lives() const;
    // Why the stored due moment could not be read the last time; empty when it could.
    const std::string& NextLifeTimeError() const { return nextLifeTimeError; }

    // The countdown as the lives bar shows it: minutes and seconds components, two digits at
    // least ("01:00" for 61 minutes left; hours are not shown). Below zero reads "00:00".
    static std::string CountdownText(TimeSpan left);

private:
    const GameConfiguration& Config() const;
    void SetLives(int lives);
    void RequestNextStep();
    void GoneToBackground();
    void BackToForeground();

    std::string nextLifeTimeError;
    double requestedStepAt = -1.0;  // world time of the frame last asked for
};

} // namespace Tavrel::Game::Common
