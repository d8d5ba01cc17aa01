#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::UI {

// One goal in the HUD's goal row: its picture, the amount still to collect, and a tick once
// it is done (or a cross, when an end popup shows an unfinished goal).
class GoalUiElement : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::Text> amountText;
    Engine::Handle<Engine::GameObject> tickImage;
    Engine::Handle<Engine::GameObject> crossImage;
    bool isCompleted = false;
    // The board's own goal record (its level owns it); valid until the goals are set again.
    Common::Goal* currentGoal = nullptr;
    int targetAmount = 0;
    int currentAmount = 0;

    void Awake() override;

    void Fill(Common::Goal& goal);
    void UpdateGoal(const Common::GameState& state);
    void SetCompletedTick(bool completed);

    // The picture name of a goal under "Game/" ("BlueCandy", "Honey", "Chocolate", ...);
    // empty for a score goal.
    static std::string PictureName(const Common::Goal& goal);

private:
    void Pop(Engine::GameObject* object) const;

    // currentGoal as the chocolate goal it may be, worked out once per goal (every pass asks).
    const Common::Goal* castGoal = nullptr;
    Common::DestroyAllChocolateGoal* chocolateGoal = nullptr;
};

} // namespace Tavrel::Game::UI
