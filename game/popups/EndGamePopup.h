#pragma once

#include <memory>
#include <vector>

#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Popups {

// The score goal as the end popups show it: the star, the target score, and a tick when the
// final score reached it or a cross when it fell short.
struct ScoreGoalView {
    Engine::Handle<Engine::GameObject> root;
    Engine::Handle<Engine::Text> target;
    Engine::Handle<Engine::GameObject> tick;
    Engine::Handle<Engine::GameObject> cross;
};

// What the win and lose popups share: the level, the score, a copy of the HUD's goals as they
// stood at the end (ticks on finished goals, crosses on the others), the score goal with them,
// replay and leave.
class EndGamePopup : public Core::Popup {
public:

    Engine::Handle<Engine::Text> levelText;
    Engine::Handle<Engine::Text> scoreText;
    // Where the copies of the HUD's goal elements go.
    Engine::Handle<Engine::GameObject> goalGroup;
    // Shown instead of goal copies when the level only asked for a score.
    Engine::Handle<Engine::GameObject> scoreOnlyReachedText;
    // How a goal element is made in this popup. Objects cannot be copied as they are, so a
    // copy is a fresh element of the popup's own look that takes over the HUD element's
    // picture, amounts and tick.
    Engine::TemplateBuilder goalElementTemplate;
    // The score goal beside the copied goals (the first in the goal row), and the one shown
    // with `scoreOnlyReachedText` when the level asked for nothing but a score.
    ScoreGoalView scoreGoalItem;
    ScoreGoalView scoreGoalOnlyItem;

    void SetLevel(int level);
    void SetScore(int score);
    // Copies the goal elements under the HUD's goal group (GameUi::goalGroup).
    void SetGoals(Engine::GameObject* hudGoalGroup);
    // Shows the level's score goal (its first), reached or not by `score`; called after
    // SetGoals. A level without one shows none.
    void SetScoreGoal(const std::vector<std::unique_ptr<Common::Goal>>& goals, int score);

    // Plays again in the same scene while the player has a life; else offers lives.
    void OnReplayButtonPressed();
    // Leaves for the scene named on the popup's scene transition (the level map).
    void OnExitButtonPressed();
};

} // namespace Tavrel::Game::Popups
