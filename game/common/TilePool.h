#pragma once

#include <vector>

#include "core/Fwd.h"
#include "engine/Component.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// One object pool per piece kind, cell element and background shade. The pools are child
// objects of the TilePool's object, so plain pointers to them live exactly as long as it.
class TilePool : public Engine::Behaviour {
public:
    Core::ObjectPool* blueCandyPool = nullptr;
    Core::ObjectPool* greenCandyPool = nullptr;
    Core::ObjectPool* orangeCandyPool = nullptr;
    Core::ObjectPool* purpleCandyPool = nullptr;
    Core::ObjectPool* redCandyPool = nullptr;
    Core::ObjectPool* yellowCandyPool = nullptr;
    Core::ObjectPool* blueHorizontalStripedCandyPool = nullptr;
    Core::ObjectPool* greenHorizontalStripedCandyPool = nullptr;
    Core::ObjectPool* orangeHorizontalStripedCandyPool = nullptr;
    Core::ObjectPool* purpleHorizontalStripedCandyPool = nullptr;
    Core::ObjectPool* redHorizontalStripedCandyPool = nullptr;
    Core::ObjectPool* yellowHorizontalStripedCandyPool = nullptr;
    Core::ObjectPool* blueVerticalStripedCandyPool = nullptr;
    Core::ObjectPool* greenVerticalStripedCandyPool = nullptr;
    Core::ObjectPool* orangeVerticalStripedCandyPool = nullptr;
    Core::ObjectPool* purpleVerticalStripedCandyPool = nullptr;
    Core::ObjectPool* redVerticalStripedCandyPool = nullptr;
    Core::ObjectPool* yellowVerticalStripedCandyPool = nullptr;
    Core::ObjectPool* blueWrappedCandyPool = nullptr;
    Core::ObjectPool* greenWrappedCandyPool = nullptr;
    Core::ObjectPool* orangeWrappedCandyPool = nullptr;
    Core::ObjectPool* purpleWrappedCandyPool = nullptr;
    Core::ObjectPool* redWrappedCandyPool = nullptr;
    Core::ObjectPool* yellowWrappedCandyPool = nullptr;
    Core::ObjectPool* colorBombCandyPool = nullptr;
    Core::ObjectPool* honeyPool = nullptr;
    Core::ObjectPool* icePool = nullptr;
    Core::ObjectPool* syrup1Pool = nullptr;
    Core::ObjectPool* syrup2Pool = nullptr;
    Core::ObjectPool* marshmallowPool = nullptr;
    Core::ObjectPool* chocolatePool = nullptr;
    Core::ObjectPool* unbreakablePool = nullptr;
    Core::ObjectPool* cherryPool = nullptr;
    Core::ObjectPool* watermelonPool = nullptr;
    Core::ObjectPool* lightBgTilePool = nullptr;
    Core::ObjectPool* darkBgTilePool = nullptr;

    // Indexed by the enumeration values (CandyColor, SpecialBlockType, CollectableType).
    std::vector<Core::ObjectPool*> candies;
    std::vector<Core::ObjectPool*> horizontalStripedCandies;
    std::vector<Core::ObjectPool*> verticalStripedCandies;
    std::vector<Core::ObjectPool*> wrappedCandies;
    std::vector<Core::ObjectPool*> specialBlocks;
    std::vector<Core::ObjectPool*> collectables;

    void Start() override;

    // The lookups fill the lists themselves when the board asks before this object started
    // (the scene may load its level in a Start that runs first). Null when the pool is unset.
    Core::ObjectPool* GetCandyPool(CandyColor color);
    Core::ObjectPool* GetStripedCandyPool(StripeDirection direction, CandyColor color);
    Core::ObjectPool* GetWrappedCandyPool(CandyColor color);
    Core::ObjectPool* GetSpecialBlockPool(SpecialBlockType type);
    Core::ObjectPool* GetCollectablePool(CollectableType type);

    // Every field, in field order (the board resets the pools it finds among the children).
    std::vector<Core::ObjectPool*> AllPools() const;

private:
    void FillLists();
    bool filled = false;
};

} // namespace Tavrel::Game::Common
