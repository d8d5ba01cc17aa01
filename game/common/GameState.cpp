#include "game/common/GameState.h"

namespace Tavrel::Game::Common {

namespace {

template <class E>
void ResetCounters(std::map<E, int>& counters) {
    counters.clear();
    for (E value : Core::EnumValues<E>()) counters.emplace(value, 0);
}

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

void GameState::AddCandy(CandyColor candy) { ++collectedCandies[candy]; }
void GameState::AddElement(ElementType element) { ++collectedElements[element]; }
void GameState::AddSpecialBlock(SpecialBlockType block) { ++collectedSpecialBlocks[block]; }
void GameState::AddCollectable(CollectableType collectable) { ++collectedCollectables[collectable]; }

int GameState::CollectedCandies(CandyColor candy) const { return CounterOf(collectedCandies, candy); }
int GameState::CollectedElements(ElementType element) const { return CounterOf(collectedElements, element); }
int GameState::CollectedSpecialBlocks(SpecialBlockType block) const { return CounterOf(collectedSpecialBlocks, block); }
int GameState::CollectedCollectables(CollectableType collectable) const {
    return CounterOf(collectedCollectables, collectable);
}

} // namespace Tavrel::Game::Common
