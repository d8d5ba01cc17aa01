#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Tavrel::Core {

// The phone platform's game services: a signed-in player, achievements and leaderboards,
// and the platform's own screens for both. This base is the build without one: nobody is
// ever signed in, reports fail and the screens do not open.
class IGameServicesPlatform {
public:
    using ResultCallback = std::function<void(bool success)>;

    virtual ~IGameServicesPlatform() = default;

    // A default client configuration, then this platform as the active one; once, first.
    virtual void Initialize() {}
    virtual void Activate() {}
    virtual bool IsAuthenticated() const { return false; }
    virtual void Authenticate(ResultCallback callback) {
        if (callback) callback(false);
    }
    // 100 unlocks the achievement.
    virtual void ReportProgress(const std::string& /*achievementId*/, double /*progress*/, ResultCallback callback) {
        if (callback) callback(false);
    }
    // The platform keeps the best score of each player.
    virtual void ReportScore(std::int64_t /*score*/, const std::string& /*leaderboardId*/, ResultCallback callback) {
        if (callback) callback(false);
    }
    // False when the screen cannot open (no platform), so the game can say so.
    virtual bool ShowAchievementsUI() { return false; }
    virtual bool ShowLeaderboardUI() { return false; }
};

} // namespace Tavrel::Core
