/*
 * Checks that levels and configurations with impossible values are refused with a message naming
 * the field, and that play on the board comes to an end in extreme cases. The refusal tests put
 * JSON through JsonReader, and levels also through CheckLevelCanEnd, then compare the error text.
 * The board tests drive a MoveCycleFixture: a refused level leaves the pieces alone, scores stop
 * at the largest int and an endless cascade is cut. The last two tests cover the list of level
 * numbers made from the resources, and how it is renewed when level texts change.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/JsonLoadError.h"
#include "core/JsonReader.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/GameConfiguration.h"
#include "game/common/Level.h"
#include "game/common/LevelValidator.h"
#include "game/common/ShippedLevels.h"
#include "game/support/MoveCycleFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using Json = nlohmann::json;

// A 3 x 3 level of random candies in six colours, which the cases below break one way each.
Json PlayableLevel() {
    // The empty goals list is written as Json::array() because empty braces would give null.
    Json level = {{"id", 1}, {"width", 3}, {"height", 3}, {"limitType", "Moves"}, {"limit", 20},
                  {"availableColors", {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"}},
                  {"goals", Json::array()},
                  {"availableBoosters", {{"Bomb", true}, {"Lollipop", true}, {"Switch", true}, {"ColorBomb", true}}}};
    level["tiles"] = Json::array();
    // Nine tiles for 3 x 3 cells. A case that changes only the size keeps all nine, so the 2 x 2
    // board has five tiles too many and is still refused for its missing lines.
    for (int i = 0; i < 9; ++i) level["tiles"].push_back({{"$type", "Tavrel.Game.Common.CandyTile"}, {"type", "RandomCandy"}});
    return level;
}

Json Hole() { return {{"$type", "Tavrel.Game.Common.HoleTile"}}; }
Json Candy(const char* element) {
    return {{"$type", "Tavrel.Game.Common.CandyTile"}, {"type", "RandomCandy"}, {"elementType", element}};
}
Json Block(const char* type) { return {{"$type", "Tavrel.Game.Common.SpecialBlockTile"}, {"type", type}}; }
// For goals that ask for an amount of one kind. ReachScoreGoal has a score in place of these two
// fields, so its case below spells out the JSON.
Json Goal(const char* type, const char* key, const char* value, int amount) {
    return {{"$type", std::string("Tavrel.Game.Common.") + type}, {key, value}, {"amount", amount}};
}

// Reads the level as the game does and checks it; returns the error, or "" when it loads.
std::string Problem(const Json& doc) {
    try {
        Core::JsonReader reader;
        // The reader and the check after it both report through JsonLoadError, so a case pins down
        // the message and not which of the two refused. Both get the same name, which is the
        // prefix the messages start with.
        const Level level = reader.Deserialize<Level>("Levels/1", doc.dump());
        CheckLevelCanEnd(level, "Levels/1");
    } catch (const Core::JsonLoadError& error) {
        return error.what();
    }
    return {};
}

TEST(LevelCanEnd, LevelsThatCouldNeverEndAreRefusedWithWhatToChange) {
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* says;  // nullptr: still loads
    };
    // Tile indices run 0 1 2 / 3 4 5 / 6 7 8. Taking out 1, 3, 5 and 7 breaks all three rows and
    // all three columns, while taking out the corners 0, 2, 6 and 8 leaves the middle row 3 4 5
    // and the middle column 1 4 7 whole.
    const Case cases[] = {
        {"as made", [](Json&) {}, nullptr},
        {"one colour", [](Json& l) { l["availableColors"] = {"Red"}; },
         "Levels/1: availableColors: a level needs at least 3 different candy colours, this one has 1"},
        {"two colours, one listed twice", [](Json& l) { l["availableColors"] = {"Red", "Blue", "Red"}; },
         "this one has 2"},
        {"three colours", [](Json& l) { l["availableColors"] = {"Red", "Blue", "Green"}; }, nullptr},
        {"2 x 2", [](Json& l) { l["width"] = 2; l["height"] = 2; },
         "Levels/1: tiles: no row or column has three playable cells in a line"},
        {"holes break every line",
         [](Json& l) { for (int i : {1, 3, 5, 7}) l["tiles"][i] = Hole(); }, "no row or column has three playable cells"},
        {"unbreakable blocks do too",
         [](Json& l) { for (int i : {1, 3, 5, 7}) l["tiles"][i] = Block("Unbreakable"); }, "three playable cells"},
        {"one full row is enough", [](Json& l) { for (int i : {0, 2, 6, 8}) l["tiles"][i] = Hole(); }, nullptr},
        {"zero cells", [](Json& l) { l["width"] = 0; l["tiles"] = Json::array(); },
         "Levels/1: width: a board needs at least one cell; this one is 0 x 3"},
        {"0 x 2147483647", [](Json& l) { l["width"] = 0; l["height"] = INT_MAX; },
         "Levels/1: height: a board can be at most 32 cells high, not 2147483647"},
        {"33 wide", [](Json& l) { l["width"] = 33; }, "Levels/1: width: a board can be at most 32 cells wide"},
        {"more ice than the board has",
         [](Json& l) {
             // One cell with ice against a goal of 2. The same comparison with nothing on the
             // board gives the honey case below.
             l["tiles"][4] = Candy("Ice");
             l["goals"] = {Goal("CollectElementGoal", "elementType", "Ice", 2)};
         },
         "Levels/1: goals[0].amount: the goal asks for 2 Ice but the board has 1 cell with Ice"},
        {"double syrup counts for the single layer too",
         [](Json& l) {
             // One cell of each syrup: Syrup1 can be collected from both cells, so 2 is within
             // reach, while Syrup2 has only its own cell and can be asked for once.
             l["tiles"][0] = Candy("Syrup1");
             l["tiles"][1] = Candy("Syrup2");
             l["goals"] = {Goal("CollectElementGoal", "elementType", "Syrup1", 2),
                           Goal("CollectElementGoal", "elementType", "Syrup2", 1)};
         },
         nullptr},
        {"honey on no cell",
         [](Json& l) { l["goals"] = {Goal("CollectElementGoal", "elementType", "Honey", 1)}; },
         "goals[0].amount: the goal asks for 1 Honey but the board has 0 cells with Honey"},
        {"more marshmallow than placed",
         [](Json& l) {
             // Marshmallow is limited by what is placed, here 1 against 3, unlike the chocolate
             // further down.
             l["tiles"][4] = Block("Marshmallow");
             l["goals"] = {Goal("CollectSpecialBlockGoal", "specialBlockType", "Marshmallow", 3)};
         },
         "goals[0].amount: the goal asks for 3 Marshmallow but the board holds 1"},
        {"unbreakable blocks to destroy",
         [](Json& l) { l["goals"] = {Goal("CollectSpecialBlockGoal", "specialBlockType", "Unbreakable", 1)}; },
         "goals[0].specialBlockType: unbreakable blocks can never be destroyed"},
        {"chocolate spreads, so any amount once there is some",
         [](Json& l) {
             // The goal of 30 is more than the nine cells could hold at once, and a single
             // chocolate is still enough to accept it.
             l["tiles"][4] = Block("Chocolate");
             l["goals"] = {Goal("CollectSpecialBlockGoal", "specialBlockType", "Chocolate", 30)};
         },
         nullptr},
        {"a colour that never appears",
         [](Json& l) {
             // The colours have to be narrowed first, since the level as made includes Yellow.
             // Three are kept so that the rule on the number of colours does not refuse the level
             // instead.
             l["availableColors"] = {"Red", "Blue", "Green"};
             l["goals"] = {Goal("CollectCandyGoal", "candyType", "Yellow", 5)};
         },
         "goals[0].candyType: Yellow candies never appear"},
        {"negative star threshold", [](Json& l) { l["score2"] = -1; },
         "Levels/1: score2: a star threshold cannot be below 0 (found -1)"},
        {"negative goal amount",
         [](Json& l) { l["goals"] = {Goal("CollectCandyGoal", "candyType", "Red", -4)}; },
         "goals[0].amount: a goal's amount cannot be below 0"},
        {"negative score goal",
         [](Json& l) { l["goals"] = {{{"$type", "Tavrel.Game.Common.ReachScoreGoal"}, {"score", -100}}}; },
         "goals[0].score: a goal's score cannot be below 0"},
        {"two billion fruit",
         [](Json& l) { l["goals"] = {Goal("CollectCollectableGoal", "collectableType", "Cherry", INT_MAX)}; },
         "goals[0].amount: a level can bring down at most 1000 fruit"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one change never carries over into the next.
        Json level = PlayableLevel();
        c.breakIt(level);
        const std::string problem = Problem(level);
        // This test has to come first, as a null says must not reach find().
        if (!c.says) {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            // A substring search lets a case quote only the part of the message that matters to
            // it. A level that should load must give exactly the empty string.
            EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
        }
    }
}

TEST(LevelCanEnd, NegativeScoresAndPricesInTheConfigurationAreRefused) {
    // The largest int is accepted as a tile score; the score test further down shows what adding
    // it up does.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"defaultTileScore": -5})", "game_configuration: defaultTileScore: a score cannot be below 0"},
        {R"({"scoreOverrides": [{"$type": "Tavrel.Game.Common.TileScore", "type": "NormalCandy", "score": -1}]})",
         "scoreOverrides[0].score: a score cannot be below 0"},
        {R"({"livesRefillCost": -120})", "livesRefillCost: a price cannot be below 0"},
        {R"({"ingameBoosterCost": {"Bomb": 10, "Switch": -3}})", "ingameBoosterCost: a price cannot be below 0 (Switch"},
        {R"({"defaultTileScore": 2147483647})", nullptr},
    };
    for (const auto& [text, says] : cases) {
        std::string problem;
        try {
            // Deserialize alone has to refuse these, with no separate check after it as there is
            // for levels.
            Core::JsonReader reader;
            (void)reader.Deserialize<GameConfiguration>("game_configuration", text);
        } catch (const Core::JsonLoadError& error) {
            problem = error.what();
        }
        if (!says) {
            EXPECT_EQ(problem, "") << text;
        } else {
            EXPECT_NE(problem.find(says), std::string::npos) << text << ": " << problem;
        }
    }
}

TEST(LevelCanEnd, TheBoardRefusesSuchALevelAndStaysAsItWas) {
    MoveCycleFixture f;
    f.Load("R G B\nG B R\nB R G");
    // Set after the first Load, so it bears only on the level put in below. The one-colour board
    // in the cascade test loads without it.
    f.board->refuseLevelsThatCannotEnd = true;
    // Replaces the text that ResetLevelData is about to read. The three cells form a line, but one
    // colour is fewer than the three required.
    f.world.resources.SetText("Levels/1", R"({"id": 1, "width": 3, "height": 1, "tiles": [null, null, null],
        "availableColors": ["Red"], "availableBoosters": {"Bomb": true, "Lollipop": true, "Switch": true, "ColorBomb": true}})");
    EXPECT_THROW(f.board->ResetLevelData(), Core::JsonLoadError);
    // The old picture shows that the refusal comes before any piece of the running board is
    // replaced.
    EXPECT_EQ(f.Picture(), "R G B\nG B R\nB R G");
}

// A tile score of 2^31 - 1 used to wrap the score negative (undefined behaviour).
TEST(LevelCanEnd, ScoresStopAtTheLargestIntInsteadOfWrapping) {
    MoveCycleFixture f;
    f.Load("R R R B\nB Y G O");
    // The three reds are worth three times the largest int together, so the sum passes the limit
    // within a single match.
    f.board->gameConfig.defaultTileScore = INT_MAX;
    // Without overrides the default score applies to the candies.
    f.board->gameConfig.scoreOverrides.clear();
    f.board->HandleMatches(false);
    ASSERT_TRUE(f.RunUntilPasses(1));
    EXPECT_EQ(f.board->gameState.score, INT_MAX);
    EXPECT_EQ(f.display.score, INT_MAX);
    // Adding to a score already at the limit must leave it there.
    f.board->UpdateScore(INT_MAX);
    EXPECT_EQ(f.board->gameState.score, INT_MAX);
}

// One colour on a board the rules allow for tests: every refill matches again. The chain is
// cut after a generous number of passes and the turn ends as any other.
TEST(LevelCanEnd, AChainOfCascadesThatNeverStopsIsCutAndTheTurnEnds) {
    MoveCycleFixture f;
    BoardLevelOptions options;
    options.colors = {"Red"};
    f.Load("?? ?? ??\n?? ?? ??\n?? ?? ??", {}, options);
    f.board->HandleMatches(false);
    ASSERT_TRUE(f.RunUntilPasses(1));
    // The time allowed grows with the pass limit, three seconds for each pass and a minute to
    // spare, so a change to kMaxChainPasses needs no change here.
    ASSERT_TRUE(f.RunUntilSettled(GameBoard::kMaxChainPasses * 3.0 + 60.0));
    // One pass more than the limit is logged, and this last one carries no matches, which lets the
    // turn finish.
    EXPECT_EQ(static_cast<int>(f.moves.passes.size()), GameBoard::kMaxChainPasses + 1);
    EXPECT_TRUE(f.moves.passes.back().matches.empty());
    // However long the chain was, it counts as one move: one end of turn and one end check.
    EXPECT_EQ(f.moves.CountOf("endOfTurn"), 1);
    EXPECT_EQ(f.moves.CountOf("checkEndGame"), 1);
    EXPECT_FALSE(f.board->isBlock);
    // The count is back at zero once the turn is over, so the next chain does not start with these
    // passes already used up.
    EXPECT_EQ(f.board->chainPasses, 0);
}

TEST(ShippedLevels, TheLevelToPlayIsFoundAmongTheListedOnesWhateverTheNumber) {
    Engine::Resources resources;
    // The numbers have gaps on purpose, and the texts are empty objects because only the names
    // matter to the list.
    for (int n : {1, 2, 3, 5, 9}) resources.SetText("Levels/" + std::to_string(n), "{}");
    resources.SetText("Levels/07", "{}");  // leading zero: not level 7
    resources.SetText("Levels/notes", "{}");
    const ShippedLevels levels(resources);
    EXPECT_EQ(levels.Last(), 9);
    // A number that is not listed falls back to the nearest lower one: 4 gives 3, and 7 gives 5,
    // which also shows that 07 was not taken for 7. Numbers below the first level give 1.
    const std::pair<int, int> cases[] = {{1, 1}, {3, 3}, {4, 3}, {7, 5}, {9, 9}, {10, 9}, {INT_MAX, 9}, {0, 1}, {-5, 1}};
    for (auto [wanted, played] : cases) EXPECT_EQ(levels.Clamp(wanted), played) << wanted;
    // With no levels at all the answer is still 1 and not the number asked for.
    EXPECT_EQ(ShippedLevels(Engine::Resources()).Clamp(INT_MAX), 1);
}

// Listed once per set of resources, and listed again once a level's text comes or goes: a copy
// of the resources (a playtest game) finds the list made, and a level set in memory is in it.
TEST(ShippedLevels, TheListKeptWithTheResourcesFollowsTheLevelsSetAndRemoved) {
    Engine::Resources resources;
    for (int n : {1, 2, 3}) resources.SetText("Levels/" + std::to_string(n), "{}");
    EXPECT_EQ(ShippedLevels::Of(resources).Last(), 3);
    // Copied after the first call to Of, so that there is a finished list for the copy to take
    // along.
    Engine::Resources copy = resources;
    ASSERT_NE(copy.FindShared("Levels"), nullptr);
    EXPECT_EQ(ShippedLevels::Of(copy).Last(), 3);
    copy.SetText("Levels/40", "{}");
    // Looked at before the next call to Of, which would make the list again and hide that SetText
    // had dropped it.
    EXPECT_EQ(copy.FindShared("Levels"), nullptr);
    EXPECT_EQ(ShippedLevels::Of(copy).Last(), 40);
    EXPECT_EQ(ShippedLevels::Of(resources).Last(), 3);  // the original lists its own
    copy.RemoveText("Levels/40");
    EXPECT_EQ(ShippedLevels::Of(copy).Last(), 3);
    // Levels2 begins with the same letters, so the folder has to be matched by its whole name. The
    // call to Of just above made the list again, so finding it here means that this SetText did
    // not drop it.
    copy.SetText("Levels2/90", "{}");  // another folder leaves the list alone
    EXPECT_NE(copy.FindShared("Levels"), nullptr);
}

} // namespace
} // namespace Tavrel::Tests
