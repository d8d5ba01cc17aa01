/*
 * Reads the game's settings from JSON and answers score lookups. ReadJson fills the configuration
 * and reports unusable input through the reader, and the score methods search the override list
 * before falling back to defaultTileScore.
 */
#include "game/common/GameConfiguration.h"

#include "core/JsonReader.h"

namespace Tavrel::Game::Common {

// A new configuration starts with one of each of these boosters, before any JSON is read.
GameConfiguration::GameConfiguration() {
    ingameBoosterAmount.emplace(BoosterType::Lollipop, 1);
    ingameBoosterAmount.emplace(BoosterType::Bomb, 1);
    ingameBoosterAmount.emplace(BoosterType::Switch, 1);
    ingameBoosterAmount.emplace(BoosterType::ColorBomb, 1);
}

// The first override of the requested type wins, so the order of the list matters if a type
// appears twice. No class, or a class without an override, gives the default score.
int GameConfiguration::GetTileScore(std::optional<TileScoreType> tileClass) const {
    if (!tileClass) return defaultTileScore;
    for (const auto& item : scoreOverrides) {
        // The list mixes tile and element overrides; the cast gives null for the other kind, which
        // is then skipped.
        const auto* tileScore = dynamic_cast<const TileScore*>(item.get());
        if (tileScore && tileScore->type == *tileClass) return tileScore->score;
    }
    return defaultTileScore;
}

int GameConfiguration::GetTileScore(const TileBehaviours& tile) const { return GetTileScore(ClassifyForScore(tile)); }

int GameConfiguration::GetElementScore(ElementType type) const {
    for (const auto& item : scoreOverrides) {
        const auto* elementScore = dynamic_cast<const ElementScore*>(item.get());
        if (elementScore && elementScore->type == type) return elementScore->score;
    }
    // Elements have no default of their own, so one without an override scores the same as an
    // ordinary tile.
    return defaultTileScore;
}

void ReadJson(Core::JsonReader& reader, GameConfiguration& configuration) {
    // Every key may be left out, but a file with none of them is not a configuration at all
    // (most likely the wrong file), and playing on all-zero values would hide that.
    if (reader.CountFields({"maxLives", "timeToNextLife", "livesRefillCost", "initialCoins", "numExtraMoves",
                            "extraMovesCost", "numExtraTime", "extraTimeCost", "defaultTileScore", "scoreOverrides",
                            "ingameBoosterAmount", "ingameBoosterCost", "rewardedAdCoins", "iapItems",
                            "boosterItems"}) == 0)
        reader.Fail("this is not a game configuration: it has none of its keys (maxLives, timeToNextLife, "
                    "initialCoins, scoreOverrides, iapItems, ...)");

    reader.Field("maxLives", configuration.maxLives);
    reader.Field("timeToNextLife", configuration.timeToNextLife);
    // Prices and the default score carry a lower bound of 0, so a free item is accepted but a
    // negative amount is not. The fields read with plain Field get no such bound here.
    reader.FieldAtLeast("livesRefillCost", configuration.livesRefillCost, 0, "a price");
    reader.Field("initialCoins", configuration.initialCoins);
    reader.Field("numExtraMoves", configuration.numExtraMoves);
    reader.FieldAtLeast("extraMovesCost", configuration.extraMovesCost, 0, "a price");
    reader.Field("numExtraTime", configuration.numExtraTime);
    reader.FieldAtLeast("extraTimeCost", configuration.extraTimeCost, 0, "a price");
    reader.FieldAtLeast("defaultTileScore", configuration.defaultTileScore, 0, "a score");
    reader.Field("scoreOverrides", configuration.scoreOverrides);
    reader.Field("ingameBoosterAmount", configuration.ingameBoosterAmount);
    reader.Field("ingameBoosterCost", configuration.ingameBoosterCost);
    // The costs arrive as a whole map, so their bound is checked entry by entry once the map has
    // been read. A cost of 0 passes, while -5 is reported together with the booster's name and the
    // amount.
    for (const auto& [booster, cost] : configuration.ingameBoosterCost) {
        if (cost < 0)
            reader.FailAt("ingameBoosterCost", std::string("a price cannot be below 0 (") +
                                                   std::string(Core::EnumName(booster)) + " costs " +
                                                   std::to_string(cost) + ")");
    }
    reader.Field("rewardedAdCoins", configuration.rewardedAdCoins);
    reader.Field("iapItems", configuration.iapItems);
    reader.Field("boosterItems", configuration.boosterItems);
}

} // namespace Tavrel::Game::Common
