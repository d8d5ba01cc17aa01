/*
 * Drives the in-game HUD through GameUi and checks the limit, score, progress bar, avatar and
 * goals it shows. SetUp assembles the widget tree by hand and connects it to the fields of GameUi
 * and ProgressBar, then runs a frame before the test body begins. Goals go in through SetGoals,
 * which builds the elements, and a GameState passed to UpdateGoals moves them on. Texts, colours
 * and ticks are checked straight after a call, while animator states are read after a further
 * Frame. Sounds are counted through Played, whose totals keep adding up within a test because the
 * clips are long.
 */
#include "game/ui/GameUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Animators.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/TextureArt.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "game/common/GameState.h"
#include "game/common/Goal.h"
#include "game/ui/GoalUiElement.h"
#include "game/ui/HorizontalLayout.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressStar.h"
#include "tests/game/ui/HudFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using namespace Game::UI;
using Engine::GameObject;
using Engine::Handle;

// One goal element as the HUD template lays it out: icon, amount, tick, cross.
void BuildGoalElement(GameObject& root) {
    Engine::World& world = root.GetWorld();
    root.AddComponent<Engine::RectTransform>()->size = {120, 120};
    // Each part gets its own Pop animator, so the amount can pop by itself without moving the icon
    // or the marks.
    auto make = [&](const char* name) {
        GameObject* child = world.CreateObject(name, &root);
        child->AddComponent<Engine::RectTransform>();
        Content::Animators::Pop(child);
        return child;
    };
    auto* icon = make("Icon")->AddComponent<Engine::Image>();
    auto* amount = make("Amount")->AddComponent<Engine::Text>();
    GameObject* tick = make("Tick");
    GameObject* cross = make("Cross");
    auto* element = root.AddComponent<GoalUiElement>();
    element->image = icon;
    element->amountText = amount;
    element->tickImage = tick;
    element->crossImage = cross;
}

// Holds a complete HUD whose parts stay reachable by pointer. The world owns the objects; these
// pointers are only for looking at them.
class GameUiTest : public HudFixture {
protected:
    GameUi* ui = nullptr;
    ProgressBar* bar = nullptr;
    ProgressStar* stars[3] = {};
    GameObject* girl = nullptr;
    GameObject* boy = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        GameObject* root = UiObject("Hud", nullptr, {1080, 1920});
        ui = root->AddComponent<GameUi>();
        ui->limitTitleText = UiObject("LimitTitle", root)->AddComponent<Engine::Text>();
        ui->limitText = UiObject("Limit", root)->AddComponent<Engine::Text>();
        ui->scoreText = UiObject("Score", root)->AddComponent<Engine::Text>();

        GameObject* barObject = UiObject("ProgressBar", root);
        bar = barObject->AddComponent<ProgressBar>();
        GameObject* fill = UiObject("Fill", barObject, {600, 40});
        // The fill starts at x = -300 and is 600 wide, so the bar runs from -300 to 300. The star
        // positions expected below are worked out from these numbers, so change them together.
        fill->transform.localPosition = {-300, 10};
        bar->progressBarImage = fill->AddComponent<Engine::Image>();
        for (int i = 0; i < 3; ++i) {
            GameObject* starObject = UiObject("Star" + std::to_string(i + 1), barObject, {60, 60});
            starObject->AddComponent<Engine::Image>();
            Content::Animators::Pop(starObject);
            stars[i] = starObject->AddComponent<ProgressStar>();
            stars[i]->onSprite = Engine::TextureArt::Solid(Engine::Color::Hex(0xFFD200));
            stars[i]->offSprite = Engine::TextureArt::Solid(Engine::Color::Hex(0x555555));
            // Stars start dull, so a lit star in a test comes from the progress bar.
            stars[i]->Deactivate();
        }
        bar->star1Image = stars[0];
        bar->star2Image = stars[1];
        bar->star3Image = stars[2];
        girl = UiObject("Girl", root);
        boy = UiObject("Boy", root);
        Content::Animators::Character(girl);
        Content::Animators::Character(boy);
        bar->girl = girl;
        bar->boy = boy;
        ui->progressBar = bar;
        // The order matters: the stored avatar_selected value picks from this list, with 1 being
        // the boy.
        ui->avatar = {girl, boy};

