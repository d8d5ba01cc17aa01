/*
 * Checks which tips a level calls for, and that the shipped levels introduce them one at a time.
 * Small boards made by Board and Cell go through Load and TopicsOf, and the list that comes back
 * is compared with the expected topics, order included. The entries of AllLevelTips are then
 * checked for their keys, pictures and texts. The last test joins the two: it walks the levels in
 * the assets by number, notes where each topic first appears and holds that against the order of
 * the tips.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

#include "core/FileUtils.h"
#include "core/JsonReader.h"
#include "engine/Resources.h"
#include "game/common/Goal.h"
#include "game/common/Level.h"
#include "game/common/LevelTips.h"

namespace {

using namespace Tavrel::Game::Common;
using Tavrel::Core::JsonReader;
using Json = nlohmann::json;

// Goes through the real reader, so the boards built here must obey the level format: a record for
// each cell, at least one colour and all four boosters. A board that breaks a rule throws and ends
// the test instead of giving a misleading list of topics.
Level Load(const Json& doc) {
    JsonReader reader;
    return reader.Deserialize<Level>("Levels/1", doc.dump());
}

// A 3 x 1 board of the given cells with the given goals.
Json Board(Json tiles, Json goals, const char* limitType = "Moves", Json boosters = Json::object()) {
    // All four boosters are written because a level that leaves one out is refused. The given ones
    // then overwrite these by key, so passing only ColorBomb as true leaves the other three off.
    Json b = {{"Bomb", false}, {"Lollipop", false}, {"Switch", false}, {"ColorBomb", false}};
    for (auto& [k, v] : boosters.items()) b[k] = v;
    // The JSON library makes an object of a list whose elements are all pairs starting with a
    // string, and an array of any other, which is how the three colours stay an array. The score1
    // to score3 keys are left out, as a level loads without them.
    return {{"id", 1},           {"width", 3},     {"height", 1},
            {"tiles", tiles},    {"goals", goals}, {"limitType", limitType},
            {"limit", 10},       {"availableColors", {"Blue", "Red", "Green"}},
            {"availableBoosters", b}};
}

// The kind is given as a bare class name and completed here, since the reader wants the full one.
// A null type leaves the key out, as for HoleTile.
Json Cell(const char* kind, const char* element = "None", const char* type = nullptr) {
    Json c = {{"$type", std::string("Tavrel.Game.Common.") + kind}, {"elementType", element}};
    if (type) c["type"] = type;
    return c;
}

// A random candy brings no topic of its own, which makes it neutral filler: the "plain score"
// board of three yields ScoreGoal alone.
Json Candy(const char* element = "None") { return Cell("CandyTile", element, "RandomCandy"); }

TEST(LevelTips, ALevelShowsWhatItsCellsGoalsLimitAndBoostersBring) {
    struct Case {
        const char* name;
        Json level;
        std::vector<TipTopic> topics;
    };
    // Json::array settles that the outer list is an array, whatever its elements look like; the
    // inner pairs form the single goal object.
    const Json score = Json::array({{{"$type", "Tavrel.Game.Common.ReachScoreGoal"}, {"score", 100}}});
    // The expected topics stand in teaching order, not in the order of the document: in the last
    // case ColorBomb is passed before Lollipop, yet LollipopBooster comes first, with TimeLimit
    // between the two. A "Moves" limit adds no topic, while "Time" does. The lists are compared
    // whole, so a topic too many or out of place fails the case.
    const std::vector<Case> cases = {
        {"plain score", Board({Candy(), Candy(), Candy()}, score), {TipTopic::ScoreGoal}},
        {"candy goal",
         Board({Candy(), Candy(), Candy()},
               Json::array({{{"$type", "Tavrel.Game.Common.CollectCandyGoal"}, {"candyType", "Red"}, {"amount", 5}}})),
         {TipTopic::CandyGoal}},
        {"layers under a hole teach nothing",
         Board({Candy("Ice"), Cell("HoleTile", "Honey"), Candy("Syrup2")}, score),
         {TipTopic::ScoreGoal, TipTopic::Ice, TipTopic::DoubleSyrup}},
        {"specials, blocks and fruit",
         Board({Cell("SpecialCandyTile", "None", "RedCandyWrapped"), Cell("SpecialBlockTile", "None", "Unbreakable"),
                Cell("CollectableTile", "None", "Watermelon")},
               score),
         {TipTopic::ScoreGoal, TipTopic::WrappedCandy, TipTopic::Unbreakable, TipTopic::Watermelon}},
        {"a chocolate goal teaches chocolate",
         Board({Candy(), Candy(), Candy()}, Json::array({{{"$type", "Tavrel.Game.Common.DestroyAllChocolateGoal"}}})),
         {TipTopic::Chocolate}},
        {"a cherry goal without cherries on the board",
         Board({Candy(), Candy(), Candy()},
               Json::array({{{"$type", "Tavrel.Game.Common.CollectCollectableGoal"}, {"collectableType", "Cherry"},
                             {"amount", 2}}})),
         {TipTopic::Cherry}},
        {"time and the offered boosters, in teaching order",
         Board({Candy(), Candy(), Candy()}, score, "Time", {{"ColorBomb", true}, {"Lollipop", true}}),
         {TipTopic::ScoreGoal, TipTopic::LollipopBooster, TipTopic::TimeLimit, TipTopic::ColorBombBooster}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TopicsOf(Load(c.level)), c.topics);
    }
}

TEST(LevelTips, EveryTipHasItsOwnKeyAPictureAndOneSentence) {
    std::set<std::string> keys;
    for (const LevelTip& tip : AllLevelTips()) {
        // The second member is false when the key was already in the set, so the failure names the
        // tip that repeats it.
        EXPECT_TRUE(keys.insert(tip.key).second) << tip.key;
        EXPECT_EQ(std::string(tip.key).rfind("tip_seen_", 0), 0u) << tip.key;
        EXPECT_EQ(std::string(tip.picture).rfind("Game/", 0), 0u) << tip.picture;
        const std::string text = tip.text;
        // size() counts bytes, so a character outside ASCII takes up more than one of the 100.
        EXPECT_LE(text.size(), 100u) << "a tip is one short sentence: " << text;
        // Compares addresses: TipFor has to return the very entry of the list, not an equal copy.
        EXPECT_EQ(&TipFor(tip.topic), &tip);
    }
    EXPECT_EQ(keys.size(), AllLevelTips().size());
}

// The shipped levels teach one thing at a time, in the order of the tips; every cell layer,
// destructible block and fruit arrives on a level where it is a goal.
TEST(LevelTips, TheShippedLevelsBringEachTopicInTeachingOrderAsTheMainGoal) {
    Tavrel::Engine::Resources resources;
    // The real level files are read, so editing a level can fail this test without any change to
    // the code.
    resources.AddRoot(M3_SOURCE_ASSETS);
    // Maps each topic to the first level that shows it; newPerLevel counts the topics that are new
    // on a level. A level that brings nothing new gets no entry, so the final loop does not object
    // to it.
    std::map<TipTopic, int> first;
    std::map<int, int> newPerLevel;
    // Numbering starts at 1 and must have no gaps, because the loop stops at the first missing
    // number: with levels 1, 2 and 4, level 4 would not be looked at.
    for (int number = 1; Tavrel::Core::FileUtils::FileExists(resources, LevelResourcePath(number)); ++number) {
        JsonReader reader;
        const Level level = Tavrel::Core::FileUtils::LoadJsonFile<Level>(reader, resources, LevelResourcePath(number));
        for (TipTopic topic : TopicsOf(level)) {
            if (first.count(topic)) continue;
            first[topic] = number;
            ++newPerLevel[number];
            // Tells whether some goal of this level passes the test. The goal is handed over as a
            // raw pointer so that the helpers below can dynamic_cast it, which gives null for a
            // goal of another kind.
            const auto goalFor = [&level](auto test) {
                for (const auto& goal : level.goals)
                    if (test(goal.get())) return true;
                return false;
            };
            const auto element = [&](ElementType e) {
                return goalFor([e](const Goal* g) {
                    const auto* x = dynamic_cast<const CollectElementGoal*>(g);
                    return x && x->elementType == e;
                });
            };
            const auto block = [&](SpecialBlockType b) {
                return goalFor([b](const Goal* g) {
                    const auto* x = dynamic_cast<const CollectSpecialBlockGoal*>(g);
                    // Chocolate can be the aim in two ways: by a goal that counts chocolate
                    // blocks, or by DestroyAllChocolateGoal, which is matched by its type alone.
                    return (x && x->specialBlockType == b) ||
                           (b == SpecialBlockType::Chocolate && dynamic_cast<const DestroyAllChocolateGoal*>(g));
                });
            };
            const auto fruit = [&](CollectableType f) {
                return goalFor([f](const Goal* g) {
                    const auto* x = dynamic_cast<const CollectCollectableGoal*>(g);
                    return x && x->collectableType == f;
                });
            };
            SCOPED_TRACE("level " + std::to_string(number) + " brings " + TipFor(topic).title);
            switch (topic) {
            case TipTopic::Ice: EXPECT_TRUE(element(ElementType::Ice)); break;
            case TipTopic::Honey: EXPECT_TRUE(element(ElementType::Honey)); break;
            case TipTopic::Syrup: EXPECT_TRUE(element(ElementType::Syrup1)); break;
            case TipTopic::DoubleSyrup: EXPECT_TRUE(element(ElementType::Syrup2)); break;
            case TipTopic::Marshmallow: EXPECT_TRUE(block(SpecialBlockType::Marshmallow)); break;
            case TipTopic::Chocolate: EXPECT_TRUE(block(SpecialBlockType::Chocolate)); break;
            case TipTopic::Cherry: EXPECT_TRUE(fruit(CollectableType::Cherry)); break;
            case TipTopic::Watermelon: EXPECT_TRUE(fruit(CollectableType::Watermelon)); break;
            // The remaining topics, such as TimeLimit or the boosters, need no matching goal; the
            // checks on order and on one topic per level still apply to them.
            default: break;
            }
        }
    }
    // Has to stop the test before the loop below, where first[tip.topic] would quietly insert
    // level 0 for a topic that no level brings.
    ASSERT_EQ(first.size(), AllLevelTips().size()) << "every tip is taught by some level";
    int previous = 0;
    for (const LevelTip& tip : AllLevelTips()) {
        // Equal numbers pass here, so two topics that start on the same level are caught only by
        // the count in the next loop.
        EXPECT_GE(first[tip.topic], previous) << tip.title << " comes in teaching order";
        previous = first[tip.topic];
    }
    for (const auto& [number, count] : newPerLevel) {
        EXPECT_EQ(count, 1) << "level " << number << " brings " << count << " new things at once";
    }
}

} // namespace
