/*
 * Judges whether an attempt has met its goals by comparing their targets with the tallies in
 * GameState, and supplies the goals' texts and JSON readers. Score and collection goals keep no
 * progress of their own, so their answer follows the state passed in. The chocolate goal instead
 * remembers its result, which Refresh must have recorded before the win test can see it.
 */
#include "game/common/Goal.h"

#include "core/JsonReader.h"
#include "game/common/GameState.h"

namespace Tavrel::Game::Common {

namespace {

// Amount 12 with CandyColor::Blue gives "Collect 12 Blue"; the last word is the enumerator's name.
template <class E>
std::string CollectText(int amount, E kind) {
    return "Collect " + std::to_string(amount) + " " + std::string(Core::EnumName(kind));
}

} // namespace

bool ReachScoreGoal::IsComplete(const GameState& state) const { return state.score >= score; }
std::string ReachScoreGoal::ToString() const { return "Reach " + std::to_string(score) + " points"; }

// Going past the amount still counts: with amount 10, 9 candies fail while 10 and 11 pass. An
// amount of 0 is complete from the start.
bool CollectCandyGoal::IsComplete(const GameState& state) const {
    return state.CollectedCandies(candyType) >= amount;
}
std::string CollectCandyGoal::ToString() const { return CollectText(amount, candyType); }

bool CollectElementGoal::IsComplete(const GameState& state) const {
    return state.CollectedElements(elementType) >= amount;
}
std::string CollectElementGoal::ToString() const { return CollectText(amount, elementType); }

bool CollectSpecialBlockGoal::IsComplete(const GameState& state) const {
    return state.CollectedSpecialBlocks(specialBlockType) >= amount;
}
std::string CollectSpecialBlockGoal::ToString() const { return CollectText(amount, specialBlockType); }

bool CollectCollectableGoal::IsComplete(const GameState& state) const {
    return state.CollectedCollectables(collectableType) >= amount;
}
std::string CollectCollectableGoal::ToString() const { return CollectText(amount, collectableType); }

bool DestroyAllChocolateGoal::IsComplete(const GameState& /*state*/) const { return completed; }
std::string DestroyAllChocolateGoal::ToString() const { return "Destroy all chocolate"; }
void DestroyAllChocolateGoal::Refresh(const GameState& state) {
    // Only ever sets the flag, so a later state with destroyedAllChocolates false can't undo it.
    if (state.destroyedAllChocolates) completed = true;
}

bool AreAllGoalsComplete(const std::vector<std::unique_ptr<Goal>>& goals, const GameState& state) {
    // A null entry counts as an unfinished goal, so a list holding one is never complete.
    for (const auto& goal : goals)
        if (!goal || !goal->IsComplete(state)) return false;
    return true;
}

void ReadJson(Core::JsonReader& reader, ReachScoreGoal& goal) {
    reader.FieldAtLeast("score", goal.score, 0, "a goal's score");
}

void ReadJson(Core::JsonReader& reader, CollectCandyGoal& goal) {
    reader.Field("candyType", goal.candyType);
    reader.FieldAtLeast("amount", goal.amount, 0, "a goal's amount");
}

void ReadJson(Core::JsonReader& reader, CollectElementGoal& goal) {
    reader.Field("elementType", goal.elementType);
    reader.FieldAtLeast("amount", goal.amount, 0, "a goal's amount");
}

void ReadJson(Core::JsonReader& reader, CollectSpecialBlockGoal& goal) {
    reader.Field("specialBlockType", goal.specialBlockType);
    reader.FieldAtLeast("amount", goal.amount, 0, "a goal's amount");
}

void ReadJson(Core::JsonReader& reader, CollectCollectableGoal& goal) {
    reader.Field("collectableType", goal.collectableType);
    reader.FieldAtLeast("amount", goal.amount, 0, "a goal's amount");
}

// The flag itself is read, so a level file can list this goal as already complete.
void ReadJson(Core::JsonReader& reader, DestroyAllChocolateGoal& goal) { reader.Field("completed", goal.completed); }

} // namespace Tavrel::Game::Common
