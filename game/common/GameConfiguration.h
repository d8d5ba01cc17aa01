#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Fwd.h"
#include "game/common/BoardVocabulary.h"
#include "game/common/BoosterItem.h"
#include "game/common/Enums.h"
#include "game/common/IapItem.h"
#include "game/common/ScoreOverride.h"

namespace Tavrel::Game::Common {

// The resource the configuration is read from.
inline constexpr std::string_view kGameConfigurationResource = "game_configuration";

// The game-wide tuning record: the economy and the scoring table. Made by the constructor and
// then filled from "game_configuration"; keys missing from the file keep the constructor's
// values, and each booster the file lists in ingameBoosterAmount replaces only its own default.
class GameConfiguration {
public:
    GameConfiguration();

    int maxLives = 0;
    int timeToNextLife = 0; // seconds
    int livesRefillCost = 0;
    int initialCoins = 0;
    int numExtraMoves = 0;
    int extraMovesCost = 0;
    int numExtraTime = 0; // seconds
    int extraTimeCost = 0;
    int defaultTileScore = 0;
    std::vector<std::unique_ptr<ScoreOverride>> scoreOverrides; // searched front to back
    std::map<BoosterType, int> ingameBoosterAmount;             // 1 of each unless the file says
    std::map<BoosterType, int> ingameBoosterCost;
    int rewardedAdCoins = 0;
    std::vector<IapItem> iapItems; // in shop order
    std::vector<BoosterItem> boosterItems;

    // Points for a destroyed piece of that score class: the first TileScore of the class, else
    // defaultTileScore (also when the piece has no class).
    int GetTileScore(std::optional<TileScoreType> tileClass) const;
    // The same for a piece described by the behaviours it carries (see ClassifyForScore).
    int GetTileScore(const TileBehaviours& tile) const;
    // Points for one destroyed layer of an element: the first ElementScore of the type, else
    // defaultTileScore.
    int GetElementScore(ElementType type) const;
};

constexpr std::string_view JsonTypeName(const GameConfiguration*) { return "Tavrel.Game.Common.GameConfiguration"; }
void ReadJson(Core::JsonReader& reader, GameConfiguration& configuration);

} // namespace Tavrel::Game::Common