        GameObject* group = UiObject("Goals", root, {800, 150});
        group->AddComponent<HorizontalLayout>();
        ui->goalGroup = group;
        // Used as a builder function: each goal that gets an element has its object filled in by
        // it.
        ui->goalPrefab = BuildGoalElement;
        GameObject* scoreItem = UiObject("ScoreGoal", group);
        ui->scoreGoalItem = scoreItem;
        ui->scoreGoalItemText = UiObject("Text", scoreItem)->AddComponent<Engine::Text>();
        GameObject* scoreOnly = UiObject("ScoreGoalOnly", root);
        ui->scoreGoalOnlyItem = scoreOnly;
        ui->scoreGoalOnlyItemText = UiObject("Text", scoreOnly)->AddComponent<Engine::Text>();
        Frame();
    }

    // Replaced elements stay under the group until the frame in which they are destroyed has run.
    // Skipping those being destroyed lets a test look at the new set right after SetGoals.
    std::vector<GoalUiElement*> Elements() {
        std::vector<GoalUiElement*> out;
        for (auto* e : ui->goalGroup->GetComponentsInChildren<GoalUiElement>(true)) {
            if (!e->gameObject->IsDestroying()) out.push_back(e);
        }
        return out;
    }
    static std::string Amount(const GoalUiElement& e) { return e.amountText->text; }
    static bool AmountShown(const GoalUiElement& e) { return e.amountText->gameObject->ActiveSelf(); }
    static bool Ticked(const GoalUiElement& e) { return e.tickImage->ActiveSelf(); }
};

// Runs the setup on the concrete goal type before the pointer is turned into a Goal, since the
// fields being set belong to the derived class.
template <class G>
std::unique_ptr<Goal> MakeGoal(auto setup) {
    auto goal = std::make_unique<G>();
    setup(*goal);
    return goal;
}

std::unique_ptr<Goal> Candies(CandyColor color, int amount) {
    return MakeGoal<CollectCandyGoal>([&](CollectCandyGoal& g) {
        g.candyType = color;
        g.amount = amount;
    });
}
std::unique_ptr<Goal> Score(int score) {
    return MakeGoal<ReachScoreGoal>([&](ReachScoreGoal& g) { g.score = score; });
}

TEST_F(GameUiTest, LimitTurnsRedWhenFiveMovesOrTwentySecondsAreLeft) {
    // The theme's colours come from the game's assets, so the folder has to be registered before
    // the theme is asked for one.
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    const Engine::Color red = Core::Theme::Of(world).Colour(GameUi::kLimitRunningOutColour);
    // Without this check a colour absent from the theme could come back as the placeholder, and
    // comparing the limit with that same placeholder would prove nothing.
    EXPECT_NE(red, Core::Theme::kMissing) << "the game's theme names the colour";
    ui->SetLimitType(LimitType::Moves);
    EXPECT_EQ(ui->limitTitleText->text, "Moves");
    // Six and five sit on either side of the boundary: six keeps the normal colour and five is
    // already red.
    ui->SetLimit(6);
    EXPECT_EQ(ui->limitText->text, "6");
    EXPECT_EQ(ui->limitText->color, GameUi::kLimitColor);
    ui->SetLimit(5);
    EXPECT_EQ(ui->limitText->text, "5");
    EXPECT_EQ(ui->limitText->color, red);

    ui->SetLimitType(LimitType::Time);
    EXPECT_EQ(ui->limitTitleText->text, "Time");
    EXPECT_EQ(ui->limitText->fontSize, 200.0f);
    // For time the caller formats the text and decides whether it is running out. The text was
    // left red by the moves above, so this also shows that the normal colour comes back.
    ui->SetLimit("00:21", false);
    EXPECT_EQ(ui->limitText->text, "00:21");
    EXPECT_EQ(ui->limitText->color, GameUi::kLimitColor);
    ui->SetLimit("00:20", true);
    EXPECT_EQ(ui->limitText->color, red);
}

