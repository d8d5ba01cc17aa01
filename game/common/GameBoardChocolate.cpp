#include "core/ListShuffle.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/ColorBomb.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardEvents.h"
#include "game/common/LevelTile.h"
#include "game/common/SpecialBlock.h"
#include "game/common/TilePool.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;

// After a quiet move (no chocolate destroyed next to an explosion) one chocolate, picked at
// random, eats one neighbour: candies of every kind and fruit, never blocks, colour bombs,
// holes or iced cells.
void GameBoard::ExpandChocolate() {
    if (explodedChocolate) return;
    // Once the board was seen free of chocolate none comes back (chocolate only spreads from
    // chocolate): most boards never had any, and their turns skip the walk.
    if (gameState.destroyedAllChocolates) return;
    std::vector<GameObject*> chocolates;
    for (const auto& handle : tiles) {
        GameObject* tile = handle.Get();
        if (tile && tile->GetComponent<Chocolate>()) chocolates.push_back(tile);
    }
    if (chocolates.empty()) return;
    Core::ListShuffle::Shuffle(chocolates, GetWorld().random);
    for (GameObject* chocolate : chocolates) {
        const Tile* piece = chocolate->GetComponent<Tile>();
        const int neighbours[4][2] = {{piece->x, piece->y + 1}, {piece->x + 1, piece->y},
                                      {piece->x - 1, piece->y}, {piece->x, piece->y - 1}};
        for (const auto& n : neighbours) {
            GameObject* eaten = GetTile(n[0], n[1]);
            if (!eaten || eaten->GetComponent<SpecialBlock>() || eaten->GetComponent<ColorBomb>()) continue;
            const LevelTile* record = level.TileAt(n[0], n[1]);
            if (!record || record->elementType == ElementType::Ice) continue;
            CreateChocolate(n[0], n[1]);
            ReturnToPool(eaten);
            PlaySound(Core::Sounds::ChocolateExpand);
            if (events) events->OnChocolateSpread(n[0], n[1]);
            TakePossibleSwaps();
            return;
        }
    }
}

// The cell's element stays as it is under the new chocolate.
GameObject* GameBoard::CreateChocolate(int x, int y) {
    GameObject* chocolate = TakePiece(tilePool ? tilePool->GetSpecialBlockPool(SpecialBlockType::Chocolate) : nullptr, x, y);
    if (!chocolate) return nullptr;
    const auto index = static_cast<std::size_t>(IndexOf(x, y));
    if (index < tilePositions.size()) chocolate->transform.SetPosition(tilePositions[index]);
    SetTile(chocolate, x, y);
    CreateSpawnParticles(chocolate->transform.Position());
    return chocolate;
}

} // namespace Tavrel::Game::Common
