/*
 * Checks the reading of the game configuration from JSON and the score lookups made on the result.
 * The texts go through the reader as a whole configuration, so defaults, merged values and error
 * messages are those of a full load. Keys missing from a text keep the defaults of an empty
 * configuration, which lets a test give just the keys it is about. The lookups share one table,
 * arranged so that taking a later override or the wrong kind of override gives a different score.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/JsonReader.h"
#include "game/common/GameConfiguration.h"

namespace {

using namespace Tavrel::Game::Common;
using Tavrel::Core::JsonLoadError;
using Tavrel::Core::JsonReader;

// The name passed here stands for the file and begins the error messages that the test of faulty
// texts compares. A JsonLoadError goes through to the caller.
GameConfiguration Load(const std::string& text) {
    JsonReader reader;
    return reader.Deserialize<GameConfiguration>("game_configuration", text);
}

// ingameBoosterAmount starts with these values instead of an empty map, and loading merges into
// them.
const std::map<BoosterType, int> kOneOfEach{
    {BoosterType::Bomb, 1}, {BoosterType::Lollipop, 1}, {BoosterType::Switch, 1}, {BoosterType::ColorBomb, 1}};

TEST(GameConfiguration, StartsEmptyWithOneBoosterPerPurchase) {
    const GameConfiguration c;
    for (int value : {c.maxLives, c.timeToNextLife, c.livesRefillCost, c.initialCoins, c.numExtraMoves,
                      c.extraMovesCost, c.numExtraTime, c.extraTimeCost, c.defaultTileScore, c.rewardedAdCoins})
        EXPECT_EQ(value, 0);
    EXPECT_TRUE(c.scoreOverrides.empty());
    EXPECT_TRUE(c.iapItems.empty());
    EXPECT_TRUE(c.boosterItems.empty());
    EXPECT_TRUE(c.ingameBoosterCost.empty());
    EXPECT_EQ(c.ingameBoosterAmount, kOneOfEach);
}

TEST(GameConfiguration, BoosterAmountsFromTheFileReplaceOnlyTheirOwnDefault) {
    EXPECT_EQ(Load(R"({"maxLives": 5})").ingameBoosterAmount, kOneOfEach);

    // Both ways of writing the map, an object and a list of Key and Value pairs, must change Bomb
    // to 3 and leave the other three boosters at 1.
    auto expected = kOneOfEach;
    expected[BoosterType::Bomb] = 3;
    EXPECT_EQ(Load(R"({"ingameBoosterAmount": {"Bomb": 3}})").ingameBoosterAmount, expected);
    EXPECT_EQ(Load(R"({"ingameBoosterAmount": [{"Key": "Bomb", "Value": 3}]})").ingameBoosterAmount, expected);
}

TEST(GameConfiguration, ReadsEveryKey) {
    // Apart from maxLives and numExtraMoves, both 5, the top-level integers differ from each
    // other, so a value read into the wrong field shows up.
    const GameConfiguration c = Load(R"({
        "maxLives": 5, "timeToNextLife": 1200, "livesRefillCost": 120, "initialCoins": 500,
        "numExtraMoves": 5, "extraMovesCost": 90, "numExtraTime": 15, "extraTimeCost": 80,
        "defaultTileScore": 60,
        "scoreOverrides": [{"$type": "Tavrel.Game.Common.TileScore", "type": "Collectable", "score": 1000},
                           {"$type": "Tavrel.Game.Common.ElementScore", "type": "Syrup2", "score": 80}],
        "ingameBoosterAmount": {"Lollipop": 2},
        "ingameBoosterCost": {"Bomb": 200, "Switch": 150},
        "rewardedAdCoins": 25,
        "iapItems": [{"storeId": "coins100", "numCoins": 100, "discount": 10, "mostPopular": true,
                      "bestValue": false, "coinIcon": "MediumLarge", "price": "$0.99"}],
        "boosterItems": [{"description": "three bombs", "count": [3], "GemPrices": [10, 20]}]})");
    EXPECT_EQ(c.maxLives, 5);
    EXPECT_EQ(c.timeToNextLife, 1200);
    EXPECT_EQ(c.livesRefillCost, 120);
    EXPECT_EQ(c.initialCoins, 500);
    EXPECT_EQ(c.numExtraMoves, 5);
    EXPECT_EQ(c.extraMovesCost, 90);
    EXPECT_EQ(c.numExtraTime, 15);
    EXPECT_EQ(c.extraTimeCost, 80);
    EXPECT_EQ(c.defaultTileScore, 60);
    ASSERT_EQ(c.scoreOverrides.size(), 2u);
    // ToString gives type and score in one text. Collectable is a tile type and Syrup2 an element
    // type, so the names also show that $type picked the right kind of override.
    EXPECT_EQ(c.scoreOverrides[0]->ToString(), "Collectable: 1000");
    EXPECT_EQ(c.scoreOverrides[1]->ToString(), "Syrup2: 80");
    EXPECT_EQ(c.ingameBoosterAmount.at(BoosterType::Lollipop), 2);
    EXPECT_EQ(c.ingameBoosterCost, (std::map<BoosterType, int>{{BoosterType::Bomb, 200}, {BoosterType::Switch, 150}}));
    EXPECT_EQ(c.rewardedAdCoins, 25);
    ASSERT_EQ(c.iapItems.size(), 1u);
    const IapItem& pack = c.iapItems[0];
    EXPECT_EQ(pack.storeId, "coins100");
    EXPECT_EQ(pack.numCoins, 100);
    EXPECT_EQ(pack.discount, 10);
    EXPECT_TRUE(pack.mostPopular);
    EXPECT_FALSE(pack.bestValue);
    EXPECT_EQ(pack.coinIcon, CoinIcon::MediumLarge);
    EXPECT_EQ(pack.price, "$0.99");
    ASSERT_EQ(c.boosterItems.size(), 1u);
    EXPECT_EQ(c.boosterItems[0].description, "three bombs");
    EXPECT_EQ(c.boosterItems[0].count, std::vector<int>{3});
    EXPECT_EQ(c.boosterItems[0].GemPrices, (std::vector<int>{10, 20}));
}

TEST(GameConfiguration, RefusesFaultyFiles) {
    // Each pair holds a text and the start of the message it must give. Where a single value is at
    // fault, the message gives the path to it, such as scoreOverrides[0].type. A $type can be
    // refused although the reader knows it: HoleTile is a level tile and can't stand in a list of
    // score overrides.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"shop": true})", "game_configuration: this is not a game configuration"},
        {R"({"scoreOverrides": [{"type": "Collectable", "score": 5}]})",
         "game_configuration: scoreOverrides[0]: missing \"$type\": a ScoreOverride must name its kind, one of "
         "TileScore, ElementScore"},
        {R"({"scoreOverrides": [{"$type": "Tavrel.Game.Common.TileScore", "type": "Honey"}]})",
         "game_configuration: scoreOverrides[0].type: \"Honey\" is not a TileScoreType"},
        {R"({"scoreOverrides": [{"$type": "Tavrel.Game.Common.HoleTile"}]})",
         "game_configuration: scoreOverrides[0]: $type \"Tavrel.Game.Common.HoleTile\" is a LevelTile, which does not fit"},
        {R"({"ingameBoosterCost": {"Hammer": 100}})", "game_configuration: ingameBoosterCost.Hammer: \"Hammer\" is not a BoosterType"},
        {R"({"iapItems": [{"price": 0.99}]})", "game_configuration: iapItems[0].price: expected a text in quotes"},
        {R"({"iapItems": [{"coinIcon": "Huge"}]})", "game_configuration: iapItems[0].coinIcon: \"Huge\" is not a CoinIcon"},
    };
    for (const auto& [text, start] : cases) {
        try {
            Load(text);
            ADD_FAILURE() << "loaded " << text;
        } catch (const JsonLoadError& e) {
            // With position 0, rfind can match only at the very start, so this is a prefix test;
            // whatever follows the prefix in the message is not compared.
            EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
        }
    }
}

// Overrides whose types share integer values across the two kinds (Ice = SpecialBlock = 2,
// None = NormalCandy = 0), so a lookup that confused the kinds would answer wrongly.
const char* kScoringTable = R"({
    "defaultTileScore": 1,
    "scoreOverrides": [
        {"$type": "Tavrel.Game.Common.ElementScore", "type": "Ice", "score": 5},
        {"$type": "Tavrel.Game.Common.TileScore", "type": "NormalCandy", "score": 10},
        {"$type": "Tavrel.Game.Common.TileScore", "type": "SpecialCandy", "score": 30},
        {"$type": "Tavrel.Game.Common.TileScore", "type": "Collectable", "score": 70},
        {"$type": "Tavrel.Game.Common.TileScore", "type": "Collectable", "score": 99},
        {"$type": "Tavrel.Game.Common.ElementScore", "type": "Honey", "score": 40},
        {"$type": "Tavrel.Game.Common.ElementScore", "type": "Honey", "score": 41}]})";

// What a piece carries settles its type before the table is searched. A striped candy is a candy
// too and the NormalCandy entry comes earlier, yet it gets 30, so being special outranks being a
// candy. Fruit gets 70 and not 99 because the first matching override wins.
TEST(GameConfiguration, ScoresPiecesByTheirFirstTileScore) {
    const GameConfiguration c = Load(kScoringTable);
    struct Case {
        const char* piece;
        TileBehaviours carries;
        int score;
    };
    const Case cases[] = {
        {"plain candy", {.candy = true}, 10},
        {"striped candy", {.candy = true, .stripedCandy = true}, 30},
        {"wrapped candy, a candy too", {.candy = true, .wrappedCandy = true}, 30},
        {"colour bomb", {.colorBomb = true}, 30},
        {"fruit: the first of two overrides", {.collectable = true}, 70},
        {"block: no TileScore, the ElementScore of the same value doesn't count", {.specialBlock = true}, 1},
        {"none of the classes", {}, 1},
    };
    for (const auto& k : cases) EXPECT_EQ(c.GetTileScore(k.carries), k.score) << k.piece;
    // No piece at all gets the default score, like a piece without a matching override.
    EXPECT_EQ(c.GetTileScore(std::nullopt), 1);
}

// The search must test the kind of override and not just its number: None and NormalCandy are both
// 0, so None would otherwise get 10. Syrup1 has no entry and falls back to 1.
TEST(GameConfiguration, ScoresElementsByTheirFirstElementScore) {
    const GameConfiguration c = Load(kScoringTable);
    EXPECT_EQ(c.GetElementScore(ElementType::Ice), 5);
    EXPECT_EQ(c.GetElementScore(ElementType::Honey), 40) << "the first of two overrides";
    EXPECT_EQ(c.GetElementScore(ElementType::None), 1) << "the TileScore of the same value doesn't count";
    EXPECT_EQ(c.GetElementScore(ElementType::Syrup1), 1);
}

TEST(GameConfiguration, WithoutOverridesEverythingScoresTheDefault) {
    const GameConfiguration c = Load(R"({"defaultTileScore": 25})");
    EXPECT_EQ(c.GetTileScore(TileBehaviours{.candy = true, .wrappedCandy = true}), 25);
    EXPECT_EQ(c.GetElementScore(ElementType::Syrup2), 25);
    // With nothing loaded the default score is itself 0.
    EXPECT_EQ(GameConfiguration{}.GetTileScore(TileBehaviours{.candy = true}), 0);
}

} // namespace
