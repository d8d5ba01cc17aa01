#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace Tavrel::Game::Common {

// The game's thin layer over the game-services platform (whichever one the program
// registered). Placed in the first scene: when created it starts the platform and signs the
// player in. Its calls are static and go to the platform of the current world; every result
// is ignored, nothing is retried and nothing is remembered here (winning level 10 twice
// reports the unlock twice).
class gameServicesScript : public Engine::Behaviour {
public:
    // The last one created in the current world, or nullptr.
    static gameServicesScript* Instance();

    void Awake() override;
    void OnDestroy() override;

    static void SignIn();
    static void UnlockAchievement(const std::string& id);
    static void AddScoreToLeaderboard(const std::string& id, std::int64_t score);
    // False when the platform has no such screen to open.
    static bool ShowAcheievemnt();
    static bool ShowLeaderboard();
};

} // namespace Tavrel::Game::Common
