/*
 * Supplies the local platform services with their data: what the purchase sheet shows for a coin
 * pack, and the achievements and leaderboard of the local game services. The identifiers are
 * macros a build may set, each with a fallback here. BuildGameServicesIds gathers them once, and
 * LocalGameServicesCatalogue pairs them by position with titles and levels.
 */
#include "content/ServiceSettings.h"

#ifndef M3_ACHIEVEMENT_LEVEL_10
#define M3_ACHIEVEMENT_LEVEL_10 "achievement_level_10"
#endif
#ifndef M3_ACHIEVEMENT_LEVEL_21
#define M3_ACHIEVEMENT_LEVEL_21 "achievement_level_21"
#endif
#ifndef M3_ACHIEVEMENT_LEVEL_41
#define M3_ACHIEVEMENT_LEVEL_41 "achievement_level_41"
#endif
#ifndef M3_ACHIEVEMENT_LEVEL_61
#define M3_ACHIEVEMENT_LEVEL_61 "achievement_level_61"
#endif
#ifndef M3_ACHIEVEMENT_LEVEL_81
#define M3_ACHIEVEMENT_LEVEL_81 "achievement_level_81"
#endif
#ifndef M3_LEADERBOARD_LEVELS
#define M3_LEADERBOARD_LEVELS "leaderboard_levels"
#endif

#include <algorithm>

#include "game/common/PuzzleMatchManager.h"

namespace Tavrel::Content {

Services::LocalStoreProduct DescribeCoinPack(Engine::World& world, const std::string& productId) {
    // Without a manager, or with a product id the configuration does not list, the sheet shows the
    // bare product id and an empty price.
    Services::LocalStoreProduct product{productId, ""};
    const auto* manager = Game::Common::PuzzleMatchManager::Instance(world);
    if (!manager) return product;
    const auto& items = manager->gameConfig.iapItems;
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.storeId == productId; });
    if (it != items.end()) product = {std::to_string(it->numCoins) + " coins", it->price};
    return product;
}

const GameServicesIds& BuildGameServicesIds() {
    // Filled on the first call and shared by reference afterwards.
    static const GameServicesIds ids{{M3_ACHIEVEMENT_LEVEL_10, M3_ACHIEVEMENT_LEVEL_21, M3_ACHIEVEMENT_LEVEL_41,
                                      M3_ACHIEVEMENT_LEVEL_61, M3_ACHIEVEMENT_LEVEL_81},
                                     M3_LEADERBOARD_LEVELS};
    return ids;
}

Services::LocalGameServicesSettings LocalGameServicesCatalogue() {
    static constexpr std::array<const char*, 5> kTitles = {"Sweet Start", "Sugar Rush", "Candy Crafter", "Toffee Titan",
                                                           "Candy Legend"};
    // Entry i belongs with kTitles[i] and ids.achievements[i], so the three lists must keep the
    // same order and length: index 1 gives "Sugar Rush" and "Win level 21".
    static constexpr std::array<int, 5> kLevels = {10, 21, 41, 61, 81};
    const GameServicesIds& ids = BuildGameServicesIds();
    Services::LocalGameServicesSettings settings;
    for (std::size_t i = 0; i < ids.achievements.size(); ++i) {
        settings.achievements.push_back(
            {ids.achievements[i], kTitles[i], "Win level " + std::to_string(kLevels[i])});
    }
    settings.leaderboardId = ids.leaderboard;
    settings.leaderboardTitle = "Levels won";
    return settings;
}

} // namespace Tavrel::Content
