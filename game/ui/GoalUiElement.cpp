/*
 * Shows one goal and tracks its progress. Fill ties the element to a goal and sets its picture and
 * amount; UpdateGoal then compares the state's counters with the last amount seen and, on reaching
 * the target, ticks the goal and plays a sound. Chocolate goals take a separate path, driven by a
 * flag in the state instead of a counter. The goal is held by plain pointer, so its owner must
 * clear currentGoal or drop the element before the goal dies.
 */
#include "game/ui/GoalUiElement.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/GameState.h"
#include "game/common/Goal.h"
#include "game/ui/HudSound.h"

namespace Tavrel::Game::UI {

using namespace Common;

namespace {

// What the state has counted so far towards a goal; 0 for kinds without a counter.
int Collected(const Goal& goal, const GameState& state) {
    if (auto* g = dynamic_cast<const CollectCandyGoal*>(&goal)) return state.CollectedCandies(g->candyType);
    if (auto* g = dynamic_cast<const CollectElementGoal*>(&goal)) return state.CollectedElements(g->elementType);
    if (auto* g = dynamic_cast<const CollectSpecialBlockGoal*>(&goal)) {
        return state.CollectedSpecialBlocks(g->specialBlockType);
    }
    if (auto* g = dynamic_cast<const CollectCollectableGoal*>(&goal)) {
        return state.CollectedCollectables(g->collectableType);
    }
    return 0;
}

// Must cover the same kinds as Collected. A kind missing from both gives 0 for target and count,
// so UpdateGoal sees nothing to do.
int AmountOf(const Goal& goal) {
    if (auto* g = dynamic_cast<const CollectCandyGoal*>(&goal)) return g->amount;
    if (auto* g = dynamic_cast<const CollectElementGoal*>(&goal)) return g->amount;
    if (auto* g = dynamic_cast<const CollectSpecialBlockGoal*>(&goal)) return g->amount;
    if (auto* g = dynamic_cast<const CollectCollectableGoal*>(&goal)) return g->amount;
    return 0;
}

} // namespace

std::string GoalUiElement::PictureName(const Goal& goal) {
    if (auto* g = dynamic_cast<const CollectCandyGoal*>(&goal)) return std::string(Core::EnumName(g->candyType)) + "Candy";
    if (auto* g = dynamic_cast<const CollectElementGoal*>(&goal)) return std::string(Core::EnumName(g->elementType));
    if (auto* g = dynamic_cast<const CollectSpecialBlockGoal*>(&goal)) {
        return std::string(Core::EnumName(g->specialBlockType));
    }
    if (auto* g = dynamic_cast<const CollectCollectableGoal*>(&goal)) {
        return std::string(Core::EnumName(g->collectableType));
    }
    if (dynamic_cast<const DestroyAllChocolateGoal*>(&goal)) return "Chocolate";
    return {};
}

// Both marks start hidden; SetCompletedTick later shows one of them.
void GoalUiElement::Awake() {
    if (tickImage) tickImage->SetActive(false);
    if (crossImage) crossImage->SetActive(false);
}

// Expects a fresh element: currentAmount, isCompleted and the marks are left as they are.
void GoalUiElement::Fill(Goal& goal) {
    currentGoal = &goal;
    castGoal = &goal;
    chocolateGoal = dynamic_cast<DestroyAllChocolateGoal*>(&goal);
    const std::string name = PictureName(goal);
    if (image && !name.empty()) {
        // A missing picture keeps the element's default one.
        std::shared_ptr<Engine::Texture> picture = GetWorld().resources.LoadTexture("Game/" + name);
        if (picture && !picture->IsPlaceholder()) image->texture = std::move(picture);
    }
    // Leaves targetAmount alone. At its default of 0 it equals currentAmount, so UpdateGoal stops
    // at its equality test and "All" isn't replaced by a number.
    if (chocolateGoal) {
        if (amountText) amountText->text = "All";
        return;
    }
    targetAmount = AmountOf(goal);
    if (amountText) amountText->text = std::to_string(targetAmount);
}

void GoalUiElement::UpdateGoal(const GameState& state) {
    if (!currentGoal) return;
    // currentGoal is public and can be changed without Fill, so the cached cast is renewed
    // whenever the pointer differs.
    if (currentGoal != castGoal) {
        castGoal = currentGoal;
        chocolateGoal = dynamic_cast<DestroyAllChocolateGoal*>(currentGoal);
    }
    if (auto* chocolate = chocolateGoal) {
        // The goal is only complete once its element has seen the board free of chocolate.
        if (state.destroyedAllChocolates && !chocolate->completed) {
            chocolate->Refresh(state);
            SetCompletedTick(true);
            PlayHudSound(GetWorld(), Core::Sounds::ReachedGoal);
            return;
        }
    }
    if (currentAmount == targetAmount) return;  // finished goals no longer change
    const int current = Collected(*currentGoal, state);
    if (current == currentAmount) return;
    currentAmount = current;
    // Clamping makes the equality test above hold from now on, and keeps the remainder from going
    // negative: with a target of 20, a jump from 17 to 23 stores 20 and leaves 0.
    if (current >= targetAmount) {
        currentAmount = targetAmount;
        SetCompletedTick(true);
        PlayHudSound(GetWorld(), Core::Sounds::ReachedGoal);
    }
    if (amountText) {
        amountText->text = std::to_string(targetAmount - currentAmount);
        // On completion SetCompletedTick has just switched the amount off, so only an amount still
        // on view gets the animation.
        if (amountText->gameObject->ActiveInHierarchy()) Pop(amountText->gameObject);
    }
}

// Ends the countdown display either way: the amount is hidden for a tick and for a cross.
// UpdateGoal only passes true; false is for showing a goal as missed.
void GoalUiElement::SetCompletedTick(bool completed) {
    isCompleted = completed;
    if (amountText) amountText->gameObject->SetActive(false);
    if (completed) {
        if (tickImage) tickImage->SetActive(true);
        if (image) Pop(image->gameObject);
        if (tickImage) Pop(tickImage.Get());
    } else if (crossImage) {
        crossImage->SetActive(true);
    }
}

// An object without an Animator simply doesn't animate.
void GoalUiElement::Pop(Engine::GameObject* object) const {
    if (auto* animator = object->GetComponent<Engine::Animator>()) animator->SetTrigger("GoalAchieved");
}

} // namespace Tavrel::Game::UI
