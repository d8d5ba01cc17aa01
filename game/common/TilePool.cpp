#include "game/common/TilePool.h"

#include <cstddef>

#include "core/ObjectPool.h"
#include "game/common/PieceKinds.h"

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
    auto place = [](std::vector<Core::ObjectPool*>& list, int value, Core::ObjectPool* pool) {
        const auto index = static_cast<std::size_t>(value);
        if (list.size() <= index) list.resize(index + 1, nullptr);
        list[index] = pool;
    };
    candies.clear();
    horizontalStripedCandies.clear();
    verticalStripedCandies.clear();
    wrappedCandies.clear();
    specialBlocks.clear();
    collectables.clear();
    for (const TileRow& row : kTileRows) {
        Core::ObjectPool* pool = this->*row.field;
        switch (row.kind) {
        case TileKind::Candy: place(candies, row.value, pool); break;
        case TileKind::HorizontalStriped: place(horizontalStripedCandies, row.value, pool); break;
        case TileKind::VerticalStriped: place(verticalStripedCandies, row.value, pool); break;
        case TileKind::Wrapped: place(wrappedCandies, row.value, pool); break;
        case TileKind::SpecialBlock: place(specialBlocks, row.value, pool); break;
        case TileKind::Collectable: place(collectables, row.value, pool); break;
        case TileKind::ColorBomb:
        case TileKind::Element:
        case TileKind::Background: break;  // looked up by their fields
        }
    }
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
    std::vector<Core::ObjectPool*> pools;
    for (const TileRow& row : kTileRows) pools.push_back(this->*row.field);
    return pools;
}

} // namespace Tavrel::Game::Common
