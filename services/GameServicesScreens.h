#pragma once

#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "services/PlatformScreen.h"

namespace Tavrel::Services {

// One line of the achievements screen.
struct AchievementView {
    std::string id;
    std::string title;
    std::string description;
    bool unlocked = false;
    std::string unlockedOn;  // the date, when unlocked
};

// A row of the achievements screen: a badge, the title, what to do and the state.
class AchievementRow : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> titleText;
    Engine::Handle<Engine::Text> descriptionText;
    Engine::Handle<Engine::Text> stateText;
    Engine::Handle<Engine::GameObject> unlockedBadge;
    Engine::Handle<Engine::GameObject> lockedBadge;

    void Fill(const AchievementView& view);
};

// Base of the two game-services screens: a close button and the back key close it.
class GameServicesScreen : public PlatformScreen {
public:
    Engine::Handle<Engine::Text> summaryText;
    void OnBackKey() override { OnCloseButtonPressed(); }
    void OnCloseButtonPressed() { Dismiss(); }
};

// The platform's achievements screen: every achievement, locked or unlocked with its date.
class AchievementsScreen : public GameServicesScreen {
public:
    static constexpr const char* kTemplatePath = "Services/AchievementsScreen";

    // Rows are made under it, one below the other, `rowSpacing` apart from its top.
    Engine::Handle<Engine::GameObject> rowsParent;
    Engine::TemplateBuilder rowTemplate;
    float rowHeight = 200.0f;

    void Fill(const std::vector<AchievementView>& achievements);
    std::vector<Engine::Handle<AchievementRow>> rows;
};

// The platform's leaderboard screen: the board's name and the player's best.
class LeaderboardScreen : public GameServicesScreen {
public:
    static constexpr const char* kTemplatePath = "Services/LeaderboardScreen";

    Engine::Handle<Engine::Text> titleText;
    Engine::Handle<Engine::Text> playerText;
    Engine::Handle<Engine::Text> scoreText;
    Engine::Handle<Engine::Text> rankText;

    // `best` < 0: no score posted yet.
    void Fill(const std::string& title, const std::string& playerName, long long best);
};

} // namespace Tavrel::Services
