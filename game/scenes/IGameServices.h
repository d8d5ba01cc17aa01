#pragma once

#include <cstdint>
#include <string>

namespace Tavrel::Game::Scenes {

// What the game scene reports to the game-services platform. This base is the build
// without one: nothing is signed in and every report is dropped.
class IGameServices {
public:
    virtual ~IGameServices() = default;

    virtual void UnlockAchievement(const std::string& /*achievementId*/) {}
    virtual void AddScoreToLeaderboard(const std::string& /*leaderboardId*/, std::int64_t /*score*/) {}

    // The one that does nothing, for scenes that were given no platform.
    static IGameServices& None();
};

inline IGameServices& IGameServices::None() {
    static IGameServices none;
    return none;
}

} // namespace Tavrel::Game::Scenes
