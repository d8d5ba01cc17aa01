#pragma once

#include <memory>
#include <vector>

#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Popups {

// Shows the level's goals before every attempt and closes itself; play starts when it goes.
class LevelGoalsPopup : public Core::Popup {
public:
    // How long the goals are shown.
    static constexpr float kShowSeconds = 2.4f;

    Engine::Handle<Engine::GameObject> goalGroup;
    // One goal element (an object with a GoalUiElement).
    Engine::TemplateBuilder goalPrefab;
    // The score target beside other goals, and its label.
    Engine::Handle<Engine::GameObject> scoreGoalGroup;
    Engine::Handle<Engine::Text> scoreGoalAmountText;
    // The score target when it is the only goal, and its label.
    Engine::Handle<Engine::GameObject> scoreGoalOnlyItem;
    Engine::Handle<Engine::Text> scoreGoalOnlyItemText;

    void Awake() override;
    void Start() override;
    // A tap anywhere closes it early; play starts as when it closes itself.
    void Update() override;

    void SetGoals(const std::vector<std::unique_ptr<Common::Goal>>& goals);

private:
    Engine::Routine AutoClose();
    void StartGameOnce();

    bool autoClosing = false;
    bool gameStarted = false;
};

} // namespace Tavrel::Game::Popups
