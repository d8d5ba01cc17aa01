/*
 * Plays through the popups of a running level on a scene that counts the calls it receives, such
 * as start, continue, lose and restart. A test opens a popup with a callback that fills it, taps
 * widgets by their path or lets time pass, then compares the popup's labels, the scene's counters
 * and the stored coins, lives and switches. Closing takes time, so loops that open several popups
 * run the clock after closing before they go on. The goal rows of the HUD are built here too,
 * because the end popups copy them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GamePopupTemplates.h"
#include "content/UiKit.h"
#include "core/AnimatedButton.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "game/common/Goal.h"
#include "game/popups/ExitGamePopup.h"
#include "game/popups/InGameSettingsPopup.h"
#include "game/popups/LevelGoalsPopup.h"
#include "game/popups/LosePopup.h"
#include "game/popups/NoMovesOrTimePopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/RegenLevelPopup.h"
#include "game/popups/SpecialCandiesAwardPopup.h"
#include "game/popups/SpriteSwapper.h"
#include "game/popups/WinPopup.h"
#include "game/ui/GoalUiElement.h"
#include "support/GamePopupFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Popups;
using Game::Common::Goal;
using Game::Common::LimitType;
using Game::UI::GoalUiElement;

using Goals = std::vector<std::unique_ptr<Goal>>;

std::unique_ptr<Goal> Candies(Game::Common::CandyColor colour, int amount) {
    auto goal = std::make_unique<Game::Common::CollectCandyGoal>();
    goal->candyType = colour;
    goal->amount = amount;
    return goal;
}
std::unique_ptr<Goal> Score(int score) {
    auto goal = std::make_unique<Game::Common::ReachScoreGoal>();
    goal->score = score;
    return goal;
}
template <class... G>
Goals Make(G... goals) {
    Goals out;
    (out.push_back(std::move(goals)), ...);
    return out;
}

class GamePopupsTest : public GamePopupFixture {
protected:
    // Owned by the fixture, so the goals live on after HudGoalGroup returns. A later call replaces
    // them with its own.
    Goals hudGoals;

    // The HUD's goal row at the end of an attempt: one element per goal, the first `done` ticked.
    Engine::GameObject* HudGoalGroup(Goals goals, int done) {
        hudGoals = std::move(goals);
        Engine::GameObject* group = Engine::UIFactory::CreateElement(hudCanvas->gameObject, "HudGoals", {600, 200}, {0, 700});
        for (std::size_t i = 0; i < hudGoals.size(); ++i) {
            Engine::GameObject* e = world.Instantiate(Content::BuildPopupGoalElement, "Goal", group);
            auto* element = e->GetComponent<GoalUiElement>();
            element->Fill(*hudGoals[i]);
            if (static_cast<int>(i) < done) element->SetCompletedTick(true);
        }
        return group;
    }
    // Walks the popup's goal row in child order, so copies[0] belongs to the first goal of the
    // HUD.
    static std::vector<GoalUiElement*> Copies(const EndGamePopup& popup) {
        std::vector<GoalUiElement*> out;
        for (Engine::Transform* child : popup.goalGroup->transform.Children()) {
            // The score goal shares the row but is no copy.
            if (auto* copy = child->gameObject->GetComponent<GoalUiElement>()) out.push_back(copy);
        }
        return out;
    }
    NoMovesOrTimePopup* OpenOffer(LimitType type) {
        // The limit is set before the popup opens, because the popup is given nothing but the
        // scene and its title, extra and price follow the scene's limit.
        scene->limitType = type;
        return Open<NoMovesOrTimePopup>(kNoMovesOrTimePopupPath,
                                        [this](NoMovesOrTimePopup& p) { p.SetGameScene(*scene); });
    }
    int Coins() { return Manager().coinsSystem->Coins(); }
};

TEST_F(GamePopupsTest, TheGoalsPopupClosesItselfAfterItsTimeAndStartsTheGameOnce) {
    const Goals goals = Make(Candies(Game::Common::CandyColor::Blue, 20), Score(1500));
    auto* popup = Open<LevelGoalsPopup>(kLevelGoalsPopupPath, [&](LevelGoalsPopup& p) { p.SetGoals(goals); });
    ASSERT_NE(popup, nullptr);
    // Steps to 0.1 s before the popup's time is up, where the game must not have started. The next
    // 0.2 s then cross that moment.
    const double opened = world.clock.time;
    while (world.clock.time - opened < LevelGoalsPopup::kShowSeconds - 0.1) world.Step(dt);
    EXPECT_EQ(scene->startGameCalls, 0);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    RunFor(0.2f);
    EXPECT_EQ(scene->startGameCalls, 1);
    EXPECT_TRUE(scene->currentPopups.empty());
    // One more second, to catch a timer that would start the game again after the popup has
    // closed.
    RunFor(1.0f);
    EXPECT_EQ(scene->startGameCalls, 1);
}

TEST_F(GamePopupsTest, TheBackKeyClosingTheGoalsPopupEarlyStillStartsTheGameOnce) {
    Open<LevelGoalsPopup>(kLevelGoalsPopupPath);
    world.input.QueueBackKey();
    world.Step(dt);
    EXPECT_EQ(scene->startGameCalls, 1);
    // The popup's own timer would have had more to run when the back key closed it; the wait shows
    // that it does not start the game a second time.
    RunFor(3.0f);
    EXPECT_EQ(scene->startGameCalls, 1);
}

TEST_F(GamePopupsTest, TheGoalsPopupShowsTheCollectGoalsAndTheScoreTargetWhereItBelongs) {
    // The elements count covers the collect goals alone: "score and candies" has three goals but
    // two elements, as the score is shown in a group of its own. scoreBeside and scoreOnly say
    // which of the two score displays is active, and with no score goal neither is.
    struct Case {
        const char* name;
        Goals goals;
        std::size_t elements;
        bool scoreBeside, scoreOnly;
        const char* scoreText;
    };
    std::vector<Case> cases;
    cases.push_back({"score only", Make(Score(3000)), 0, false, true, "3000"});
    cases.push_back({"score and candies", Make(Candies(Game::Common::CandyColor::Red, 12), Score(900),
                                               Candies(Game::Common::CandyColor::Green, 8)), 2, true, false, "900"});
    cases.push_back({"no score", Make(Candies(Game::Common::CandyColor::Yellow, 30)), 1, false, false, ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = Open<LevelGoalsPopup>(kLevelGoalsPopupPath, [&](LevelGoalsPopup& p) { p.SetGoals(c.goals); });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->goalGroup->transform.Children().size(), c.elements);
        EXPECT_EQ(popup->scoreGoalGroup->ActiveSelf(), c.scoreBeside);
        EXPECT_EQ(popup->scoreGoalOnlyItem->ActiveSelf(), c.scoreOnly);
        if (c.scoreBeside) {
            EXPECT_EQ(popup->scoreGoalAmountText->text, c.scoreText);
        }
        if (c.scoreOnly) {
            EXPECT_EQ(popup->scoreGoalOnlyItemText->text, c.scoreText);
        }
        if (c.elements > 0) {
            auto* first = popup->goalGroup->transform.Children()[0]->gameObject->GetComponent<GoalUiElement>();
            // A placeholder here would mean that the candy's picture was not found.
            EXPECT_FALSE(first->image->texture->IsPlaceholder());
            EXPECT_NE(first->amountText->text, "0");
        }
        // Nothing closes the popup by hand; it goes away by its own timer before the next case
        // opens.
        RunFor(3.0f);
    }
}

TEST_F(GamePopupsTest, TheContinueOfferNamesTheLimitTheExtraAndThePrice) {
    struct Case {
        LimitType type;
        const char* title;
        const char* subtitle;
        const char* cost;
    };
    // The price depends on the limit: 100 coins for five moves, 120 for fifteen seconds. The 300
    // coins shown below are the player's starting balance and stay the same, since neither offer
    // is accepted.
    const Case cases[] = {{LimitType::Moves, "Out of moves!", "Add +5 extra moves to continue.", "100"},
                          {LimitType::Time, "Out of time!", "Add +15 extra seconds to continue.", "120"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto* offer = OpenOffer(c.type);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->title1Text->text, c.title);
        EXPECT_EQ(offer->title2Text->text, c.subtitle);
        EXPECT_EQ(offer->costText->text, c.cost);
        EXPECT_EQ(offer->numCoinsText->text, "300");
        EXPECT_EQ(offer->movesGroup->ActiveSelf(), c.type == LimitType::Moves);
        EXPECT_EQ(offer->timeGroup->ActiveSelf(), c.type == LimitType::Time);
        offer->Close();
        RunFor(1.0f);
    }
}

TEST_F(GamePopupsTest, AContinueSpendsThePriceEachTimeAndIsRefusedWithoutSpendingWhenCoinsAreShort) {
    Manager().coinsSystem->SpendCoins(100);  // 200: two continues at 100, then short
    for (int paid = 1; paid <= 2; ++paid) {
        SCOPED_TRACE(paid);
        auto* offer = OpenOffer(LimitType::Moves);
        TapOn(Widget(*offer, "Frame/PlayButton"));
        // The balance goes 200, 100, 0. Each paid continue also closes the offer, so the next
        // round has to open a new one.
        EXPECT_EQ(Coins(), 200 - 100 * paid);
        EXPECT_EQ(scene->continueCalls, paid);
        EXPECT_TRUE(scene->currentPopups.empty());
        RunFor(1.0f);
    }
    auto* offer = OpenOffer(LimitType::Moves);
    TapOn(Widget(*offer, "Frame/PlayButton"));
    // The third tap finds 0 coins against a price of 100: nothing is taken, the balance does not
    // go negative and the scene is not told to continue.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(scene->continueCalls, 2);
    EXPECT_EQ(Top<NoMovesOrTimePopup>(), offer);  // this world has no coin shop: the offer stays
    EXPECT_EQ(scene->loseCalls, 0);
}

TEST_F(GamePopupsTest, ShortOfCoinsThePlayerVisitsTheCoinShopAndComesBackToTheOffer) {
    // Registering a popup under the shop's path is what makes the shop available in this world; it
    // needs no more than a frame and a Popup to be opened and closed.
    world.resources.RegisterTemplate(kBuyCoinsPopupPath, [](Engine::GameObject& root) {
        Content::UiKit::BuildPopupFrame(root, "Shop", {700, 700});
        root.AddComponent<Core::Popup>();
    });
    Manager().coinsSystem->SpendCoins(250);  // 50 left, a continue costs 100
    auto* offer = OpenOffer(LimitType::Time);
    TapOn(Widget(*offer, "Frame/PlayButton"));
    RunFor(0.5f);
    // One popup, not two: the shop takes the offer's place instead of lying over it.
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    Core::Popup* shop = Top<Core::Popup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->gameObject->name, "BuyCoinsPopup");
    Manager().coinsSystem->BuyCoins(1000);
    shop->Close();
    RunFor(0.5f);
    // Closing the shop brings up an offer again. It is looked up anew, as the earlier pointer
    // belongs to the popup that was replaced.
    auto* back = Top<NoMovesOrTimePopup>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title1Text->text, "Out of time!");
    EXPECT_EQ(back->numCoinsText->text, "1,050");
    TapOn(Widget(*back, "Frame/PlayButton"));
    // 50 coins left plus 1000 bought make 1,050, and a time continue at 120 leaves 930.
    EXPECT_EQ(Coins(), 930);
    EXPECT_EQ(scene->continueCalls, 1);
}

TEST_F(GamePopupsTest, GivingUpClosesTheOfferAndOpensTheLosePopup) {
    auto* offer = OpenOffer(LimitType::Moves);
    TapOn(Widget(*offer, "Frame/ExitButton"));
    EXPECT_EQ(scene->loseCalls, 1);
    // Giving up is free: the starting 300 coins are untouched.
    EXPECT_EQ(Coins(), 300);
    EXPECT_TRUE(scene->currentPopups.empty());
}

TEST_F(GamePopupsTest, CoinsAreShownWithThousandsSeparators) {
    // The edges of the grouping: zero still prints a digit, 999 is the last number without a
    // separator, 1000 the first with one, and seven digits need two.
    EXPECT_EQ(NoMovesOrTimePopup::FormatCoins(0), "0");
    EXPECT_EQ(NoMovesOrTimePopup::FormatCoins(999), "999");
    EXPECT_EQ(NoMovesOrTimePopup::FormatCoins(1000), "1,000");
    EXPECT_EQ(NoMovesOrTimePopup::FormatCoins(1234567), "1,234,567");
}

TEST_F(GamePopupsTest, TheWinPopupLightsTheStarsEarnedAndKeepsCelebrating) {
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        auto* win = Open<WinPopup>(kWinPopupPath, [stars](WinPopup& p) {
            // Three stars are lit through the coroutine and fewer through SetStars, so the loop
            // covers both ways and expects the same result from them.
            if (stars == 3) {
                p.StartCoroutine(p.ActivateParticles());
            } else {
                p.SetStars(stars);
            }
        });
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->StarsShown(), stars);
        const Engine::Handle<Engine::ParticleSystem> sparkles[] = {win->star1Particles, win->star2Particles,
                                                                   win->star3Particles};
        const Engine::Handle<Engine::ParticleSystem> whites[] = {win->star1WhiteParticles, win->star2WhiteParticles,
                                                                 win->star3WhiteParticles};
        for (int i = 0; i < 3; ++i) {
            // Star i is lit when i < stars: with two stars, 0 and 1 sparkle and 2 stays dark. The
            // white particles follow the same rule.
            EXPECT_EQ(sparkles[i]->gameObject->ActiveSelf(), i < stars) << "star " << i + 1;
            EXPECT_EQ(whites[i]->gameObject->ActiveSelf(), i < stars) << "star " << i + 1;
        }
        // A celebration effect goes off every 0.8 s, each in turn.
        EXPECT_EQ(win->index, 0);
        // 0.85 s passes one beat of 0.8 s and moves the index from 0 to 1. Another 2.4 s pass
        // three beats, 1 to 2 to 0 to 1, which shows the wrap-around. The extra 0.05 s keeps the
        // checks clear of the beat itself.
        RunFor(0.85f);
        EXPECT_EQ(win->index, 1);
        EXPECT_TRUE(win->particles[0]->IsAlive());
        RunFor(0.8f * 3);
        EXPECT_EQ(win->index, 1);  // three effects: round again
        win->Close();
        RunFor(1.0f);
    }
}

TEST_F(GamePopupsTest, EndPopupsCopyTheHudGoalsWithTicksOnFinishedAndCrossesOnOpenOnes) {
    // Two goals with the first one ticked, so the copies must show one tick and one cross.
    Engine::GameObject* hud = HudGoalGroup(Make(Candies(Game::Common::CandyColor::Blue, 20),
                                                Candies(Game::Common::CandyColor::Orange, 12)), 1);
    for (const char* path : {kWinPopupPath, kLosePopupPath}) {
        SCOPED_TRACE(path);
        // The win and the lose popup are handled through their common base, so both paths go
        // through the same checks.
        auto* popup = Open<EndGamePopup>(path, [hud](EndGamePopup& p) {
            p.SetLevel(7);
            p.SetScore(4210);
            p.SetGoals(hud);
        });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->levelText->text, "Level 7");
        EXPECT_EQ(popup->scoreText->text, "4210");
        EXPECT_FALSE(popup->scoreOnlyReachedText->ActiveSelf());
        const auto copies = Copies(*popup);
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_TRUE(copies[0]->isCompleted);
        EXPECT_TRUE(copies[0]->tickImage->ActiveSelf());
        EXPECT_FALSE(copies[0]->crossImage->ActiveSelf());
        EXPECT_FALSE(copies[1]->isCompleted);
        EXPECT_TRUE(copies[1]->crossImage->ActiveSelf());
        EXPECT_FALSE(copies[1]->tickImage->ActiveSelf());
        // The copy has to use the very same texture as the HUD's element, not merely a similar
        // one.
        EXPECT_EQ(copies[1]->image->texture, hud->transform.Children()[1]->gameObject->GetComponent<GoalUiElement>()->image->texture);
        EXPECT_EQ(hud->transform.Children().size(), 2u);  // the HUD keeps its own
        popup->Close();
        RunFor(1.0f);
    }
}

TEST_F(GamePopupsTest, AScoreOnlyLevelShowsTheScoreLabelInsteadOfGoals) {
    // An empty goal row is how a level with nothing but a score goal looks to the end popup.
    Engine::GameObject* hud = HudGoalGroup({}, 0);
    auto* win = Open<WinPopup>(kWinPopupPath, [hud](WinPopup& p) { p.SetGoals(hud); });
    EXPECT_TRUE(win->scoreOnlyReachedText->ActiveSelf());
    EXPECT_TRUE(Copies(*win).empty());
}

TEST_F(GamePopupsTest, EndPopupsShowTheScoreGoalReachedOrNotBesideTheOtherGoalsOrAlone) {
    struct Case {
        const char* path;
        bool withCandies;
        int score;
    };
    // Scores around the target of 5000: 4999 just misses it and gets the cross, while exactly 5000
    // already counts as reached and gets the tick.
    const Case cases[] = {{kWinPopupPath, true, 6000},
                          {kLosePopupPath, true, 4999},
                          {kWinPopupPath, false, 5000},
                          {kLosePopupPath, false, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.withCandies ? " with candies, score " : " alone, score ") +
                     std::to_string(c.score));
        // The score goal goes in through the level's goal list, while the HUD row holds the
        // candies alone; the popup combines the two. The list is captured by reference and lives
        // until the end of the round.
        Goals levelGoals = c.withCandies ? Make(Score(5000), Candies(Game::Common::CandyColor::Red, 9)) : Make(Score(5000));
        Engine::GameObject* hud = c.withCandies ? HudGoalGroup(Make(Candies(Game::Common::CandyColor::Red, 9)), 1)
                                                : HudGoalGroup({}, 0);
        auto* popup = Open<EndGamePopup>(c.path, [&](EndGamePopup& p) {
            p.SetGoals(hud);
            p.SetScoreGoal(levelGoals, c.score);
        });
        ASSERT_NE(popup, nullptr);
        // Of the two score views one must be active and the other hidden: the one in the row when
        // there are copies beside it, the single one otherwise.
        const ScoreGoalView& shown = c.withCandies ? popup->scoreGoalItem : popup->scoreGoalOnlyItem;
        const ScoreGoalView& hidden = c.withCandies ? popup->scoreGoalOnlyItem : popup->scoreGoalItem;
        EXPECT_TRUE(shown.root->ActiveSelf());
        EXPECT_FALSE(hidden.root->ActiveSelf());
        EXPECT_EQ(shown.target->text, "5000");
        EXPECT_EQ(shown.tick->ActiveSelf(), c.score >= 5000);
        EXPECT_EQ(shown.cross->ActiveSelf(), c.score < 5000);
        EXPECT_EQ(popup->scoreOnlyReachedText->ActiveSelf(), !c.withCandies);
        // Beside the copies, the score goal is the first in the row.
        if (c.withCandies) {
            EXPECT_EQ(popup->goalGroup->transform.Children().front()->gameObject, shown.root.Get());
        }
        popup->Close();
        RunFor(1.0f);
    }
    // A level with no score goal shows none.
    Goals candiesOnly = Make(Candies(Game::Common::CandyColor::Blue, 3));
    // Even a high score of 9000 shows no score view when the level's goals include no score
    // target.
    auto* popup = Open<EndGamePopup>(kWinPopupPath, [&](EndGamePopup& p) { p.SetScoreGoal(candiesOnly, 9000); });
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->scoreGoalItem.root->ActiveSelf());
    EXPECT_FALSE(popup->scoreGoalOnlyItem.root->ActiveSelf());
}

TEST_F(GamePopupsTest, TheRainPlaysWhileTheLosePopupIsUpAndStopsWhenItCloses) {
    auto* lose = Open<LosePopup>(kLosePopupPath);
    ASSERT_NE(lose, nullptr);
    RunFor(1.0f);  // longer than the clip: it loops
    EXPECT_TRUE(IsPlaying("Rain"));
    // The sound has to end with the popup; a looping clip would not run out by itself.
    lose->Close();
    RunFor(1.0f);
    EXPECT_FALSE(IsPlaying("Rain"));
}

TEST_F(GamePopupsTest, ReplayRestartsWhileALifeIsLeftAndOffersLivesOtherwise) {
    int shopOpened = 0;
    // Counts how often the shop is built, so the test can tell that the button opened it once.
    world.resources.RegisterTemplate(kBuyLivesPopupPath, [&shopOpened](Engine::GameObject& root) {
        ++shopOpened;
        root.AddComponent<Core::Popup>();
    });
    auto* lose = Open<LosePopup>(kLosePopupPath);
    // Lives are changed after the popup is open, so the button has to look at the profile when it
    // is pressed and can't rely on a value read at opening.
    Profile().SetLives(0);
    TapOn(Widget(*lose, "Frame/ReplayButton"));
    RunFor(0.3f);
    EXPECT_EQ(scene->restartCalls, 0);
    EXPECT_EQ(shopOpened, 1);
    ASSERT_EQ(scene->currentPopups.size(), 2u);  // the lose popup stays under the shop
    // Closes the shop alone; the lose popup below is then on top again and its replay button can
    // be tapped.
    scene->CloseCurrentPopup();
    RunFor(1.0f);

    Profile().SetLives(1);
    TapOn(Widget(*lose, "Frame/ReplayButton"));
    EXPECT_EQ(scene->restartCalls, 1);
    EXPECT_TRUE(scene->currentPopups.empty());
}

TEST_F(GamePopupsTest, ThePauseMenuShowsTheSwitchesAsStoredAndFlipsThem) {
    // One switch on and one off, so a popup that ignores the profile or mixes up the two switches
    // fails.
    Profile().SetSoundEnabled(true);
    Profile().SetMusicEnabled(false);
    auto* pause = Open<InGameSettingsPopup>(kInGameSettingsPopupPath);
    ASSERT_NE(pause, nullptr);
    // Reads the state from the picture the button shows, which is checked apart from the stored
    // setting because the two could drift apart.
    auto shows = [](const Engine::Handle<Core::AnimatedButton>& b) {
        return b->gameObject->GetComponent<SpriteSwapper>()->IsShowingEnabled();
    };
    EXPECT_TRUE(shows(pause->soundButton));
    EXPECT_FALSE(shows(pause->musicButton));

    TapOn(*pause->soundButton->gameObject);
    EXPECT_FALSE(Profile().SoundEnabled());
    EXPECT_FALSE(shows(pause->soundButton));
    TapOn(*pause->musicButton->gameObject);
    EXPECT_TRUE(Profile().MusicEnabled());
    EXPECT_TRUE(shows(pause->musicButton));
    RunFor(0.6f);
    // The second tap turns the sound back on, so the button flips the setting in both directions.
    TapOn(*pause->soundButton->gameObject);
    EXPECT_TRUE(Profile().SoundEnabled());
    EXPECT_TRUE(shows(pause->soundButton));
}

TEST_F(GamePopupsTest, ThePauseButtonSitsAboveThePauseMenuAndGoesBackWhenItCloses) {
    auto* pause = Open<InGameSettingsPopup>(kInGameSettingsPopupPath);
    EXPECT_EQ(settingsButton->transform.Parent(), &canvas->gameObject->transform);
    // Being the last child of the popup canvas puts the button in front of its siblings there, the
    // pause menu included.
    EXPECT_EQ(canvas->gameObject->transform.Children().back(), &settingsButton->transform);
    EXPECT_EQ(settingsButton->transform.localPosition, (Engine::Vec2{440, 860}));
    pause->Close();
    RunFor(1.0f);
    // The button is handed back to the HUD, so it is not lost with the closing popup.
    EXPECT_EQ(settingsButton->transform.Parent(), &hudCanvas->gameObject->transform);
}

TEST_F(GamePopupsTest, LeavingTheLevelFromThePauseMenuCostsExactlyOneLife) {
    // The scene that leaving leads to has to exist in this world, or the switch checked at the end
    // could not be completed.
    world.RegisterScene(Content::kLeaveLevelScene, [](Engine::World& w) { w.CreateObject("Map"); });
    RunFor(0.1f);
    ASSERT_EQ(Profile().Lives(), 5);
    auto* pause = Open<InGameSettingsPopup>(kInGameSettingsPopupPath);
    TapOn(Widget(*pause, "Frame/ExitButton"));
    RunFor(0.5f);
    auto* exit = Top<ExitGamePopup>();
    ASSERT_NE(exit, nullptr);
    ASSERT_EQ(scene->currentPopups.size(), 1u);  // in place of the pause menu
    // The pause menu has closed by now, so its button is back on the HUD even though another popup
    // is open.
    EXPECT_EQ(settingsButton->transform.Parent(), &hudCanvas->gameObject->transform);

    TapOn(Widget(*exit, "Frame/ExitButton"));
    EXPECT_EQ(Profile().Lives(), 4);
    EXPECT_EQ(scene->videoCalls, 1);
    // Called directly and not by a tap, so the handler surely runs a second time; the count has to
    // stay at 4.
    exit->OnExitButtonPressed();  // pressed again while the scene switches
    EXPECT_EQ(Profile().Lives(), 4);
    RunFor(2.0f);
    EXPECT_EQ(world.ActiveSceneName(), Content::kLeaveLevelScene);
}

TEST_F(GamePopupsTest, ResumingFromTheExitQuestionCostsNothing) {
    // Both ways of staying in the level, the resume button and the frame's close button, must keep
    // all five lives.
    for (const char* button : {"Frame/ResumeButton", "Frame/CloseButton"}) {
        SCOPED_TRACE(button);
        auto* exit = Open<ExitGamePopup>(kExitGamePopupPath);
        TapOn(Widget(*exit, button));
        EXPECT_TRUE(scene->currentPopups.empty());
        EXPECT_EQ(Profile().Lives(), 5);
        RunFor(1.0f);
    }
}

TEST_F(GamePopupsTest, NoticesCloseThemselves) {
    struct Case {
        const char* path;
        float seconds;
    };
    // The show times come from the popup classes themselves, so the test follows a change of
    // either constant.
    for (const Case& c : {Case{kRegenLevelPopupPath, RegenLevelPopup::kShowSeconds},
                          Case{kSpecialCandiesAwardPopupPath, SpecialCandiesAwardPopup::kShowSeconds}}) {
        SCOPED_TRACE(c.path);
        Open<Core::Popup>(c.path);
        ASSERT_EQ(scene->currentPopups.size(), 1u);
        // Stops 0.15 s before the notice's time is up and finds it open; the 0.2 s that follow
        // carry the clock 0.05 s past that time, when it must have left the list.
        RunFor(c.seconds - 0.15f);
        EXPECT_EQ(scene->currentPopups.size(), 1u);
        RunFor(0.2f);
        EXPECT_TRUE(scene->currentPopups.empty());
        // Gives the closed notice time to finish before the next one opens.
        RunFor(1.0f);
    }
}

} // namespace
} // namespace Tavrel::Tests
