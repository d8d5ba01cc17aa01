#pragma once

#include <map>

#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// The running tally of one attempt at a level: score and what was destroyed or collected.
// After Reset every counter exists for every value of its enumeration, so lookups never miss.
// The score and the counters only grow through the Add calls, which stop at the largest int
// rather than wrap (see core/Saturating.h).
class GameState {
public:
    int score = 0;
    std::map<CandyColor, int> collectedCandies;
    std::map<ElementType, int> collectedElements;
    std::map<SpecialBlockType, int> collectedSpecialBlocks;
    std::map<CollectableType, int> collectedCollectables;
    bool destroyedAllChocolates = false;

    void Reset();

    void AddScore(int points);
    void AddCandy(CandyColor candy);
    void AddElement(ElementType element);
    void AddSpecialBlock(SpecialBlockType block);
    void AddCollectable(CollectableType collectable);

    // The counter, 0 when it has none yet (before the first Reset).
    int CollectedCandies(CandyColor candy) const;
    int CollectedElements(ElementType element) const;
    int CollectedSpecialBlocks(SpecialBlockType block) const;
    int CollectedCollectables(CollectableType collectable) const;
};

} // namespace Tavrel::Game::Common
