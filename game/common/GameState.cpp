/*
 * Keeps the tally of one attempt: the Add calls raise the score or one counter, and the lookups
 * read counters back without changing the maps. Reset zeroes everything for a new attempt.
 */
#include "game/common/GameState.h"

#include "core/Saturating.h"

namespace Tavrel::Game::Common {

namespace {

template <class E>
void ResetCounters(std::map<E, int>& counters) {
    // Clearing first matters because emplace leaves an existing key alone: a counter at 7 would
    // otherwise stay 7.
    counters.clear();
    for (E value : Core::EnumValues<E>()) counters.emplace(value, 0);
}

// Uses find because operator[] would insert the missing key, which a const map does not allow.
template <class E>
int CounterOf(const std::map<E, int>& counters, E key) {
    const auto it = counters.find(key);
    return it == counters.end() ? 0 : it->second;
}

} // namespace

void GameState::Reset() {
    score = 0;
    ResetCounters(collectedCandies);
    ResetCounters(collectedElements);
    ResetCounters(collectedSpecialBlocks);
    ResetCounters(collectedCollectables);
    destroyedAllChocolates = false;
}

void GameState::AddScore(int points) { Core::SaturatingAddTo(score, points); }
// operator[] inserts a missing counter as 0 first, so an Add before any Reset still counts to 1.
void GameState::AddCandy(CandyColor candy) { Core::SaturatingAddTo(collectedCandies[candy], 1); }
void GameState::AddElement(ElementType element) { Core::SaturatingAddTo(collectedElements[element], 1); }
void GameState::AddSpecialBlock(SpecialBlockType block) { Core::SaturatingAddTo(collectedSpecialBlocks[block], 1); }
void GameState::AddCollectable(CollectableType collectable) {
    Core::SaturatingAddTo(collectedCollectables[collectable], 1);
}

int GameState::CollectedCandies(CandyColor candy) const { return CounterOf(collectedCandies, candy); }
int GameState::CollectedElements(ElementType element) const { return CounterOf(collectedElements, element); }
int GameState::CollectedSpecialBlocks(SpecialBlockType block) const { return CounterOf(collectedSpecialBlocks, block); }
int GameState::CollectedCollectables(CollectableType collectable) const {
    return CounterOf(collectedCollectables, collectable);
}

} // namespace Tavrel::Game::Common