TEST_F(GameUiTest, ProgressBarFillsTowardsTheThirdStarAndPlacesTheStars) {
    // The three numbers are the star scores, and the last one is also the full bar. The first star
    // lies at 100 * 100 / 300 = 33 percent, giving x = -300 + 198 = -102, and the second at 66
    // percent, giving x = 96.
    ui->InitializeProgressBar(100, 200, 300);
    EXPECT_EQ(bar->progressBarImage->fillAmount, 0.0f);
    // Stars sit at the truncated percentage of the bar's width from its pivot.
    EXPECT_EQ(stars[0]->gameObject->transform.localPosition, (Engine::Vec2{-300 + 600 * 33 / 100.0f, 10}));
    EXPECT_EQ(stars[1]->gameObject->transform.localPosition, (Engine::Vec2{-300 + 600 * 66 / 100.0f, 10}));
    EXPECT_EQ(stars[2]->gameObject->transform.localPosition, (Engine::Vec2{300, 10}));

    ui->SetScore(149);
    ui->SetProgressBar(149);
    EXPECT_EQ(ui->scoreText->text, "149");
    EXPECT_FLOAT_EQ(bar->progressBarImage->fillAmount, 0.49f);  // 149 * 100 / 300 = 49
    EXPECT_TRUE(bar->star1Achieved);
    EXPECT_TRUE(stars[0]->IsLit());
    EXPECT_FALSE(stars[1]->IsLit());

    // Three times the top score: the fill stops at 1 instead of growing past the end of the bar.
    ui->SetProgressBar(900);
    EXPECT_EQ(bar->progressBarImage->fillAmount, 1.0f);
    EXPECT_TRUE(stars[2]->IsLit());
}

TEST_F(GameUiTest, ScoreJumpingOverTwoThresholdsLightsBothStarsOnceEach) {
    ui->InitializeProgressBar(100, 200, 300);
    EXPECT_EQ(Played("StarProgressBar"), 0);
    // One call goes from nothing to 250, past both 100 and 200, so each star has to be tested on
    // its own and not just the highest one reached.
    ui->SetProgressBar(250);
    EXPECT_TRUE(stars[0]->IsLit());
    EXPECT_TRUE(stars[1]->IsLit());
    EXPECT_FALSE(stars[2]->IsLit());
    EXPECT_EQ(Played("StarProgressBar"), 2);
    // The animators take up their new states when the world steps, so the states are read only
    // after a frame.
    Frame();
    EXPECT_EQ(girl->GetComponent<Engine::Animator>()->CurrentState(), "Happy");
    EXPECT_EQ(stars[0]->animator->CurrentState(), "Pop");

    ui->SetProgressBar(260);  // no new star: no new sound
    EXPECT_EQ(Played("StarProgressBar"), 2);

    // A new attempt starts from dull stars and counts them again.
    ui->InitializeProgressBar(100, 200, 300);
    EXPECT_FALSE(bar->star1Achieved || bar->star2Achieved || bar->star3Achieved);
    EXPECT_FALSE(stars[0]->IsLit());
    ui->SetProgressBar(100);
    // Two plays from the first attempt are still sounding, so the one new star brings the count to
    // 3.
    EXPECT_EQ(Played("StarProgressBar"), 3);
}

TEST_F(GameUiTest, TheCharacterShownIsTheChosenAvatarAndItCheers) {
    // Stored after SetUp has run its frame, so the right character appears only if SetGoals brings
    // the choice up to date.
    Prefs().SetInt("avatar_selected", 1);
    std::vector<std::unique_ptr<Goal>> goals;
    goals.push_back(Score(500));
    ui->SetGoals(goals, true);
    EXPECT_FALSE(girl->ActiveSelf());
    EXPECT_TRUE(boy->ActiveSelf());
    ui->HudCharacterHappy();
    Frame();
    // This cheer is a different state from the "Happy" that a new star sets off.
    EXPECT_EQ(boy->GetComponent<Engine::Animator>()->CurrentState(), "HappyAlways");
    ui->HideAvatar();
    EXPECT_FALSE(girl->ActiveSelf() || boy->ActiveSelf());
}

