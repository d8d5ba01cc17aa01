/*
 * Fills the popup with the level's goals, closes it after a delay or on a tap, and starts play
 * once however it goes. The timed close and the onClose listener both lead to StartGameOnce, where
 * the gameStarted flag lets only the first call through. The listener is added in Awake, so it is
 * in place before Start launches the timer.
 */
#include "game/popups/LevelGoalsPopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/Goal.h"
#include "game/popups/IGameScenePopups.h"
#include "game/popups/PopupHelpers.h"
#include "game/ui/GoalUiElement.h"

namespace Tavrel::Game::Popups {

void LevelGoalsPopup::Awake() {
    Popup::Awake();
    // Closed early by someone else (the back key): the attempt must still begin.
    onClose.AddListener([this] {
        if (!autoClosing) StartGameOnce();
    });
}

void LevelGoalsPopup::Start() {
    Popup::Start();
    StartCoroutine(AutoClose());
}

void LevelGoalsPopup::Update() {
    // The IsClosing test keeps a second tap from closing a popup that is already on its way out.
    if (!IsClosing() && GetWorld().input.PointerPressedThisFrame()) Close();
}

Engine::Routine LevelGoalsPopup::AutoClose() {
    co_await Engine::WaitForSeconds{kShowSeconds};
    // Set before Close so that the onClose listener leaves the start of play to this coroutine.
    autoClosing = true;
    Close();
    StartGameOnce();
}

void LevelGoalsPopup::StartGameOnce() {
    if (gameStarted) return;
    gameStarted = true;
    if (IGameScenePopups* scene = GameSceneOf(*this)) scene->StartGame();
}

void LevelGoalsPopup::SetGoals(const std::vector<std::unique_ptr<Common::Goal>>& goals) {
    Engine::GameObject* group = goalGroup.Get();
    const Common::ReachScoreGoal* scoreGoal = nullptr;
    for (const auto& goal : goals) {
        if (auto* score = dynamic_cast<const Common::ReachScoreGoal*>(goal.get())) {
            // The first score goal supplies the number; later ones are passed over and get no
            // element either.
            if (!scoreGoal) scoreGoal = score;
            continue;
        }
        if (!group || !goalPrefab) continue;
        Engine::GameObject* element = GetWorld().Instantiate(goalPrefab, "Goal", group);
        if (auto* ui = element->GetComponent<UI::GoalUiElement>()) ui->Fill(*goal);
    }
    auto setText = [](const Engine::Handle<Engine::Text>& label, int value) {
        if (Engine::Text* t = label.Get()) t->text = std::to_string(value);
    };
    if (!scoreGoal) {
        SetShown(scoreGoalGroup, false);
        SetShown(scoreGoalOnlyItem, false);
    } else if (goals.size() == 1) {
        // A score of 5000 as the sole goal lands here; beside two other goals, size() is 3 and the
        // group below shows it.
        SetShown(scoreGoalGroup, false);
        SetShown(scoreGoalOnlyItem, true);
        setText(scoreGoalOnlyItemText, scoreGoal->score);
    } else {
        SetShown(scoreGoalGroup, true);
        SetShown(scoreGoalOnlyItem, false);
        setText(scoreGoalAmountText, scoreGoal->score);
    }
}

} // namespace Tavrel::Game::Popups
