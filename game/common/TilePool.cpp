/*
 * Sorts pool pointers held in separate fields into one list per piece kind, so that a piece's pool
 * can be found by its enumeration value. The table kTileRows drives this: a row names a field, a
 * kind and the value to file the pool under. Start and the lookups all go through FillLists, which
 * does the work once, so it does not matter which of them runs first.
 */
#include "game/common/TilePool.h"

#include "core/ObjectPool.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Game::Common {

void TilePool::Start() { FillLists(); }

void TilePool::FillLists() {
    // The lists are built once and then kept. A pool field assigned later still shows up in
    // AllPools, but the lookups go on using the old pointer.
    if (filled) return;
    filled = true;
    candies.clear();
    horizontalStripedCandies.clear();
    verticalStripedCandies.clear();
    wrappedCandies.clear();
    specialBlocks.clear();
    collectables.clear();
    for (const TileRow& row : kTileRows) {
        Core::ObjectPool* pool = this->*row.field;
        switch (row.kind) {
        case TileKind::Candy: PlacePool(candies, row.value, pool); break;
        case TileKind::HorizontalStriped: PlacePool(horizontalStripedCandies, row.value, pool); break;
        case TileKind::VerticalStriped: PlacePool(verticalStripedCandies, row.value, pool); break;
        case TileKind::Wrapped: PlacePool(wrappedCandies, row.value, pool); break;
        case TileKind::SpecialBlock: PlacePool(specialBlocks, row.value, pool); break;
        case TileKind::Collectable: PlacePool(collectables, row.value, pool); break;
        case TileKind::ColorBomb:
        case TileKind::Element:
        case TileKind::Background: break;  // looked up by their fields
        }
    }
}

Core::ObjectPool* TilePool::GetCandyPool(CandyColor color) {
    FillLists();
    return PoolAt(candies, color);
}

Core::ObjectPool* TilePool::GetStripedCandyPool(StripeDirection direction, CandyColor color) {
    FillLists();
    return PoolAt(direction == StripeDirection::Horizontal ? horizontalStripedCandies : verticalStripedCandies, color);
}

Core::ObjectPool* TilePool::GetWrappedCandyPool(CandyColor color) {
    FillLists();
    return PoolAt(wrappedCandies, color);
}

Core::ObjectPool* TilePool::GetSpecialBlockPool(SpecialBlockType type) {
    FillLists();
    return PoolAt(specialBlocks, type);
}

Core::ObjectPool* TilePool::GetCollectablePool(CollectableType type) {
    FillLists();
    return PoolAt(collectables, type);
}

// Reads the fields through the same table instead of the lists, so it works before they are filled
// and can stay const. An unset field gives a null entry.
std::vector<Core::ObjectPool*> TilePool::AllPools() const {
    std::vector<Core::ObjectPool*> pools;
    for (const TileRow& row : kTileRows) pools.push_back(this->*row.field);
    return pools;
}

} // namespace Tavrel::Game::Common
