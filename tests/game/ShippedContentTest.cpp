/*
 * Loads a hundred numbered level files and the game configuration from the source assets and
 * checks them as data, then runs the level validator on that content and on a temporary folder
 * with a faulty file. The fixture tests read through a Resources object rooted at the assets,
 * while the validator tests hand over file paths and compare the text written to a stream. One
 * test judges each level alone, by setting what its cells hold against what its goals ask; another
 * gathers what the levels use between them. An edit to a single level file can therefore fail
 * either.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "core/FileUtils.h"
#include "core/JsonReader.h"
#include "engine/Resources.h"
#include "game/common/GameConfiguration.h"
#include "game/common/Level.h"
#include "game/common/LevelValidator.h"

namespace {

using namespace Tavrel::Game::Common;
using Tavrel::Core::FileUtils;
using Tavrel::Core::JsonReader;
namespace fs = std::filesystem;

// Levels are numbered from 1 to this value without gaps. Both level loops stop here, so a level
// file with a higher number isn't read by them until this is raised.
constexpr int kShippedLevels = 100;

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override { resources.AddRoot(M3_SOURCE_ASSETS); }

    // A fresh reader serves each call, so nothing read for one level can carry over to the next.
    Level LoadLevel(int number) {
        JsonReader reader;
        return FileUtils::LoadJsonFile<Level>(reader, resources, LevelResourcePath(number));
    }

    Tavrel::Engine::Resources resources;
};

TEST_F(ShippedContent, TheConfigurationLoadsWithAWorkingEconomy) {
    JsonReader reader;
    const auto config = FileUtils::LoadJsonFile<GameConfiguration>(reader, resources, kGameConfigurationResource);
    EXPECT_GE(config.maxLives, 1);
    EXPECT_LE(config.maxLives, 5) << "the lives shop draws five life pictures";
    EXPECT_GT(config.timeToNextLife, 0);
    EXPECT_GT(config.numExtraMoves, 0);
    EXPECT_GT(config.numExtraTime, 0);
    EXPECT_GT(config.rewardedAdCoins, 0);
    // Only the candy flag is set; the designated initializer leaves the other behaviours at their
    // defaults.
    EXPECT_GT(config.GetTileScore(TileBehaviours{.candy = true}), 0);
    for (BoosterType booster : Tavrel::Core::EnumValues<BoosterType>()) {
        EXPECT_GT(config.ingameBoosterCost.count(booster), 0u) << "the booster shop needs a price for every booster";
        // at() throws for a booster without an entry, so a missing amount ends the test here,
        // while a missing price only fails the expectation above.
        EXPECT_GT(config.ingameBoosterAmount.at(booster), 0);
    }
    // Without this bound an empty list would pass the loop below with nothing checked.
    ASSERT_GE(config.iapItems.size(), 3u);
    std::set<std::string> ids;
    for (const auto& pack : config.iapItems) {
        EXPECT_TRUE(ids.insert(pack.storeId).second) << "store ids identify the pack bought: " << pack.storeId;
        EXPECT_GT(pack.numCoins, 0);
        EXPECT_FALSE(pack.price.empty());
    }
}

// Counts of what a level holds, to check its goals can be met and the set covers everything.
struct Census {
    std::set<std::string> cellKinds;
    // In both maps a kind the level lacks has no entry. The test holds its census as const, where
    // operator[] is not available, so it asks count() before at().
    std::map<ElementType, int> elements;
    std::map<SpecialBlockType, int> blocks;
};

Census Count(const Level& level) {
    Census census;
    for (const auto& tile : level.tiles) {
        // typeid of the dereferenced pointer names the object's real class, not LevelTile. The
        // text depends on the compiler, so it is only good for comparing with other typeid names.
        // The pointers must not be null.
        census.cellKinds.insert(typeid(*tile).name());
        ++census.elements[tile->elementType];
        if (const auto* block = dynamic_cast<const SpecialBlockTile*>(tile.get())) ++census.blocks[block->type];
    }
    return census;
}

TEST_F(ShippedContent, EveryLevelLoadsAndCanBeWon) {
    for (int number = 1; number <= kShippedLevels; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        // Stops the whole test at the first missing file, before LoadLevel tries to read it.
        ASSERT_TRUE(FileUtils::FileExists(resources, LevelResourcePath(number)));
        const Level level = LoadLevel(number);
        EXPECT_EQ(level.id, number);
        EXPECT_GE(level.width, 3);
        EXPECT_LE(level.width, 9);
        EXPECT_GE(level.height, 3);
        EXPECT_LE(level.height, 9);
        EXPECT_GT(level.limit, 0);
        EXPECT_LT(level.score1, level.score2);
        EXPECT_LT(level.score2, level.score3);
        EXPECT_FALSE(level.goals.empty());

        const Census census = Count(level);
        for (const auto& goal : level.goals) {
            // Elements and blocks don't come back once destroyed, so a goal can't ask for more
            // than the board holds (a double syrup also counts as a single one when it is hit).
            if (const auto* g = dynamic_cast<const CollectElementGoal*>(goal.get())) {
                // For example, with 8 single and 3 double syrups a goal for single ones may ask
                // for up to 8 + 3 = 11; asking for 12 fails.
                int available = census.elements.count(g->elementType) ? census.elements.at(g->elementType) : 0;
                if (g->elementType == ElementType::Syrup1 && census.elements.count(ElementType::Syrup2))
                    available += census.elements.at(ElementType::Syrup2);
                EXPECT_LE(g->amount, available) << goal->ToString();
            }
            // The cast gives null for other goal classes, so g is tested before its type is read.
            // Goals for other block types are not held to the count on the board.
            if (const auto* g = dynamic_cast<const CollectSpecialBlockGoal*>(goal.get());
                g && g->specialBlockType == SpecialBlockType::Marshmallow) {
                EXPECT_LE(g->amount, census.blocks.count(g->specialBlockType) ? census.blocks.at(g->specialBlockType) : 0)
                    << goal->ToString();
            }
            if (dynamic_cast<const DestroyAllChocolateGoal*>(goal.get())) {
                EXPECT_GT(census.blocks.count(SpecialBlockType::Chocolate), 0u) << "a chocolate goal needs chocolate";
            }
            // Fruit already lying on the board is not considered: a goal for 2 with a chance of 0
            // fails even if two pieces are there.
            if (const auto* g = dynamic_cast<const CollectCollectableGoal*>(goal.get())) {
                EXPECT_TRUE(level.collectableChance > 0 || g->amount == 0) << "fruit has to be able to appear";
            }
        }
    }
}

// Sets drop repeats, so their sizes at the end say how many different values occur anywhere in the
// levels. A new class or enumeration value used by a level changes a size, and the expected number
// has to follow.
TEST_F(ShippedContent, TheLevelsUseEveryKindOfCellGoalLimitAndBoosterChoice) {
    std::set<std::string> cellKinds, goalKinds;
    std::set<ElementType> elements;
    std::set<SpecialBlockType> blocks;
    std::set<CollectableType> fruit;
    std::set<SpecialCandyKind> specials;
    std::set<LimitType> limits;
    std::set<std::pair<BoosterType, bool>> boosterChoices;
    std::set<std::pair<bool, AwardedSpecialCandyType>> awards;
    int timeLevels = 0;
    for (int number = 1; number <= kShippedLevels; ++number) {
        const Level level = LoadLevel(number);
        limits.insert(level.limitType);
        timeLevels += level.limitType == LimitType::Time ? 1 : 0;
        for (const auto& [booster, offered] : level.availableBoosters) boosterChoices.insert({booster, offered});
        awards.insert({level.awardSpecialCandies, level.awardedSpecialCandyType});
        for (const auto& tile : level.tiles) {
            cellKinds.insert(typeid(*tile).name());
            elements.insert(tile->elementType);
            if (const auto* t = dynamic_cast<const SpecialBlockTile*>(tile.get())) blocks.insert(t->type);
            if (const auto* t = dynamic_cast<const CollectableTile*>(tile.get())) fruit.insert(t->type);
            // The described kind is stored instead of the type, so types that share a kind count
            // once.
            if (const auto* t = dynamic_cast<const SpecialCandyTile*>(tile.get()))
                specials.insert(DescribeSpecialCandy(t->type).kind);
        }
        for (const auto& goal : level.goals) goalKinds.insert(typeid(*goal).name());
    }
    // The sets must be equal, so a cell class not listed here fails just as a missing one does.
    // LevelTile stands for cells of exactly the base class.
    EXPECT_EQ(cellKinds, (std::set<std::string>{typeid(LevelTile).name(), typeid(CandyTile).name(),
                                                typeid(SpecialCandyTile).name(), typeid(SpecialBlockTile).name(),
                                                typeid(CollectableTile).name(), typeid(HoleTile).name()}));
    EXPECT_EQ(elements.size(), 5u);
    EXPECT_EQ(blocks.size(), 3u);
    EXPECT_EQ(fruit.size(), 2u);
    EXPECT_EQ(specials.size(), 3u);
    EXPECT_EQ(goalKinds.size(), 6u);
    EXPECT_EQ(limits.size(), 2u);
    EXPECT_EQ(boosterChoices.size(), 8u) << "every booster is offered on some levels and withheld on others";
    // The awarded type is recorded even when awarding is off. Three pairs therefore also means
    // that the levels without awards all hold the same type; a second one would make four.
    EXPECT_EQ(awards.size(), 3u) << "awarding striped, awarding wrapped, and not awarding";
    EXPECT_GE(timeLevels, 10) << "time levels are mixed in";
    EXPECT_LE(timeLevels, 25) << "mostly moves levels";
}

TEST(LevelValidator, AcceptsTheShippedContent) {
    std::ostringstream out;
    const fs::path assets = M3_SOURCE_ASSETS;
    // No level paths are given, yet the report must name files under Levels, which the validator
    // has to find by itself.
    EXPECT_TRUE(ValidateLevels({}, assets / "game_configuration.json", out)) << out.str();
    const std::string report = out.str();
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(report.rfind("OK " + (assets / "game_configuration.json").string() + "\n", 0), 0u) << report;
    // Level files are listed by number: 2 before 10.
    const auto two = report.find("Levels/2.json"), ten = report.find("Levels/10.json");
    // npos is the largest value, so without these two checks a missing 10.json would still pass
    // the order test.
    ASSERT_NE(two, std::string::npos);
    ASSERT_NE(ten, std::string::npos);
    EXPECT_LT(two, ten);
}

TEST(LevelValidator, ReportsEachFaultyFileAndFails) {
    const fs::path folder = fs::path(::testing::TempDir()) / "validator_levels";
    // Files left by a run that ended before the cleanup below would be validated as extra levels.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the validator reads it.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    };
    std::ifstream shipped(fs::path(M3_SOURCE_ASSETS) / "Levels" / "1.json");
    std::stringstream good;
    good << shipped.rdbuf();
    write("1.json", good.str());
    // This is well-formed JSON with a matching 1 by 1 size; the value of tiles[0].type is what the
    // report has to point at.
    write("2.json", R"({"width": 1, "height": 1, "tiles": [{"$type": "Tavrel.Game.Common.CandyTile", "type": "Pink"}]})");
    write("notes.txt", "not a level");

    std::ostringstream out;
    const fs::path config = fs::path(M3_SOURCE_ASSETS) / "game_configuration.json";
    // The list mixes a folder, which is searched, with a direct path to a file that was never
    // written.
    EXPECT_FALSE(ValidateLevels({folder, folder / "3.json"}, config, out));
    const std::string expected = "OK " + config.string() + "\n" +                       //
                                 "OK " + (folder / "1.json").string() + "\n" +           //
                                 (folder / "2.json").string() + ": tiles[0].type: \"Pink\" is not a CandyType";
    // Only the beginning is compared, so more text may follow the first error. The line for 3.json
    // is looked for separately, wherever it stands.
    EXPECT_EQ(out.str().rfind(expected, 0), 0u) << out.str();
    EXPECT_NE(out.str().find((folder / "3.json").string() + ": no such file or folder\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("notes.txt"), std::string::npos) << "only .json files are levels";
    fs::remove_all(folder);
}

} // namespace
