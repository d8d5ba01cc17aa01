/*
 * Carries the board's calls through to the HUD's labels, bar, character and goal row. SetGoals
 * rebuilds the row when a level's goals are set: old elements leave, a score goal goes to one of
 * two fixed items, and each other goal gets an element made from goalPrefab. UpdateGoals then
 * hands the game state to those elements, using a cached lookup that it refreshes when the row's
 * children change. Handles are tested before use, so a HUD lacking some of its parts skips them.
 */
#include "game/ui/GameUi.h"

#include "core/Theme.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/GameState.h"
#include "game/common/Goal.h"
#include "game/common/PlayerProfile.h"
#include "game/ui/GoalUiElement.h"
#include "game/ui/HorizontalLayout.h"
#include "game/ui/ProgressBar.h"

namespace Tavrel::Game::UI {

using namespace Common;

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const Engine::Handle<Engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// The goal elements under the group, leaving out those already on their way out.
std::vector<GoalUiElement*> ElementsUnder(const Engine::GameObject& group) {
    std::vector<GoalUiElement*> elements;
    for (GoalUiElement* element : group.GetComponentsInChildren<GoalUiElement>(true)) {
        if (!element->gameObject->IsDestroying()) elements.push_back(element);
    }
    return elements;
}

} // namespace

void GameUi::SetLimitType(LimitType type) {
    SetText(limitTitleText, type == LimitType::Time ? "Time" : "Moves");
    if (type == LimitType::Time && limitText) limitText->fontSize = kTimeFontSize;
}

// The limit is inclusive: with kMovesRunningOut at 5, an amount of 6 keeps kLimitColor and 5 turns
// to the running-out colour. The colour is set on each call, so a limit that rises again goes back
// to normal.
void GameUi::SetLimit(int amount) {
    SetText(limitText, std::to_string(amount));
    if (limitText) limitText->color = amount <= kMovesRunningOut ? RunningOutColour() : kLimitColor;
}

// For a limit already formatted as text; the caller decides on the colour, since there is no
// number here to compare.
void GameUi::SetLimit(const std::string& amount, bool showRed) {
    SetText(limitText, amount);
    if (limitText) limitText->color = showRed ? RunningOutColour() : kLimitColor;
}

Engine::Color GameUi::RunningOutColour() { return Core::Theme::Of(GetWorld()).Colour(kLimitRunningOutColour); }

void GameUi::SetScore(int score) { SetText(scoreText, std::to_string(score)); }

void GameUi::InitializeProgressBar(int score1, int score2, int score3) {
    if (progressBar) progressBar->Fill(score1, score2, score3);
}

void GameUi::SetProgressBar(int score) {
    if (progressBar) progressBar->UpdateProgressBar(score);
}

