#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "game/common/IBoardDisplay.h"
#include "game/ui/Fwd.h"

namespace Tavrel::Game::UI {

// The heads-up display of the game scene: moves or time left, the score and its star bar,
// the goals, and the player's character. The board drives it; it never changes the game,
// except that a goal element latches the "destroy all chocolate" goal when it sees it done.
class GameUi : public Engine::Behaviour, public Common::IBoardDisplay {
public:
    static constexpr Engine::Color kLimitColor = Engine::Color::White();
    // The palette colour of the moves or time left once they run out.
    static constexpr const char* kLimitRunningOutColour = "hudLimitRunningOut";
    static constexpr int kMovesRunningOut = 5;
    static constexpr float kTimeFontSize = 200.0f;

    Engine::Handle<Engine::GameObject> goalGroup;
    Engine::Handle<Engine::Text> limitTitleText;
    Engine::Handle<Engine::Text> limitText;
    Engine::Handle<Engine::Text> scoreText;
    Engine::Handle<ProgressBar> progressBar;
    // One goal element (an object with a GoalUiElement).
    Engine::TemplateBuilder goalPrefab;
    Engine::Handle<Engine::GameObject> scoreGoalItem;
    Engine::Handle<Engine::Text> scoreGoalItemText;
    Engine::Handle<Engine::GameObject> scoreGoalOnlyItem;
    Engine::Handle<Engine::Text> scoreGoalOnlyItemText;
    // The characters by "avatar_selected": 0 girl, 1 boy.
    std::vector<Engine::Handle<Engine::GameObject>> avatar;

    // The board's calls
    void SetLimitType(Common::LimitType type) override;
    void SetLimit(int amount) override;
    void SetLimit(const std::string& amount, bool showRed) override;
    void SetScore(int score) override;
    void InitializeProgressBar(int score1, int score2, int score3) override;
    void SetProgressBar(int score) override;
    void SetGoals(const std::vector<std::unique_ptr<Common::Goal>>& goals, bool scaleImages) override;
    void UpdateGoals(const Common::GameState& state) override;

    // The game scene's calls
    void SetAvatar();
    void HideAvatar();
    void HudCharacterHappy();

private:
    Engine::Color RunningOutColour();

    // The goal elements under goalGroup as last looked up, and the group's children then: the
    // board updates the goals for every piece that goes, and the row changes only with the
    // level. Looked up again whenever the children differ.
    std::vector<Engine::Handle<Engine::GameObject>> goalChildrenSeen;
    std::vector<Engine::Handle<GoalUiElement>> goalElementsSeen;
};

} // namespace Tavrel::Game::UI
