/*
 * Fills in the result shown at the end of a level and handles what the player does next. The
 * setters skip handles that no longer resolve. SetGoals builds frozen copies of the HUD's goal
 * elements, and SetScoreGoal runs after it because it borrows its scale from one of those copies.
 * Replay restarts through the game scene or offers lives, while exit hands over to the
 * SceneTransition on the popup's own object.
 */
#include "game/popups/EndGamePopup.h"

#include <string>

#include "core/BaseScene.h"
#include "core/SceneTransition.h"
#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/Goal.h"
#include "game/common/PlayerProfile.h"
#include "game/popups/IGameScenePopups.h"
#include "game/popups/PopupHelpers.h"
#include "game/popups/PopupPaths.h"
#include "game/ui/GoalUiElement.h"

namespace Tavrel::Game::Popups {

using UI::GoalUiElement;

void EndGamePopup::SetLevel(int level) {
    if (Engine::Text* text = levelText.Get()) text->text = "Level " + std::to_string(level);
}

void EndGamePopup::SetScore(int score) {
    if (Engine::Text* text = scoreText.Get()) text->text = std::to_string(score);
}

// The HUD elements are gathered first, since having none (or a null group) is what turns on the
// score-only text; that text is set even when the popup has no goal group or template. Copies are
// added to what the group already holds, so a second call would append another set.
void EndGamePopup::SetGoals(Engine::GameObject* hudGoalGroup) {
    std::vector<GoalUiElement*> elements;
    if (hudGoalGroup) {
        for (Engine::Transform* child : hudGoalGroup->transform.Children()) {
            if (child->gameObject->IsDestroying()) continue;  // left over from the attempt before a restart
            if (auto* element = child->gameObject->GetComponent<GoalUiElement>()) elements.push_back(element);
        }
    }
    SetShown(scoreOnlyReachedText, elements.empty());
    Engine::GameObject* group = goalGroup.Get();
    if (!group || !goalElementTemplate) return;
    for (GoalUiElement* source : elements) {
        Engine::GameObject* copyObject = GetWorld().Instantiate(goalElementTemplate, source->gameObject->name, group);
        auto* copy = copyObject->GetComponent<GoalUiElement>();
        if (!copy) continue;
        copyObject->transform.localScale = source->gameObject->transform.localScale;
        if (copy->image && source->image) copy->image->texture = source->image->texture;
        if (copy->amountText && source->amountText) copy->amountText->text = source->amountText->text;
        copy->targetAmount = source->targetAmount;
        copy->currentAmount = source->currentAmount;
        // The copy never follows the board: it keeps no goal record.
        copy->SetCompletedTick(source->isCompleted);
    }
}

namespace {

// Hiding returns early and leaves the old number and marks untouched. When shown, tick and cross
// get opposite states.
void ShowScoreGoal(ScoreGoalView& view, bool shown, int target, bool reached) {
    SetShown(view.root, shown);
    if (!shown) return;
    if (Engine::Text* text = view.target.Get()) text->text = std::to_string(target);
    SetShown(view.tick, reached);
    SetShown(view.cross, !reached);
}

} // namespace

// The first ReachScoreGoal in the list is used, and it is alone when the list holds nothing else.
// With a 5000 score goal beside another goal and a final score of 5000, equality counts as
// reached, so scoreGoalItem shows its tick and scoreGoalOnlyItem is hidden.
void EndGamePopup::SetScoreGoal(const std::vector<std::unique_ptr<Common::Goal>>& goals, int score) {
    const Common::ReachScoreGoal* scoreGoal = nullptr;
    for (const auto& goal : goals) {
        if ((scoreGoal = dynamic_cast<const Common::ReachScoreGoal*>(goal.get()))) break;
    }
    const bool alone = scoreGoal && goals.size() == 1;
    const int target = scoreGoal ? scoreGoal->score : 0;
    const bool reached = scoreGoal && score >= target;
    ShowScoreGoal(scoreGoalItem, scoreGoal && !alone, target, reached);
    ShowScoreGoal(scoreGoalOnlyItem, alone, target, reached);
    // Beside goal copies the score goal takes their size.
    if (Engine::GameObject* item = scoreGoalItem.root.Get(); item && scoreGoal && !alone) {
        if (Engine::GameObject* group = goalGroup.Get()) {
            for (Engine::Transform* child : group->transform.Children()) {
                // The item may sit in this same group, so it is skipped, as are objects being
                // destroyed; the first other child gives the scale.
                if (child->gameObject != item && !child->gameObject->IsDestroying()) {
                    item->transform.localScale = child->localScale;
                    break;
                }
            }
        }
    }
}

// Without preferences the player counts as having no lives and gets the lives shop. With no game
// scene behind the popup nothing happens.
void EndGamePopup::OnReplayButtonPressed() {
    IGameScenePopups* scene = GameSceneOf(*this);
    if (!scene) return;
    const int lives = GetWorld().HasPreferences() ? Common::PlayerProfile(GetWorld()).Lives() : 0;
    if (lives > 0) {
        scene->RestartGame();
        Close();
    } else if (Core::BaseScene* base = parentScene.Get()) {
        // The end popup stays open under the lives shop.
        base->OpenPopup(kBuyLivesPopupPath);
    }
}

void EndGamePopup::OnExitButtonPressed() {
    if (auto* transition = gameObject->GetComponent<Core::SceneTransition>()) transition->PerformTransition();
}

} // namespace Tavrel::Game::Popups
