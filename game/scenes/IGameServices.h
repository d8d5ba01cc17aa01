#pragma once

#include <cstdint>
#include <string>

namespace Tavrel::Game::Scenes {

// What the game reports to the game-services platform, and its screens the home scene opens. This base is the build
// without one: nothing is signed in and every report is dropped.
class IGameServices {
public:
    virtual ~IGameServices() = default;

    virtual void UnlockAchievement(const std::string& /*achievementId*/) {}
    virtual void AddScoreToLeaderboard(const std::string& /*leaderboardId*/, std::int64_t /*score*/) {}
    // Open the platform's own screens; false when there is none to show (no platform, or
    // the player is not signed in), so the home scene can say so.
    virtual bool ShowAcheievemnt() { return false; }
    virtual bool ShowLeaderboard() { return false; }

    // The one that does nothing, for scenes that were given no platform.
    static IGameServices& None();
};

inline IGameServices& IGameServices::None() {
    static IGameServices none;
    return none;
}

} // namespace Tavrel::Game::Scenes
