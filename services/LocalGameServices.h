#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IGameServicesPlatform.h"
#include "engine/Fwd.h"

namespace Tavrel::Services {

struct LocalAchievement {
    std::string id;
    std::string title;
    std::string description;
};

struct LocalGameServicesSettings {
    std::vector<LocalAchievement> achievements;
    std::string leaderboardId;
    std::string leaderboardTitle = "Levels won";
    std::string playerName = "You";
};

// The desktop build's game-services platform. The player is signed in as soon as asked;
// unlocks (with their date) and the best score of each leaderboard are kept in the profile,
// so they survive restarts; the screens list them. An id the platform does not know is
// refused, as a real platform refuses it.
class LocalGameServices : public Core::IGameServicesPlatform {
public:
    static constexpr const char* kAchievementPrefix = "game_services_achievement_";
    static constexpr const char* kBestScorePrefix = "game_services_best_";

    LocalGameServices(Engine::World& world, LocalGameServicesSettings settings);

    void Initialize() override { initialized = true; }
    void Activate() override { active = true; }
    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(ResultCallback callback) override;
    void ReportProgress(const std::string& achievementId, double progress, ResultCallback callback) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback callback) override;
    bool ShowAchievementsUI() override;
    bool ShowLeaderboardUI() override;

    // The date an achievement was unlocked on; nullopt while locked.
    std::optional<std::string> UnlockedOn(const std::string& achievementId) const;
    // The best score posted to a leaderboard; nullopt before the first.
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
    // Every report received, in order ("achievement ID", "score ID N"), for tests and logs.
    const std::vector<std::string>& Reports() const { return reports; }
    const LocalGameServicesSettings& Settings() const { return settings; }

private:
    bool KnowsAchievement(const std::string& id) const;
    std::string Today() const;

    Engine::World& world;
    LocalGameServicesSettings settings;
    bool initialized = false;
    bool active = false;
    bool authenticated = false;
    std::vector<std::string> reports;
    // Kept here when the world has no profile.
    std::vector<std::pair<std::string, std::string>> memory;
};

} // namespace Tavrel::Services
