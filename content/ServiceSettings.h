#pragma once

#include <array>
#include <string>

#include "engine/Fwd.h"
#include "services/LocalGameServices.h"
#include "services/LocalPurchaseService.h"

namespace Tavrel::Content {

// The game-services identifiers this build was made with (CMake settings M3_ACHIEVEMENT_LEVEL_10,
// _21, _41, _61, _81 and M3_LEADERBOARD_LEVELS): the achievements for winning levels 10, 21,
// 41, 61 and 81, and the leaderboard of levels won.
struct GameServicesIds {
    std::array<std::string, 5> achievements;
    std::string leaderboard;
};
const GameServicesIds& BuildGameServicesIds();

// The local game-services platform's catalogue for those identifiers: titles and what to do.
Services::LocalGameServicesSettings LocalGameServicesCatalogue();

// What the local store's purchase sheet shows for a product: the coin pack of that store id in
// the game configuration ("500 coins", "$3.99").
Services::LocalStoreProduct DescribeCoinPack(Engine::World& world, const std::string& productId);

} // namespace Tavrel::Content
