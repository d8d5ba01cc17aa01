/*
 * Tests the counters of a GameState and the goals that read them, with no board involved. The
 * tests change the state by hand through its score, its flag and the Add calls, then ask goals
 * whether they are complete. A new state has empty maps, so the tests that count progress call
 * Reset first. The score and collect goals answer from the state they are given, while the
 * chocolate goal answers from a flag of its own that Refresh sets. The last test covers the check
 * over a whole list of goals, which asks them in order and stops early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/common/GameState.h"
#include "game/common/Goal.h"

namespace {

using namespace Tavrel::Game::Common;

TEST(GameState, ResetCountsEveryKindAtZero) {
    GameState state;
    EXPECT_TRUE(state.collectedCandies.empty()) << "a new state has no counters until the first reset";
    // Old values go in first, so the checks below show that Reset clears them and does not only
    // add missing entries.
    state.score = 900;
    state.AddCandy(CandyColor::Red);
    state.destroyedAllChocolates = true;

    state.Reset();
    EXPECT_EQ(state.score, 0);
    EXPECT_FALSE(state.destroyedAllChocolates);
    // The maps are compared whole: a colour left out by Reset fails here just as a wrong count
    // does.
    EXPECT_EQ(state.collectedCandies,
              (std::map<CandyColor, int>{{CandyColor::Blue, 0}, {CandyColor::Green, 0}, {CandyColor::Orange, 0},
                                         {CandyColor::Purple, 0}, {CandyColor::Red, 0}, {CandyColor::Yellow, 0}}));
    // None has a counter too, so five keys are expected.
    EXPECT_EQ(state.collectedElements,
              (std::map<ElementType, int>{{ElementType::None, 0}, {ElementType::Honey, 0}, {ElementType::Ice, 0},
                                          {ElementType::Syrup1, 0}, {ElementType::Syrup2, 0}}));
    EXPECT_EQ(state.collectedSpecialBlocks,
              (std::map<SpecialBlockType, int>{
                  {SpecialBlockType::Marshmallow, 0}, {SpecialBlockType::Chocolate, 0}, {SpecialBlockType::Unbreakable, 0}}));
    EXPECT_EQ(state.collectedCollectables,
              (std::map<CollectableType, int>{{CollectableType::Cherry, 0}, {CollectableType::Watermelon, 0}}));
}

// G cannot be deduced from a lambda, so callers name the goal type. The lambda then converts to
// the function pointer, which works only as long as it captures nothing.
template <class G>
std::unique_ptr<Goal> Make(void (*fill)(G&)) {
    auto goal = std::make_unique<G>();
    fill(*goal);
    return goal;
}

TEST(Goals, EachKindReadsItsOwnCounter) {
    struct Case {
        std::unique_ptr<Goal> goal;
        void (*count)(GameState&); // one step of progress
        int steps;                 // needed to complete
        const char* text;
    };
    // Filled with push_back because a Case owns its goal through a unique_ptr and cannot be copied
    // out of an initializer list.
    std::vector<Case> cases;
    // The score goes 100, 200, 300: reaching the target exactly is enough.
    cases.push_back({Make<ReachScoreGoal>([](ReachScoreGoal& g) { g.score = 300; }),
                     [](GameState& s) { s.score += 100; }, 3, "Reach 300 points"});
    // Each step also counts a blue candy. A goal that added up all colours would have 2 after the
    // first step and be complete one step early.
    cases.push_back({Make<CollectCandyGoal>([](CollectCandyGoal& g) {
                         g.candyType = CandyColor::Red;
                         g.amount = 2;
                     }),
                     [](GameState& s) {
                         s.AddCandy(CandyColor::Blue);
                         s.AddCandy(CandyColor::Red);
                     },
                     2, "Collect 2 Red"});
    // Syrup2 must not raise the Syrup1 counter: if it did, two steps would give 4 and the goal of
    // 3 would be complete too soon.
    cases.push_back({Make<CollectElementGoal>([](CollectElementGoal& g) {
                         g.elementType = ElementType::Syrup1;
                         g.amount = 3;
                     }),
                     [](GameState& s) {
                         s.AddElement(ElementType::Syrup2);
                         s.AddElement(ElementType::Syrup1);
                     },
                     3, "Collect 3 Syrup1"});
    cases.push_back({Make<CollectSpecialBlockGoal>([](CollectSpecialBlockGoal& g) {
                         g.specialBlockType = SpecialBlockType::Chocolate;
                         g.amount = 1;
                     }),
                     [](GameState& s) {
                         s.AddSpecialBlock(SpecialBlockType::Marshmallow);
                         s.AddSpecialBlock(SpecialBlockType::Chocolate);
                     },
                     1, "Collect 1 Chocolate"});
    cases.push_back({Make<CollectCollectableGoal>([](CollectCollectableGoal& g) {
                         g.collectableType = CollectableType::Watermelon;
                         g.amount = 2;
                     }),
                     [](GameState& s) {
                         s.AddCollectable(CollectableType::Cherry);
                         s.AddCollectable(CollectableType::Watermelon);
                     },
                     2, "Collect 2 Watermelon"});

    for (auto& c : cases) {
        EXPECT_EQ(c.goal->ToString(), c.text);
        // A new state for each goal keeps the counts of the previous case out of this one.
        GameState state;
        state.Reset();
        // The goal is asked before each step, so no progress at all and every partial amount must
        // be refused.
        for (int i = 0; i < c.steps; ++i) {
            EXPECT_FALSE(c.goal->IsComplete(state)) << c.text << " after " << i;
            c.count(state);
        }
        EXPECT_TRUE(c.goal->IsComplete(state)) << c.text;
        // Five more steps take the score from 300 to 800 and the reds from 2 to 7, so a goal that
        // tested for equality would fail here.
        for (int i = 0; i < 5; ++i) c.count(state);
        EXPECT_TRUE(c.goal->IsComplete(state)) << c.text << " stays complete past its amount";
    }
}

TEST(Goals, AnAmountOfZeroIsCompleteFromTheStart) {
    GameState state;
    state.Reset();
    EXPECT_TRUE(ReachScoreGoal{}.IsComplete(state));
    EXPECT_TRUE(CollectCandyGoal{}.IsComplete(state));
    EXPECT_TRUE(CollectElementGoal{}.IsComplete(state));
    EXPECT_TRUE(CollectSpecialBlockGoal{}.IsComplete(state));
    EXPECT_TRUE(CollectCollectableGoal{}.IsComplete(state));
    // Without a Reset the candy map has no entry to find, and a missing counter has to pass as
    // zero.
    GameState neverReset;
    EXPECT_TRUE(CollectCandyGoal{}.IsComplete(neverReset));
}

TEST(Goals, DestroyAllChocolateLatchesOnceTheBoardHasNone) {
    DestroyAllChocolateGoal goal;
    EXPECT_EQ(goal.ToString(), "Destroy all chocolate");
    GameState state;
    state.Reset();
    state.destroyedAllChocolates = true;
    EXPECT_FALSE(goal.IsComplete(state)) << "only the goal's own flag counts, not the state";

    // A Refresh while the state's flag is false must leave the goal incomplete.
    state.destroyedAllChocolates = false;
    goal.Refresh(state);
    EXPECT_FALSE(goal.IsComplete(state));

    state.destroyedAllChocolates = true;
    goal.Refresh(state);
    EXPECT_TRUE(goal.IsComplete(state));

    // Reset puts the state's flag back to false, so this Refresh would undo the goal's flag if it
    // copied the value instead of latching it.
    state.Reset();
    goal.Refresh(state);
    EXPECT_TRUE(goal.IsComplete(state)) << "nothing clears the flag during the attempt";
}

TEST(Goals, TheLevelIsWonWhenEveryGoalIsCompleteInListOrder) {
    struct Spy : Goal {
        // Mutable because IsComplete is const and still has to count its calls.
        mutable int asked = 0;
        bool answer = true;
        bool IsComplete(const GameState&) const override {
            ++asked;
            return answer;
        }
        std::string ToString() const override { return "spy"; }
    };
    GameState state;
    state.Reset();
    std::vector<std::unique_ptr<Goal>> goals;
    EXPECT_TRUE(AreAllGoalsComplete(goals, state)) << "no goals: won at the first check";

    auto first = std::make_unique<Spy>();
    auto second = std::make_unique<Spy>();
    auto third = std::make_unique<Spy>();
    // The references are taken before the pointers are moved from. They stay valid because only
    // ownership moves into the vector, not the objects.
    Spy& a = *first;
    Spy& b = *second;
    Spy& c = *third;
    goals.push_back(std::move(first));
    goals.push_back(std::move(second));
    goals.push_back(std::move(third));
    // With the middle goal incomplete, the counts show both that the second is reached and that
    // the third is not.
    b.answer = false;
    EXPECT_FALSE(AreAllGoalsComplete(goals, state));
    EXPECT_EQ(a.asked, 1);
    EXPECT_EQ(b.asked, 1);
    EXPECT_EQ(c.asked, 0) << "the check stops at the first incomplete goal";
    b.answer = true;
    EXPECT_TRUE(AreAllGoalsComplete(goals, state));
}

} // namespace
