/*
 * Fills the level-start popup from the level's JSON file and the stored stars, then hands the
 * chosen level to the game scene. LoadLevelData has to run first: it sets numLevel, which
 * OnPlayButtonPressed passes on, and picks the layout from the goals. Handles are tested before
 * use, so a template may leave parts out.
 */
#include "game/popups/StartGamePopup.h"

#include "core/FileUtils.h"
#include "core/JsonLoadError.h"
#include "core/JsonReader.h"
#include "core/SceneTransition.h"
#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/Goal.h"
#include "game/common/Level.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/PopupHelpers.h"
#include "game/ui/GoalUiElement.h"

namespace Tavrel::Game::Popups {

void StartGamePopup::LoadLevelData(int level) {
    numLevel = level;
    if (Engine::Text* text = levelText.Get()) text->text = "Level " + std::to_string(level);
    Engine::World& world = GetWorld();

    Common::Level data;
    try {
        Core::JsonReader reader;
        data = Core::FileUtils::LoadJsonFile<Common::Level>(reader, world.resources, Common::LevelResourcePath(level));
    } catch (const Core::JsonLoadError& error) {
        // The player sees what is wrong instead of a game that cannot start.
        SetShown(scoreGoalGroup, false);
        SetShown(scoreGoalOnlyItem, false);
        SetShown(playButton, false);
        UseShortFrame(false);
        if (Engine::Text* text = errorText.Get()) {
            text->text = error.what();
            text->gameObject->SetActive(true);
        }
        return;
    }

    // Without stored preferences no star is lit. With 2 stars, indexes 0 and 1 take the lit
    // texture and the third keeps the template's.
    const int stars = world.HasPreferences() ? Common::PlayerProfile(world.Prefs()).LevelStars(level) : 0;
    int index = 0;
    for (const auto* star : {&star1Image, &star2Image, &star3Image}) {
        if (Engine::Image* image = star->Get(); image && index < stars) image->texture = enabledStarSprite;
        ++index;
    }

    const Common::ReachScoreGoal* scoreGoal = nullptr;
    // Score goals get no element in the group: the first one supplies the score label, and further
    // ones are passed over, though they still count in goals.size() below. Elements are added
    // without clearing the group, so fill a popup once.
    for (const auto& goal : data.goals) {
        if (auto* score = dynamic_cast<const Common::ReachScoreGoal*>(goal.get())) {
            if (!scoreGoal) scoreGoal = score;
            continue;
        }
        Engine::GameObject* group = goalGroup.Get();
        if (!group || !goalPrefab) continue;
        Engine::GameObject* element = world.Instantiate(goalPrefab, "Goal", group);
        if (auto* ui = element->GetComponent<UI::GoalUiElement>()) ui->Fill(*goal);
    }
    auto setText = [](const Engine::Handle<Engine::Text>& label, int value) {
        if (Engine::Text* t = label.Get()) t->text = std::to_string(value);
    };
    // The frame first: the play button's places move with it.
    UseShortFrame(!scoreGoal || data.goals.size() == 1);
    // No score goal hides both score displays; a lone score goal gives size 1 and the single item;
    // a score goal plus one other gives size 2 and the score row.
    if (!scoreGoal) {
        SetShown(scoreGoalGroup, false);
        SetShown(scoreGoalOnlyItem, false);
        MovePlayButtonTo(playButtonPositionNoScore);
    } else if (data.goals.size() == 1) {
        SetShown(scoreGoalGroup, false);
        SetShown(scoreGoalOnlyItem, true);
        setText(scoreGoalOnlyItemText, scoreGoal->score);
        MovePlayButtonTo(playButtonPositionNoScore);
    } else {
        SetShown(scoreGoalGroup, true);
        SetShown(scoreGoalOnlyItem, false);
        setText(scoreGoalAmountText, scoreGoal->score);
        MovePlayButtonTo(playButtonPositionScore);
    }
}

void StartGamePopup::MovePlayButtonTo(const Engine::Handle<Engine::GameObject>& marker) {
    Engine::GameObject* button = playButton.Get();
    const Engine::GameObject* place = marker.Get();
    if (button && place) button->transform.SetPosition(place->transform.Position());
}

void StartGamePopup::UseShortFrame(bool isShort) {
    // Needs both backgrounds; with one missing, the frame keeps its look and place.
    if (!shortBackground.Get() || !tallBackground.Get()) return;
    SetShown(tallBackground, !isShort);
    SetShown(shortBackground, isShort);
    if (Engine::GameObject* panel = frame.Get()) {
        // Counted from the stored tall position, not the current one, so repeated calls do not add
        // up: a drop of 40 takes y from 100 to 60 each time.
        panel->transform.localPosition = tallFramePosition - Engine::Vec2{0.0f, isShort ? shortFrameDrop : 0.0f};
    }
}

void StartGamePopup::OnPlayButtonPressed() {
    Engine::World& world = GetWorld();
    // Set before the transition, because GameScene reads lastSelectedLevel to know its level.
    if (auto* manager = Common::PuzzleMatchManager::Instance(world)) manager->lastSelectedLevel = numLevel;
    if (auto* transition = GetComponent<Core::SceneTransition>()) transition->PerformTransition();
}

} // namespace Tavrel::Game::Popups