TEST_F(GameUiTest, AScoreGoalShowsInItsOwnBox) {
    // The first two flags say which goals go in, the last two which score box should then be
    // visible. The cases run on one HUD, so a box left on by the case before would be caught.
    struct Case {
        const char* what;
        bool withCandies;
        bool withScore;
        bool scoreBox;
        bool scoreOnlyBox;
    };
    const Case cases[] = {
        {"score alone", false, true, false, true},
        {"score and candies", true, true, true, false},
        {"candies alone", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<Goal>> goals;
        if (c.withCandies) goals.push_back(Candies(CandyColor::Red, 10));
        if (c.withScore) goals.push_back(Score(1500));
        ui->SetGoals(goals, true);
        EXPECT_EQ(ui->scoreGoalItem->ActiveSelf(), c.scoreBox);
        EXPECT_EQ(ui->scoreGoalOnlyItem->ActiveSelf(), c.scoreOnlyBox);
        if (c.scoreBox) {
            EXPECT_EQ(ui->scoreGoalItemText->text, "1500");
        }
        if (c.scoreOnlyBox) {
            EXPECT_EQ(ui->scoreGoalOnlyItemText->text, "1500");
        }
        // A score goal gets no element of its own, so the count depends on the candies alone.
        EXPECT_EQ(Elements().size(), c.withCandies ? 1u : 0u);
        Frame();
    }
}

// With two candy goals and the score goal the list has three entries, yet the scale stays 1. Only
// with three candy goals do the elements drop to 0.8, which shows that elements are counted and
// not list entries.
TEST_F(GameUiTest, ThreeOrMoreGoalsAreShownSmaller) {
    for (int count : {2, 3}) {
        SCOPED_TRACE(count);
        std::vector<std::unique_ptr<Goal>> goals;
        goals.push_back(Score(100));  // never an element, never counted
        for (int i = 0; i < count; ++i) goals.push_back(Candies(static_cast<CandyColor>(i), 5));
        ui->SetGoals(goals, true);
        const auto elements = Elements();
        ASSERT_EQ(elements.size(), static_cast<std::size_t>(count));
        const float scale = count >= 3 ? 0.8f : 1.0f;
        for (auto* e : elements) EXPECT_EQ(e->gameObject->transform.localScale, (Engine::Vec2{scale, scale}));
        // Side by side, left to right in goal order.
        for (std::size_t i = 1; i < elements.size(); ++i) {
            // No frame has run since SetGoals, so the elements must already have been placed by
            // the time it returns.
            EXPECT_GT(elements[i]->gameObject->transform.localPosition.x,
                      elements[i - 1]->gameObject->transform.localPosition.x);
        }
        // Lets the world finish with this round's objects before the next SetGoals replaces them.
        Frame();
    }
}

TEST_F(GameUiTest, GoalElementsShowTheirPictureAndTheAmountStillToCollect) {
    auto blue = Engine::TextureArt::Solid(Engine::Color::Hex(0x3A7BFF));
    // Registered before SetGoals, because the element takes its picture while it is being set up.
    world.resources.SetTexture("Game/BlueCandy", blue);
    std::vector<std::unique_ptr<Goal>> goals;
    goals.push_back(Candies(CandyColor::Blue, 10));
    goals.push_back(MakeGoal<CollectElementGoal>([](CollectElementGoal& g) {
        g.elementType = ElementType::Honey;  // no picture registered: the default stays
        g.amount = 4;
    }));
    ui->SetGoals(goals, true);
    auto elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->image->texture, blue);
    EXPECT_EQ(elements[1]->image->texture, nullptr);
    EXPECT_EQ(Amount(*elements[0]), "10");
    EXPECT_FALSE(Ticked(*elements[0]));
    EXPECT_FALSE(elements[0]->crossImage->ActiveSelf());

    GameState state;
    state.Reset();
    // Three of ten collected leaves 10 - 3 = 7 on the blue goal. The honey goal has nothing in the
    // state and stays at 4.
    state.collectedCandies[CandyColor::Blue] = 3;
    ui->UpdateGoals(state);
    EXPECT_EQ(Amount(*elements[0]), "7");
    EXPECT_EQ(Amount(*elements[1]), "4");
    Frame();
    EXPECT_EQ(elements[0]->amountText->gameObject->GetComponent<Engine::Animator>()->CurrentState(), "Pop");

    // Past the target: ticked, the amount goes away, and nothing changes after that.
    state.collectedCandies[CandyColor::Blue] = 12;
    ui->UpdateGoals(state);
    EXPECT_TRUE(elements[0]->isCompleted);
    EXPECT_TRUE(Ticked(*elements[0]));
    EXPECT_FALSE(AmountShown(*elements[0]));
    // Twelve were collected but the count is held at the target of 10. The later jump to 20
    // changes neither the count nor the number of sounds, since the element is already completed.
    EXPECT_EQ(elements[0]->currentAmount, 10);
    EXPECT_EQ(Played("ReachedGoal"), 1);
    state.collectedCandies[CandyColor::Blue] = 20;
    ui->UpdateGoals(state);
    EXPECT_EQ(elements[0]->currentAmount, 10);
    EXPECT_EQ(Played("ReachedGoal"), 1);

    // The end popups mark unfinished goals with a cross.
    elements[1]->SetCompletedTick(false);
    EXPECT_TRUE(elements[1]->crossImage->ActiveSelf());
    EXPECT_FALSE(AmountShown(*elements[1]));
}

