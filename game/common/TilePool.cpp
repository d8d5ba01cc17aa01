#include "game/common/TilePool.h"

#include <cstddef>

#include "core/ObjectPool.h"

namespace Tavrel::Game::Common {

namespace {
template <class E>
Core::ObjectPool* At(const std::vector<Core::ObjectPool*>& list, E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < list.size() ? list[index] : nullptr;
}
} // namespace

void TilePool::Start() { FillLists(); }

void TilePool::FillLists() {
    if (filled) return;
    filled = true;
    candies = {blueCandyPool, greenCandyPool, orangeCandyPool, purpleCandyPool, redCandyPool, yellowCandyPool};
    horizontalStripedCandies = {blueHorizontalStripedCandyPool,   greenHorizontalStripedCandyPool,
                                orangeHorizontalStripedCandyPool, purpleHorizontalStripedCandyPool,
                                redHorizontalStripedCandyPool,    yellowHorizontalStripedCandyPool};
    verticalStripedCandies = {blueVerticalStripedCandyPool,   greenVerticalStripedCandyPool,
                              orangeVerticalStripedCandyPool, purpleVerticalStripedCandyPool,
                              redVerticalStripedCandyPool,    yellowVerticalStripedCandyPool};
    wrappedCandies = {blueWrappedCandyPool,   greenWrappedCandyPool, orangeWrappedCandyPool,
                      purpleWrappedCandyPool, redWrappedCandyPool,   yellowWrappedCandyPool};
    specialBlocks = {marshmallowPool, chocolatePool, unbreakablePool};
    collectables = {cherryPool, watermelonPool};
}

Core::ObjectPool* TilePool::GetCandyPool(CandyColor color) {
    FillLists();
    return At(candies, color);
}

Core::ObjectPool* TilePool::GetStripedCandyPool(StripeDirection direction, CandyColor color) {
    FillLists();
    return At(direction == StripeDirection::Horizontal ? horizontalStripedCandies : verticalStripedCandies, color);
}

Core::ObjectPool* TilePool::GetWrappedCandyPool(CandyColor color) {
    FillLists();
    return At(wrappedCandies, color);
}

Core::ObjectPool* TilePool::GetSpecialBlockPool(SpecialBlockType type) {
    FillLists();
    return At(specialBlocks, type);
}

Core::ObjectPool* TilePool::GetCollectablePool(CollectableType type) {
    FillLists();
    return At(collectables, type);
}

std::vector<Core::ObjectPool*> TilePool::AllPools() const {
    return {blueCandyPool,
            greenCandyPool,
            orangeCandyPool,
            purpleCandyPool,
            redCandyPool,
            yellowCandyPool,
            blueHorizontalStripedCandyPool,
            greenHorizontalStripedCandyPool,
            orangeHorizontalStripedCandyPool,
            purpleHorizontalStripedCandyPool,
            redHorizontalStripedCandyPool,
            yellowHorizontalStripedCandyPool,
            blueVerticalStripedCandyPool,
            greenVerticalStripedCandyPool,
            orangeVerticalStripedCandyPool,
            purpleVerticalStripedCandyPool,
            redVerticalStripedCandyPool,
            yellowVerticalStripedCandyPool,
            blueWrappedCandyPool,
            greenWrappedCandyPool,
            orangeWrappedCandyPool,
            purpleWrappedCandyPool,
            redWrappedCandyPool,
            yellowWrappedCandyPool,
            colorBombCandyPool,
            honeyPool,
            icePool,
            syrup1Pool,
            syrup2Pool,
            marshmallowPool,
            chocolatePool,
            unbreakablePool,
            cherryPool,
            watermelonPool,
            lightBgTilePool,
            darkBgTilePool};
}

} // namespace Tavrel::Game::Common