void GameUi::SetGoals(const std::vector<std::unique_ptr<Goal>>& goals, bool scaleImages) {
    // Comes before the goalGroup check, so the character is refreshed even on a HUD without a goal
    // row.
    SetAvatar();
    if (!goalGroup) return;
    Engine::World& world = GetWorld();
    for (GoalUiElement* old : ElementsUnder(*goalGroup)) {
        // Off the row at once: the object itself goes at the end of the frame, and its goal
        // record may already be gone with the previous level.
        old->currentGoal = nullptr;
        old->gameObject->SetActive(false);
        world.Destroy(old->gameObject);
    }

    // Only the first score goal found is shown; the second loop below skips score goals
    // altogether, so they get no element in the row.
    const ReachScoreGoal* scoreGoal = nullptr;
    for (const auto& goal : goals) {
        if (auto* g = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            scoreGoal = g;
            break;
        }
    }
    // A score goal standing alone uses its own item; beside other goals it uses the shared one.
    // Each branch also hides the item it doesn't use, because the previous level may have left it
    // on.
    if (scoreGoal && goals.size() == 1) {
        Show(scoreGoalItem, false);
        Show(scoreGoalOnlyItem, true);
        SetText(scoreGoalOnlyItemText, std::to_string(scoreGoal->score));
    } else if (scoreGoal) {
        Show(scoreGoalOnlyItem, false);
        Show(scoreGoalItem, true);
        SetText(scoreGoalItemText, std::to_string(scoreGoal->score));
    } else {
        Show(scoreGoalItem, false);
        Show(scoreGoalOnlyItem, false);
    }

    std::vector<GoalUiElement*> created;
    for (const auto& goal : goals) {
        // Null entries are tolerated here, but they still count in goals.size() above.
        if (!goal || dynamic_cast<const ReachScoreGoal*>(goal.get())) continue;
        if (!goalPrefab) continue;
        Engine::GameObject* object = world.Instantiate(goalPrefab, "Goal", goalGroup.Get());
        if (auto* element = object ? object->GetComponent<GoalUiElement>() : nullptr) {
            element->Fill(*goal);
            created.push_back(element);
        }
    }
    // Counts the elements made, not the goals: a score goal plus two others gives two elements and
    // keeps full size, while three collecting goals shrink to 0.8.
    if (scaleImages && created.size() >= 3) {
        for (GoalUiElement* element : created) element->gameObject->transform.localScale = {0.8f, 0.8f};
    }
    // Has to follow the scaling, because Arrange works out widths from localScale. Calling it here
    // places the new row at once instead of at the layout's next Update.
    if (auto* layout = goalGroup->GetComponent<HorizontalLayout>()) layout->Arrange();
}

void GameUi::UpdateGoals(const GameState& state) {
    if (!goalGroup) return;
    const auto& children = goalGroup->transform.Children();
    // Compares the children one by one with those of the last lookup; a different count, order or
    // object makes the cache stale. Both lists are rebuilt together, so the elements match the
    // children they were found under.
    bool same = children.size() == goalChildrenSeen.size();
    for (std::size_t i = 0; same && i < children.size(); ++i) {
        same = goalChildrenSeen[i].Get() == children[i]->gameObject;
    }
    if (!same) {
        goalChildrenSeen.clear();
        for (const Engine::Transform* child : children) goalChildrenSeen.emplace_back(child->gameObject);
        goalElementsSeen.clear();
        for (GoalUiElement* element : goalGroup->GetComponentsInChildren<GoalUiElement>(true)) {
            goalElementsSeen.emplace_back(element);
        }
    }
    // The elements of the row in their order, less those already on their way out.
    std::vector<GoalUiElement*> elements;
    elements.reserve(goalElementsSeen.size());
    for (const auto& seen : goalElementsSeen) {
        GoalUiElement* element = seen.Get();
        // Checked on every pass, since an object marked for destruction can still be among the
        // children until the frame ends, which leaves the cache unchanged.
        if (element && !element->gameObject->IsDestroying()) elements.push_back(element);
    }
    for (GoalUiElement* element : elements) element->UpdateGoal(state);
}

void GameUi::SetAvatar() {
    const Engine::World& world = GetWorld();
    int selected = world.HasPreferences() ? world.Prefs().GetInt(Common::PlayerProfile::kAvatarSelected) : 0;
    // A stored choice outside the list falls back to the first character: with two characters, 2
    // or -1 shows index 0. With an empty list the loop below does nothing.
    if (selected < 0 || selected >= static_cast<int>(avatar.size())) selected = 0;
    for (std::size_t i = 0; i < avatar.size(); ++i) Show(avatar[i], static_cast<int>(i) == selected);
    // The character that cheers is the one on show.
    if (progressBar) progressBar->PickCharacter();
}

void GameUi::HideAvatar() {
    for (const auto& character : avatar) Show(character, false);
}

void GameUi::HudCharacterHappy() {
    if (progressBar) progressBar->CharacterHappy();
}

} // namespace Tavrel::Game::UI
