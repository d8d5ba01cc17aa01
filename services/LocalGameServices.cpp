/*
 * Stands in for a platform's game services by keeping unlock dates and best scores locally.
 * Reports are written to the world's preferences when it has them, and otherwise appended to an
 * in-memory list. UnlockedOn and BestScore read from the same place, both to decide whether a
 * report changes anything and to fill the two screens.
 */
#include "services/LocalGameServices.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/GameServicesScreens.h"
#include "services/PlatformScreen.h"

namespace Tavrel::Services {

namespace {

std::optional<std::int64_t> ParseScore(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12abc" is refused because parsing stops early, and so are
    // an empty text and a value too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

LocalGameServices::LocalGameServices(Engine::World& w, LocalGameServicesSettings s) : world(w), settings(std::move(s)) {}

void LocalGameServices::Authenticate(ResultCallback callback) {
    // Signing in succeeds at once, and the callback runs before this call returns.
    authenticated = true;
    if (callback) callback(true);
}

bool LocalGameServices::KnowsAchievement(const std::string& id) const {
    return std::any_of(settings.achievements.begin(), settings.achievements.end(),
                       [&id](const LocalAchievement& a) { return a.id == id; });
}

std::string LocalGameServices::Today() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(world.platform.Now());
    std::tm local{};
    localtime_r(&now, &local);
    // Room for the ten characters of a date such as 2024-05-01 and the closing zero.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress, ResultCallback callback) {
    // Logged before any check, so unknown ids and partial progress are recorded too.
    reports.push_back("achievement " + achievementId);
    const bool known = KnowsAchievement(achievementId);
    // Only full progress unlocks, and partial progress isn't stored. An achievement that is
    // already unlocked is skipped, which keeps its first date.
    if (known && progress >= 100.0 && !UnlockedOn(achievementId)) {
        const std::string key = kAchievementPrefix + achievementId;
        if (world.HasPreferences()) {
            world.Prefs().SetString(key, Today());
        } else {
            memory.emplace_back(key, Today());
        }
    }
    // Tells whether the id is known, not whether something was unlocked: 50 percent on a known
    // achievement still gives true.
    if (callback) callback(known);
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback callback) {
    reports.push_back("score " + leaderboardId + " " + std::to_string(score));
    const bool known = leaderboardId == settings.leaderboardId;
    if (known) {
        const auto best = BestScore(leaderboardId);
        // Only a strictly higher score is written. A stored best that can't be parsed reads as
        // none, so the next score replaces it.
        if (!best || score > *best) {
            const std::string key = kBestScorePrefix + leaderboardId;
            if (world.HasPreferences()) {
                world.Prefs().SetString(key, std::to_string(score));
            } else {
                memory.emplace_back(key, std::to_string(score));
            }
        }
    }
    if (callback) callback(known);
}

std::optional<std::string> LocalGameServices::UnlockedOn(const std::string& achievementId) const {
    const std::string key = kAchievementPrefix + achievementId;
    if (world.HasPreferences()) {
        if (!world.Prefs().HasKey(key)) return std::nullopt;
        return world.Prefs().GetString(key);
    }
    // Searched from the newest entry back, since writes append and don't replace.
    for (auto it = memory.rbegin(); it != memory.rend(); ++it) {
        if (it->first == key) return it->second;
    }
    return std::nullopt;
}

std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& leaderboardId) const {
    const std::string key = kBestScorePrefix + leaderboardId;
    if (world.HasPreferences()) {
        if (!world.Prefs().HasKey(key)) return std::nullopt;
        return ParseScore(world.Prefs().GetString(key));  // an unreadable best counts as none
    }
    // The order matters here: after scores of 3 and then 5 the list holds both, and the backward
    // search finds 5 first.
    for (auto it = memory.rbegin(); it != memory.rend(); ++it) {
        if (it->first == key) return ParseScore(it->second);
    }
    return std::nullopt;
}

bool LocalGameServices::ShowAchievementsUI() {
    AchievementsScreen* screen = PlatformScreen::Open<AchievementsScreen>(world, AchievementsScreen::kTemplatePath);
    if (!screen) return false;
    std::vector<AchievementView> views;
    // Views follow the order of the settings, and locked achievements are included with an empty
    // date.
    for (const LocalAchievement& a : settings.achievements) {
        const auto on = UnlockedOn(a.id);
        views.push_back({a.id, a.title, a.description, on.has_value(), on.value_or("")});
    }
    screen->Fill(views);
    return true;
}

bool LocalGameServices::ShowLeaderboardUI() {
    LeaderboardScreen* screen = PlatformScreen::Open<LeaderboardScreen>(world, LeaderboardScreen::kTemplatePath);
    if (!screen) return false;
    const auto best = BestScore(settings.leaderboardId);
    // A missing best is passed as -1, which the screen shows as no score posted.
    screen->Fill(settings.leaderboardTitle, settings.playerName, best ? static_cast<long long>(*best) : -1);
    return true;
}

} // namespace Tavrel::Services
