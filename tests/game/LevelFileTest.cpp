/*
 * Checks how JSON text becomes a Level: which forms of cells, goals, colours and boosters are
 * read, and what a refused document reports. The tests take the document from ExampleLevel, edit
 * it as JSON and pass it to Load or ErrorOf, which turn it into text and hand it to a new
 * JsonReader. The accepting tests look at the resulting Level, while refusals are mostly rows of
 * one table, each run as a test of its own that compares the start of the error text. The last
 * test goes one layer out and finds a level in Resources by its number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <typeinfo>

#include "core/FileUtils.h"
#include "core/JsonReader.h"
#include "engine/Resources.h"
#include "game/common/Level.h"

namespace {

using namespace Tavrel::Game::Common;
using Tavrel::Core::JsonLoadError;
using Tavrel::Core::JsonReader;
using Json = nlohmann::json;

// Stands before the record kind in "$type". The full name is needed: the TileKindWithoutNamespace
// case shows that a bare "HoleTile" is refused. As a constant at namespace scope it can be used by
// the refusal lambdas, which capture nothing.
const std::string kTile = "Tavrel.Game.Common.";

// The level of the file format's description: 2 x 1, a random candy under ice and a hole.
Json ExampleLevel() {
    // Parsed anew on each call, so a test may edit its document without touching another's. The
    // edits and expected messages rely on the positions here: tiles[0] is the candy, tiles[1] the
    // hole, goals[0] the score goal, and the two colours fill indexes 0 and 1.
    return Json::parse(R"({
        "id": 7, "width": 2, "height": 1, "limitType": "Moves", "limit": 20,
        "tiles": [
            {"$type": "Tavrel.Game.Common.CandyTile", "elementType": "Ice", "type": "RandomCandy"},
            {"$type": "Tavrel.Game.Common.HoleTile", "elementType": "None"}],
        "goals": [{"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": 1000}],
        "availableColors": ["Blue", "Red"],
        "score1": 100, "score2": 200, "score3": 300,
        "awardSpecialCandies": true, "awardedSpecialCandyType": "Wrapped", "collectableChance": 4,
        "availableBoosters": {"Bomb": true, "Lollipop": false, "Switch": true, "ColorBomb": false}})");
}

// The first argument of Deserialize names the document in error messages, which is why the
// expected texts begin with "Levels/7:". Dumping the document to text makes the reader parse it as
// it would parse a file.
Level Load(const Json& doc) {
    JsonReader reader;
    return reader.Deserialize<Level>("Levels/7", doc.dump());
}

// Returns the text of the JsonLoadError, or an empty string when the document loads. An empty
// result cannot pass for a refusal, because searching it for a non-empty prefix finds nothing. An
// exception of another type is not caught here and fails the test.
std::string ErrorOf(const Json& doc) {
    try {
        Load(doc);
    } catch (const JsonLoadError& e) {
        return e.what();
    }
    return {};
}

TEST(LevelFile, ReadsEveryFieldOfTheExample) {
    const Level level = Load(ExampleLevel());
    EXPECT_EQ(level.id, 7);
    EXPECT_EQ(level.width, 2);
    EXPECT_EQ(level.height, 1);
    EXPECT_EQ(level.limitType, LimitType::Moves);
    EXPECT_EQ(level.limit, 20);
    // ASSERT, not EXPECT, because the lines below index into tiles and would read past the end if
    // the count were wrong.
    ASSERT_EQ(level.tiles.size(), 2u);
    // The list holds pointers to the base record, so the cast asks for the real kind; null means
    // the cell was read as something else.
    const auto* candy = dynamic_cast<const CandyTile*>(level.tiles[0].get());
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->elementType, ElementType::Ice);
    EXPECT_EQ(candy->type, CandyType::RandomCandy);
    EXPECT_NE(dynamic_cast<const HoleTile*>(level.tiles[1].get()), nullptr);
    ASSERT_EQ(level.goals.size(), 1u);
    // A cast to a reference throws std::bad_cast on a goal of another kind, so the test fails
    // there instead of reading through a null pointer.
    EXPECT_EQ(dynamic_cast<const ReachScoreGoal&>(*level.goals[0]).score, 1000);
    EXPECT_EQ(level.availableColors, (std::vector<CandyColor>{CandyColor::Blue, CandyColor::Red}));
    EXPECT_EQ(level.score1, 100);
    EXPECT_EQ(level.score2, 200);
    EXPECT_EQ(level.score3, 300);
    EXPECT_TRUE(level.awardSpecialCandies);
    EXPECT_EQ(level.awardedSpecialCandyType, AwardedSpecialCandyType::Wrapped);
    EXPECT_EQ(level.collectableChance, 4);
    EXPECT_EQ(level.availableBoosters, (std::map<BoosterType, bool>{{BoosterType::Bomb, true},
                                                                    {BoosterType::Lollipop, false},
                                                                    {BoosterType::Switch, true},
                                                                    {BoosterType::ColorBomb, false}}));
    // TileAt takes the column first, then the row: (1, 0) is the second cell of the 2 x 1 board.
    // Column 2 is one past the right edge and row -1 is outside as well, and both give null rather
    // than an index into tiles.
    EXPECT_EQ(level.TileAt(1, 0), level.tiles[1].get());
    EXPECT_EQ(level.TileAt(2, 0), nullptr);
    EXPECT_EQ(level.TileAt(0, -1), nullptr);
}

TEST(LevelFile, ReadsEveryKindOfCell) {
    Json doc = ExampleLevel();
    // The board is enlarged along with the list, since it needs at least width x height records: 4
    // x 2 = 8.
    doc["width"] = 4;
    doc["height"] = 2;
    doc["tiles"] = Json::parse(R"([
        null,
        {"elementType": "Honey"},
        {"$type": "Tavrel.Game.Common.LevelTile", "elementType": 2},
        {"$type": "Tavrel.Game.Common.SpecialCandyTile", "type": "ColorBomb", "elementType": "Syrup2"},
        {"$type": "Tavrel.Game.Common.SpecialCandyTile", "type": 6},
        {"$type": "Tavrel.Game.Common.SpecialBlockTile", "type": "Chocolate"},
        {"$type": "Tavrel.Game.Common.CollectableTile", "type": "Watermelon", "elementType": "Syrup1"},
        {"$type": "Tavrel.Game.Common.CandyTile"}])");
    const Level level = Load(doc);
    ASSERT_EQ(level.tiles.size(), 8u);
    // Null and untagged cells are empty playable cells, never null records.
    for (int i : {0, 1, 2}) {
        // The null check has to come first, as the next line dereferences the cell. That line
        // compares typeid because a dynamic_cast to LevelTile would also accept the kinds derived
        // from it, and the point is that these three cells are exactly LevelTile.
        ASSERT_NE(level.tiles[i], nullptr);
        EXPECT_EQ(typeid(*level.tiles[i]), typeid(LevelTile)) << i;
    }
    EXPECT_EQ(level.tiles[0]->elementType, ElementType::None);
    EXPECT_EQ(level.tiles[1]->elementType, ElementType::Honey);
    EXPECT_EQ(level.tiles[2]->elementType, ElementType::Ice) << "an element written as its value 2";
    EXPECT_EQ(dynamic_cast<const SpecialCandyTile&>(*level.tiles[3]).type, SpecialCandyType::ColorBomb);
    EXPECT_EQ(level.tiles[3]->elementType, ElementType::Syrup2);
    // This record gives its type as the number 6 instead of a name, and the number is taken as the
    // value of the enum.
    EXPECT_EQ(dynamic_cast<const SpecialCandyTile&>(*level.tiles[4]).type, SpecialCandyType::BlueCandyVerticalStriped);
    EXPECT_EQ(dynamic_cast<const SpecialBlockTile&>(*level.tiles[5]).type, SpecialBlockType::Chocolate);
    EXPECT_EQ(dynamic_cast<const CollectableTile&>(*level.tiles[6]).type, CollectableType::Watermelon);
    EXPECT_EQ(dynamic_cast<const CandyTile&>(*level.tiles[7]).type, CandyType::BlueCandy) << "type left out is 0";
}

TEST(LevelFile, ReadsEveryKindOfGoal) {
    Json doc = ExampleLevel();
    // The amounts run from 5 to 8 without a repeat, so a value that ended up in the wrong goal
    // would show.
    doc["goals"] = Json::parse(R"([
        {"$type": "Tavrel.Game.Common.CollectCandyGoal", "candyType": "Yellow", "amount": 5},
        {"$type": "Tavrel.Game.Common.CollectElementGoal", "elementType": "Syrup2", "amount": 6},
        {"$type": "Tavrel.Game.Common.CollectSpecialBlockGoal", "specialBlockType": "Unbreakable", "amount": 7},
        {"$type": "Tavrel.Game.Common.CollectCollectableGoal", "collectableType": "Cherry", "amount": 8},
        {"$type": "Tavrel.Game.Common.DestroyAllChocolateGoal"},
        {"$type": "Tavrel.Game.Common.DestroyAllChocolateGoal", "completed": true}])");
    const Level level = Load(doc);
    ASSERT_EQ(level.goals.size(), 6u);
    const auto& candy = dynamic_cast<const CollectCandyGoal&>(*level.goals[0]);
    EXPECT_EQ(candy.candyType, CandyColor::Yellow);
    EXPECT_EQ(candy.amount, 5);
    const auto& element = dynamic_cast<const CollectElementGoal&>(*level.goals[1]);
    EXPECT_EQ(element.elementType, ElementType::Syrup2);
    EXPECT_EQ(element.amount, 6);
    const auto& block = dynamic_cast<const CollectSpecialBlockGoal&>(*level.goals[2]);
    EXPECT_EQ(block.specialBlockType, SpecialBlockType::Unbreakable);
    EXPECT_EQ(block.amount, 7);
    const auto& fruit = dynamic_cast<const CollectCollectableGoal&>(*level.goals[3]);
    EXPECT_EQ(fruit.collectableType, CollectableType::Cherry);
    EXPECT_EQ(fruit.amount, 8);
    // The two chocolate goals differ only in the "completed" key: left out it reads as false, and
    // written as true it is kept.
    EXPECT_FALSE(dynamic_cast<const DestroyAllChocolateGoal&>(*level.goals[4]).completed);
    EXPECT_TRUE(dynamic_cast<const DestroyAllChocolateGoal&>(*level.goals[5]).completed);
}

TEST(LevelFile, KeysAreCaseSensitive) {
    Json doc = ExampleLevel();
    // With "width" gone the width reads as 0, so the board is 0 x 1 and needs no cells; that is
    // why the missing "tiles" is accepted here. On the 2 x 1 board the same omission is refused,
    // as the NoCells case shows.
    doc.erase("width");
    doc.erase("tiles");
    doc["Width"] = 2;
    const Level level = Load(doc);
    EXPECT_EQ(level.width, 0) << "\"Width\" names no field";
    EXPECT_TRUE(level.tiles.empty());
}

TEST(LevelFile, ReadsOnlyTheBoardsCells) {
    Json doc = ExampleLevel();
    // The third record names a kind that does not exist. Only the first 2 x 1 = 2 records are
    // read, so its kind does not matter; on a cell inside the board an unknown kind is refused, as
    // in UnknownTileKind.
    doc["tiles"].push_back(Json::parse(R"({"$type": "Tavrel.Game.Common.NoSuchTile"})"));
    EXPECT_EQ(Load(doc).tiles.size(), 2u) << "records past width x height are not part of the level";
}

TEST(LevelFile, AcceptsBoostersAsKeyValuePairs) {
    Json doc = ExampleLevel();
    // Boosters may also come as a list of Key and Value records. The third key is the number 2,
    // which stands for Switch: the last check depends on it, since at() throws when the map has no
    // such entry.
    doc["availableBoosters"] = Json::parse(R"([{"Key": "Bomb", "Value": false}, {"Key": "Lollipop", "Value": true},
        {"Key": 2, "Value": false}, {"Key": "ColorBomb", "Value": true}])");
    const Level level = Load(doc);
    EXPECT_TRUE(level.availableBoosters.at(BoosterType::Lollipop));
    EXPECT_FALSE(level.availableBoosters.at(BoosterType::Switch));
}

TEST(LevelFile, ACandyGoalTakesAColourNotACandyType) {
    Json doc = ExampleLevel();
    doc["goals"].push_back(Json::parse(R"({"$type": "Tavrel.Game.Common.CollectCandyGoal", "candyType": "BlueCandy"})"));
    const std::string message = ErrorOf(doc);
    // The bad goal is appended after the score goal, hence goals[1]. Calling rfind with position 0
    // can match only at the very start, so this is a prefix test, and the names listed after Blue
    // may change without breaking it.
    EXPECT_EQ(message.rfind(R"(Levels/7: goals[1].candyType: "BlueCandy" is not a CandyColor; expected one of Blue,)", 0), 0u)
        << message;
}

// One row of the refusal table: edit spoils the example document in place, and loading it must
// then fail with a text that begins with message. The name also becomes part of the GoogleTest
// name, so it has to be unique and made of letters and digits, without spaces.
struct Refusal {
    const char* name;
    std::function<void(Json&)> edit;
    std::string message; // the start of the message
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as Refusal. It makes a failing case print its name instead of the raw bytes of the
// struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class LevelFileRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(LevelFileRefuses, NamingWhereAndWhat) {
    Json doc = ExampleLevel();
    GetParam().edit(doc);
    const std::string message = ErrorOf(doc);
    EXPECT_EQ(message.rfind(GetParam().message, 0), 0u) << message;
}

// Messages give the path to the fault, with an index for list elements and a dot for fields, as in
// tiles[0].elementType. UnknownColour expects index 2 because the example already has two colours.
// TooFewCells widens the board to 3 x 1 = 3 cells while the list still holds 2. MissingBoosters
// erases Switch before Bomb, yet the message lists Bomb first, so the order is not that of the
// edits. The lambda at the end names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileRefuses,
    ::testing::Values(
        Refusal{"TooFewCells", [](Json& d) { d["width"] = 3; },
                "Levels/7: tiles: 2 cell records for a 3 x 1 board, which needs 3"},
        Refusal{"NoCells", [](Json& d) { d.erase("tiles"); },
                "Levels/7: tiles: no cell records for a 2 x 1 board, which needs 2"},
        Refusal{"NegativeWidth", [](Json& d) { d["width"] = -2; }, "Levels/7: width: a board cannot be -2 cells wide"},
        Refusal{"NegativeHeight", [](Json& d) { d["height"] = -1; }, "Levels/7: height: a board cannot be -1"},
        Refusal{"MissingBoosters", [](Json& d) { d["availableBoosters"].erase("Switch"); d["availableBoosters"].erase("Bomb"); },
                "Levels/7: availableBoosters: missing Bomb, Switch: every level says"},
        Refusal{"NoBoosters", [](Json& d) { d.erase("availableBoosters"); },
                "Levels/7: availableBoosters: missing Bomb, Lollipop, Switch, ColorBomb"},
        Refusal{"BoosterNotBoolean", [](Json& d) { d["availableBoosters"]["Bomb"] = 1; },
                "Levels/7: availableBoosters.Bomb: expected true or false"},
        Refusal{"NoColours", [](Json& d) { d["availableColors"] = Json::array(); },
                "Levels/7: availableColors: a level needs at least one candy colour"},
        Refusal{"UnknownColour", [](Json& d) { d["availableColors"].push_back("Pink"); },
                "Levels/7: availableColors[2]: \"Pink\" is not a CandyColor"},
        Refusal{"GoalWithoutType", [](Json& d) { d["goals"][0].erase("$type"); },
                "Levels/7: goals[0]: missing \"$type\": a Goal must name its kind"},
        Refusal{"GoalIsNull", [](Json& d) { d["goals"][0] = nullptr; }, "Levels/7: goals[0]: expected an object (a Goal)"},
        Refusal{"GoalKindInTiles", [](Json& d) { d["tiles"][1]["$type"] = kTile + "ReachScoreGoal"; },
                "Levels/7: tiles[1]: $type \"Tavrel.Game.Common.ReachScoreGoal\" is a Goal, which does not fit here"},
        Refusal{"UnknownTileKind", [](Json& d) { d["tiles"][1]["$type"] = kTile + "IceTile"; },
                "Levels/7: tiles[1]: unknown $type \"Tavrel.Game.Common.IceTile\"; expected a LevelTile, one of"},
        Refusal{"TileKindWithoutNamespace", [](Json& d) { d["tiles"][1]["$type"] = "HoleTile"; },
                "Levels/7: tiles[1]: unknown $type \"HoleTile\""},
        Refusal{"UnknownCandyType", [](Json& d) { d["tiles"][0]["type"] = "Random"; },
                "Levels/7: tiles[0].type: \"Random\" is not a CandyType"},
        Refusal{"ElementValueOutOfTable", [](Json& d) { d["tiles"][0]["elementType"] = 7; },
                "Levels/7: tiles[0].elementType: 7 is not a value of ElementType"},
        Refusal{"LimitAsText", [](Json& d) { d["limit"] = "20"; }, "Levels/7: limit: expected an integer"},
        Refusal{"UnknownLimitType", [](Json& d) { d["limitType"] = "Seconds"; },
                "Levels/7: limitType: \"Seconds\" is not a LimitType"},
        Refusal{"NotALevel", [](Json& d) { d = Json::parse(R"({"name": "level 7"})"); },
                "Levels/7: this is not a level: it has none of its keys"},
        Refusal{"WrongRecordType", [](Json& d) { d["$type"] = "Tavrel.Game.Common.GameConfiguration"; },
                "Levels/7: $type \"Tavrel.Game.Common.GameConfiguration\" does not fit here"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(LevelFile, LevelsAreRequestedByTheirPlainNumber) {
    EXPECT_EQ(LevelResourcePath(7), "Levels/7");
    EXPECT_EQ(LevelResourcePath(12), "Levels/12");

    // At first the level is stored only as "Levels/07". Its content is valid, but the path asked
    // for is "Levels/7", so it counts as absent until the same text is stored under the unpadded
    // name.
    Tavrel::Engine::Resources resources;
    resources.SetText("Levels/07", ExampleLevel().dump());
    JsonReader reader;
    EXPECT_FALSE(Tavrel::Core::FileUtils::FileExists(resources, LevelResourcePath(7)));
    // A resource that is not there raises the same JsonLoadError as bad content, so one catch
    // covers both.
    EXPECT_THROW(Tavrel::Core::FileUtils::LoadJsonFile<Level>(reader, resources, LevelResourcePath(7)), JsonLoadError);

    resources.SetText("Levels/7", ExampleLevel().dump());
    EXPECT_TRUE(Tavrel::Core::FileUtils::FileExists(resources, LevelResourcePath(7)));
    EXPECT_EQ(Tavrel::Core::FileUtils::LoadJsonFile<Level>(reader, resources, LevelResourcePath(7)).id, 7);
}

} // namespace