// The state only says whether the chocolate is gone at the moment. The element copies that into
// the goal's completed flag the first time it is true, and IsComplete relies on the flag from then
// on.
TEST_F(GameUiTest, TheChocolateGoalIsLatchedByItsElement) {
    std::vector<std::unique_ptr<Goal>> goals;
    goals.push_back(std::make_unique<DestroyAllChocolateGoal>());
    // The vector keeps owning the goal and is not changed below, so this reference stays valid
    // through the test.
    auto& chocolate = static_cast<DestroyAllChocolateGoal&>(*goals[0]);
    ui->SetGoals(goals, true);
    auto elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(Amount(*elements[0]), "All");
    EXPECT_EQ(elements[0]->targetAmount, 0);

    GameState state;
    state.Reset();
    ui->UpdateGoals(state);
    EXPECT_FALSE(chocolate.completed);
    EXPECT_TRUE(AmountShown(*elements[0]));

    state.destroyedAllChocolates = true;
    ui->UpdateGoals(state);
    EXPECT_TRUE(chocolate.completed);
    EXPECT_TRUE(chocolate.IsComplete(state));
    EXPECT_TRUE(Ticked(*elements[0]));
    EXPECT_EQ(Played("ReachedGoal"), 1);

    // Chocolate coming back does not undo it.
    state.destroyedAllChocolates = false;
    ui->UpdateGoals(state);
    // The flag goes down and up again, which would play the sound a second time if completion were
    // judged from the state alone.
    state.destroyedAllChocolates = true;
    ui->UpdateGoals(state);
    EXPECT_TRUE(chocolate.completed);
    EXPECT_EQ(Played("ReachedGoal"), 1);
}

TEST_F(GameUiTest, SettingGoalsAgainReplacesTheElements) {
    std::vector<std::unique_ptr<Goal>> first;
    first.push_back(Candies(CandyColor::Red, 5));
    ui->SetGoals(first, true);
    auto old = Elements();
    ASSERT_EQ(old.size(), 1u);
    // A handle, unlike a plain pointer, can still be asked about the element after it has been
    // destroyed.
    Handle<GoalUiElement> oldElement(old[0]);

    std::vector<std::unique_ptr<Goal>> second;
    second.push_back(Candies(CandyColor::Green, 8));
    second.push_back(Candies(CandyColor::Yellow, 9));
    // Freed before the new goals are set, so an old element that still took part in UpdateGoals
    // would read a goal that no longer exists.
    first.clear();  // the old level's goals are gone, as on a reload
    ui->SetGoals(second, true);
    GameState state;
    state.Reset();
    ui->UpdateGoals(state);  // must not reach the old element in this same frame
    EXPECT_EQ(Elements().size(), 2u);
    Frame();
    EXPECT_FALSE(oldElement);
    EXPECT_EQ(Amount(*Elements()[1]), "9");
}

} // namespace
} // namespace Tavrel::Tests
