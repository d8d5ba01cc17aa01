/*
 * Plays whole levels of the match game in a simulated world and checks what the player would see
 * and what the profile keeps. A test writes a level as JSON text under "Levels/<id>", loads the
 * game scene, and steps the clock in frames of dt while it queues touches and keys. The outcome is
 * read from the scene's popup list, the board's remaining limit, the preferences and the recording
 * fakes for game services and ads. The board, scene and recorder are usable once the scene has
 * been loaded, so nearly every test begins with Enter or EnterAndPlay. Delays are measured on the
 * world's clock, either from the first frame of the scene or from the board's end-of-game check.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/BoardArt.h"
#include "content/BoardTemplates.h"
#include "content/GameSceneLayout.h"
#include "content/GamePopupTemplates.h"
#include "content/LevelSceneLayout.h"
#include "content/PopupTemplates.h"
#include "content/ShopTemplates.h"
#include "engine/Animator.h"
#include "core/BackgroundMusic.h"
#include "core/Popup.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/UIRectTransform.h"
#include "engine/PreferenceStore.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/BoardEventSink.h"
#include "game/common/LevelPicture.h"
#include "game/common/LevelTips.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/common/Tile.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/LevelGoalsPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/TipPopup.h"
#include "engine/Sprite.h"
#include "engine/UIText.h"
#include "game/scenes/GameScene.h"
#include "core/ServiceRegistry.h"
#include "game/ui/BuyBoosterButton.h"
#include "game/common/CoinsSystem.h"
#include "game/popups/BuyBoostersPopup.h"
#include "game/ui/ComplimentText.h"
#include "content/support/GameSceneFixture.h"
#include "support/LevelFiles.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIImage.h"

namespace Tavrel::Tests {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Game::Common::GameBoard;
using Game::Scenes::GameScene;

// Five by five candies with no line yet; dragging the blue at (2, 1) down onto the green at
// (2, 2) lines up three blues in the middle row.
constexpr const char* kBoard = R"(
    R G Y R G
    G Y B Y R
    B B G R Y
    Y R Y G B
    G Y R B G
)";

// A canvas height between the board and the booster bar.
constexpr float kBelowBoard = -640.0f;

// The defaults make a level that the first matching move both wins and ends: one move, a goal of
// one point, and star thresholds of 1, 2 and 3 points, which any real match passes. Tests override
// fields with designated initializers, which C++ accepts only in the order the fields are declared
// here.
struct LevelOptions {
    int id = 1;
    bool time = false;
    // The level's limit in either mode: a number of moves, or seconds when time is set.
    int moves = 1;
    int scoreGoal = 1;
    int score1 = 1;
    int score2 = 2;
    int score3 = 3;
    const char* cells = kBoard;
};

// The same limit field carries moves or seconds depending on the limit type, and the score goal is
// turned into its own JSON fragment first. The second picture argument stays empty because these
// levels need the cells alone.
std::string LevelJson(const LevelOptions& o) {
    Game::Common::LevelPictureOptions level;
    level.id = o.id;
    level.limitType = o.time ? Game::Common::LimitType::Time : Game::Common::LimitType::Moves;
    level.limit = o.moves;
    level.goalsJson = ScoreGoalJson(o.scoreGoal);
    level.colors = {"Blue", "Green", "Red", "Yellow"};
    level.score1 = o.score1;
    level.score2 = o.score2;
    level.score3 = o.score3;
    level.awardSpecialCandies = false;
    level.boostersAvailable = false;
    return Game::Common::LevelJsonFromPicture(o.cells, "", level);
}

// Notes the clock time of every end-of-game check the board announces, so that tests can measure
// how long after it a popup opens. The world pointer must be set before the recorder is attached
// to a board, because the handler reads the clock through it without a null test.
class CheckRecorder : public Game::Common::BoardEventSink {
public:
    std::vector<double> checks;
    World* world = nullptr;

protected:
    void OnEvent(const Game::Common::BoardEvent& event) override {
        if (event.kind == Game::Common::BoardEventKind::CheckEndGame) checks.push_back(world->clock.time);
    }
};

// The game-services platform, counting what it is told.
class CountingServices : public Core::IGameServicesPlatform {
public:
    std::vector<std::string> achievements;
    std::vector<std::int64_t> scores;
    // Keeps the id and drops the percentage. The result callback is not called here or in
    // ReportScore, so nothing that waits for an answer will run.
    void ReportProgress(const std::string& id, double, ResultCallback) override { achievements.push_back(id); }
    void ReportScore(std::int64_t score, const std::string&, ResultCallback) override { scores.push_back(score); }
};

// The game scene with the content its tests need, in a portrait window.
class GameSceneTest : public GameSceneFixture {
protected:
    GameSceneTest() : GameSceneFixture("m3_game_scene") {
        Content::RegisterBoardArt(world);
        Content::RegisterBoardTemplates(world.resources);
        Content::RegisterPopupTemplates(world.resources);
        Content::RegisterGamePopupTemplates(world.resources);
        Content::RegisterShopTemplates(world.resources);
        Content::RegisterGameScene(world);
        Content::RegisterLevelScene(world);
        // The size has to be fixed before a scene is loaded and touched, since tests convert
        // canvas positions to pixels of this window. The screenshots are saved at the same size.
        world.platform.screenWidth = 1080;
        world.platform.screenHeight = 1920;
    }

    // Enters the scene with `level` as "Levels/<id>"; stops on the first frame it runs.
    void Enter(const LevelOptions& level) {
        // The text must be in place before the scene's Start reads it, and setting it again
        // replaces the level from an earlier Enter. This supplies a level but does not choose it:
        // tests that play a level other than 1 also set lastSelectedLevel on the manager.
        world.resources.SetText("Levels/" + std::to_string(level.id), LevelJson(level));
        LoadGameScene();  // the scene is built at the end of its first frame
        // A fatal assertion inside a helper leaves that helper alone, so the failure has to be
        // passed on here before board is dereferenced.
        if (HasFatalFailure()) return;
        // Loading the scene gives a new board, so the recorder is attached again on each Enter. It
        // happens between the building of the scene and its Start, which means no event of the
        // level itself can be missed.
        recorder.world = &world;
        board->events = &recorder;
        Core::ServiceRegistry::Of(world).SetGameServices(services);
        world.Step(dt);  // Start: the level is loaded
        // The zero point for the opening sequence: the goals popup is expected 0.5 s after this,
        // and the start of play 2.4 s after that.
        sceneStart = world.clock.time;
    }
    // Lets the goals popup close by itself, which takes about 2.9 s of simulated time, well inside
    // the limit of 10. Play has started on return, but the popup may still be fading out, so tests
    // that tap HUD buttons next run another 0.6 s first.
    void EnterAndPlay(const LevelOptions& level) {
        Enter(level);
        ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 10.0, dt));
    }
    Game::Common::PuzzleMatchManager& Manager() { return *Game::Common::PuzzleMatchManager::Instance(world); }
    PreferenceStore& Prefs() { return world.Prefs(); }

    // Makes a match on kBoard alone. Tests also use it while a popup is open, as a touch that must
    // not cost a move.
    void PlayTheMove() { Drag(2, 1, 2, 2); }
    // Where the widget of that name is on screen.
    Vec2 ScreenOf(const char* name) {
        // Goes from the widget's place on the canvas to screen pixels, the unit the input queue
        // takes. A missing widget records a non-fatal failure and yields a default position, so
        // the test runs on but is already marked as failed.
        GameObject* widget = world.Find(name);
        if (!widget) {
            ADD_FAILURE() << "no " << name;
            return {};
        }
        const auto* canvas = world.Find("Canvas")->GetComponent<Canvas>();
        return canvas->CanvasToScreen(widget->GetComponent<RectTransform>()->CanvasPosition());
    }
    // A tap on the button of that name.
    void TapOn(const char* name) {
        // The position is read once, because the press may already move or close the widget. Press
        // and release go into separate frames like an ordinary tap, and the 0.2 s afterwards gives
        // the button time to act; tests with tight timing must count that time in.
        const Vec2 at = ScreenOf(name);
        world.input.QueuePointerDown(at);
        world.Step(dt);
        world.input.QueuePointerUp(at);
        world.Step(dt);
        RunFor(0.2);
    }
    // Returns at once if a check was recorded earlier. A test that plays several rounds has to
    // clear recorder.checks before each of them, or it would go on with the result of the round
    // before.
    bool RunUntilCheck(double maxSeconds = 30.0) {
        return world.RunUntil([this] { return !recorder.checks.empty(); }, maxSeconds, dt);
    }
    // Gives an empty string both when no popup is listed and when the last entry no longer refers
    // to a living popup.
    std::string TopPopupName() const {
        if (scene->currentPopups.empty() || !scene->currentPopups.back()) return "";
        return scene->currentPopups.back()->name;
    }
    // Cuts the path after its first slash, so "A/B" looks for "B". Without a slash, find gives
    // npos, and npos + 1 wraps to 0, which keeps the whole string. The search is for a part of the
    // name, so an instance name with something added still matches, while the empty name of an
    // absent popup does not.
    bool TopPopupIs(const char* path) const {
        // Popups carry the name of their template's last part.
        const std::string wanted = std::string(path).substr(std::string(path).find('/') + 1);
        return TopPopupName().find(wanted) != std::string::npos;
    }

    CheckRecorder recorder;
    std::shared_ptr<CountingServices> services = std::make_shared<CountingServices>();
    double sceneStart = 0.0;
};

// The half second is bracketed from both sides: no popup after 0.4 s, one after 0.6 s. Play then
// starts 2.9 s in, and the move at the end proves that the board takes input from that moment,
// since it uses up the only move.
TEST_F(GameSceneTest, TheGoalsPopupOpensHalfASecondInAndTheGameStartsWhenItClosesItself) {
    Enter({});
    EXPECT_EQ(board->level.width, 5);  // our level, not the shipped one
    RunFor(0.4);
    EXPECT_TRUE(scene->currentPopups.empty());
    RunFor(0.2);
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_TRUE(TopPopupIs(Game::Popups::kLevelGoalsPopupPath)) << TopPopupName();
    EXPECT_FALSE(scene->gameStarted);

    ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 5.0, dt));
    EXPECT_NEAR(world.clock.time - sceneStart, 0.5 + 2.4, 0.05);
    EXPECT_TRUE(scene->currentPopups.empty());
    PlayTheMove();
    EXPECT_EQ(board->currentLimit, 0);
}

// A player who has read the goals taps them away; that touch is no move.
TEST_F(GameSceneTest, ATapOnTheGoalsPopupClosesItAtOnceAndStartsTheGameWithoutAMove) {
    Enter({});
    RunFor(1.0);
    ASSERT_TRUE(TopPopupIs(Game::Popups::kLevelGoalsPopupPath)) << TopPopupName();
    // This drag begins about a second in, while the popup covers the board. The limit staying at 1
    // shows that the popup took the touch, and the game being started before 1.2 s shows that it
    // did not wait for the usual 2.9 s.
    PlayTheMove();
    EXPECT_EQ(board->currentLimit, 1);
    EXPECT_TRUE(scene->gameStarted);
    EXPECT_LT(world.clock.time - sceneStart, 1.2);
    // The popup gets time to leave before the same drag is repeated, this time as a real move.
    RunFor(0.6);
    EXPECT_TRUE(scene->currentPopups.empty());
    PlayTheMove();
    EXPECT_EQ(board->currentLimit, 0);
}

TEST_F(GameSceneTest, AWinOnTheLastMoveOpensTheWinPopupAndWritesTheProgress) {
    EnterAndPlay({});
    PlayTheMove();
    ASSERT_TRUE(RunUntilCheck());
    // The time of the board's check, not of the move, is the base for the delay, because the
    // length of the cascade would otherwise count too.
    const double check = recorder.checks.front();
    EXPECT_TRUE(scene->gameFinished);
    EXPECT_EQ(Prefs().GetInt("next_level"), 2);  // absent read as 1, and level 1 was won
    EXPECT_TRUE(Manager().unlockedNextLevel);

    ASSERT_TRUE(world.RunUntil([this] { return !scene->currentPopups.empty(); }, 5.0, dt));
    EXPECT_NEAR(world.clock.time - check, 0.75, 0.05);
    EXPECT_TRUE(TopPopupIs(Game::Popups::kWinPopupPath)) << TopPopupName();
    // The next level is already stored at the check, but stars and score are read a moment after
    // the popup has opened. Three stars are due because the score of a single match passes the
    // thresholds 1, 2 and 3.
    RunFor(0.1);
    const int score = board->gameState.score;
    EXPECT_GT(score, 0);
    EXPECT_EQ(Prefs().GetInt("level_stars_1"), 3);
    EXPECT_EQ(Prefs().GetInt("level_score_1"), score);
    EXPECT_EQ(services->scores, std::vector<std::int64_t>{1});  // the level, not the points
    EXPECT_TRUE(services->achievements.empty());
}

// Stars never go down, the best score only up; the thresholds put the move's score in the
// band of the case.
TEST_F(GameSceneTest, WinsKeepTheBestStarsAndScore) {
    // More than one move on this small board can score. It serves as a star threshold out of reach
    // and as a stored record that cannot be beaten.
    constexpr int kHuge = 1000000;
    struct Case {
        const char* name;
        int score1, score2, score3;
        int storedStars, storedScore;
        int expectedStars;
        bool scoreReplaced;
    };
    // In the second case the move passes 1 and 2 but not 1000000, so it earns two stars; the
    // stored three stay, and so does the stored score of 1000000. In the last case even the first
    // threshold is out of reach, yet the level is won because its goal is one point, so a score is
    // written without stars.
    const Case cases[] = {
        {"three stars over one", 1, 2, 3, 1, 0, 3, true},
        {"two stars keep a stored three", 1, 2, kHuge, 3, kHuge, 3, false},
        {"two stars over one", 1, 2, kHuge, 1, 0, 2, true},
        {"one star keeps a stored two", 1, kHuge - 1, kHuge, 2, 0, 2, true},
        {"no star writes none", kHuge - 2, kHuge - 1, kHuge, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted instead of set to zero, so that the HasKey check below can tell "no stars
        // written" from "zero written".
        Prefs().DeleteKey("level_stars_1");
        if (c.storedStars > 0) Prefs().SetInt("level_stars_1", c.storedStars);
        Prefs().SetInt("level_score_1", c.storedScore);
        // Without this, RunUntilCheck would return on the check of the previous case before the
        // new move has played out.
        recorder.checks.clear();
        EnterAndPlay({.id = 1, .moves = 1, .scoreGoal = 1, .score1 = c.score1, .score2 = c.score2, .score3 = c.score3});
        PlayTheMove();
        ASSERT_TRUE(RunUntilCheck());
        ASSERT_TRUE(world.RunUntil([this] { return !scene->currentPopups.empty(); }, 5.0, dt));
        RunFor(0.1);
        EXPECT_EQ(Prefs().GetInt("level_stars_1"), c.expectedStars);
        EXPECT_EQ(Prefs().HasKey("level_stars_1"), c.expectedStars > 0);
        EXPECT_EQ(Prefs().GetInt("level_score_1"), c.scoreReplaced ? board->gameState.score : c.storedScore);
    }
}

TEST_F(GameSceneTest, WinningAnOlderLevelLeavesTheNextLevelAndUnlocksAnAchievementOnLevelTen) {
    // A next level beyond 10 makes the win below a replay of an old level, which must leave this
    // value alone.
    Prefs().SetInt("next_level", 12);
    Game::Common::PuzzleMatchManager* manager = nullptr;
    world.resources.SetText("Levels/10", LevelJson({.id = 10}));
    // The manager exists from the first scene on; the level map chose level 10.
    world.LoadScene(Content::kGameSceneName);
    // The scene is loaded once just to bring the manager into being, so that the level can be
    // chosen on it before EnterAndPlay loads the scene again. The pointer is used after that
    // second load, so the test relies on the manager outliving a change of scene.
    world.Step(dt);
    manager = Game::Common::PuzzleMatchManager::Instance(world);
    ASSERT_NE(manager, nullptr);
    manager->lastSelectedLevel = 10;
    // Starts out true so that the false expected at the end can only come from this win.
    manager->unlockedNextLevel = true;
    EnterAndPlay({.id = 10});
    ASSERT_EQ(board->level.id, 10);
    PlayTheMove();
    ASSERT_TRUE(RunUntilCheck());
    ASSERT_TRUE(world.RunUntil([this] { return !scene->currentPopups.empty(); }, 5.0, dt));
    RunFor(0.1);
    EXPECT_EQ(Prefs().GetInt("next_level"), 12);
    EXPECT_FALSE(manager->unlockedNextLevel);
    EXPECT_EQ(services->achievements, std::vector<std::string>{"achievement_level_10"});
    EXPECT_EQ(services->scores, std::vector<std::int64_t>{10});
}

TEST_F(GameSceneTest, OutOfMovesOffersAContinueAfterThreeQuartersOfASecondAndAContinueGoesOn) {
    constexpr int kUnreachable = 1000000;
    // A goal of a million points turns the single move into a sure loss. The thresholds are out of
    // reach as well and still rise from one to the next.
    EnterAndPlay({.scoreGoal = kUnreachable, .score1 = kUnreachable, .score2 = kUnreachable + 1, .score3 = kUnreachable + 2});
    PlayTheMove();
    ASSERT_TRUE(RunUntilCheck());
    const double check = recorder.checks.front();
    EXPECT_TRUE(scene->gameFinished);
    EXPECT_FALSE(Prefs().HasKey("level_stars_1"));
    // Runs on to exactly 0.7 s after the check by taking off what has already passed: if the loop
    // stopped 0.1 s after it, 0.6 s remain. The offer must still be closed then and open at about
    // 0.75 s.
    RunFor(0.7 - (world.clock.time - check));
    EXPECT_TRUE(scene->currentPopups.empty());
    ASSERT_TRUE(world.RunUntil([this] { return !scene->currentPopups.empty(); }, 5.0, dt));
    EXPECT_NEAR(world.clock.time - check, 0.75, 0.05);
    EXPECT_TRUE(TopPopupIs(Game::Popups::kNoMovesOrTimePopupPath)) << TopPopupName();

    // A later check (a countdown, a late cascade) changes nothing while the offer is open.
    scene->CheckEndGame();
    RunFor(1.0);
    EXPECT_EQ(scene->currentPopups.size(), 1u);

    // The offer's continue pays for more moves and play goes on.
    const int coins = Prefs().GetInt("num_coins");
    TapOn("PlayButton");
    EXPECT_FALSE(scene->gameFinished);
    // The last move had brought the limit to 0, so the whole new limit is what the continue
    // granted.
    EXPECT_EQ(board->currentLimit, Manager().gameConfig.numExtraMoves);
    EXPECT_EQ(Prefs().GetInt("num_coins"), coins - Manager().gameConfig.extraMovesCost);
}

// Ten coins do not cover the continue, so the offer's button leads to the coin shop. The shop
// takes the place of the offer instead of lying on top of it, which is why one popup is counted
// both there and after the return. With 1000 coins bought the balance is 1010, and the second tap
// on the offer pays from that.
TEST_F(GameSceneTest, ShortOfCoinsTheContinueOfferVisitsTheCoinShopAndComesBack) {
    constexpr int kUnreachable = 1000000;
    Prefs().SetInt("num_coins", 10);
    EnterAndPlay({.scoreGoal = kUnreachable, .score1 = kUnreachable, .score2 = kUnreachable + 1, .score3 = kUnreachable + 2});
    PlayTheMove();
    ASSERT_TRUE(RunUntilCheck());
    ASSERT_TRUE(world.RunUntil([this] { return !scene->currentPopups.empty(); }, 5.0, dt));
    TapOn("PlayButton");
    RunFor(0.5);
    ASSERT_TRUE(TopPopupIs(Game::Popups::kBuyCoinsPopupPath)) << TopPopupName();
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(Prefs().GetInt("num_coins"), 10);
    Manager().coinsSystem->BuyCoins(1000);  // as the store would on a purchase
    TapOn("CloseButton");
    RunFor(0.5);
    ASSERT_TRUE(TopPopupIs(Game::Popups::kNoMovesOrTimePopupPath)) << TopPopupName();
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    TapOn("PlayButton");
    EXPECT_FALSE(scene->gameFinished);
    EXPECT_EQ(Prefs().GetInt("num_coins"), 1010 - Manager().gameConfig.extraMovesCost);
}

TEST_F(GameSceneTest, WhenTheTimeRunsOutTheOfferFollowsAndAContinueRestartsTheClock) {
    constexpr int kUnreachable = 1000000;
    EnterAndPlay({.time = true, .moves = 3, .scoreGoal = kUnreachable, .score1 = kUnreachable,
                  .score2 = kUnreachable + 1, .score3 = kUnreachable + 2});
    ASSERT_TRUE(world.RunUntil([this] { return scene->gameFinished; }, 10.0, dt));
    const double end = world.clock.time;
    EXPECT_EQ(board->currentLimit, 0);
    ASSERT_TRUE(world.RunUntil([this] { return !scene->currentPopups.empty(); }, 5.0, dt));
    EXPECT_NEAR(world.clock.time - end, 0.75, 0.05);
    EXPECT_TRUE(TopPopupIs(Game::Popups::kNoMovesOrTimePopupPath)) << TopPopupName();

    // Closes the offer and continues on the scene directly, so this test does not depend on the
    // button or on coins.
    scene->TopPopup()->Close();
    scene->Continue();
    RunFor(2.5);
    // Three seconds come off within 2.5 s of play. At one a second, the first of them goes within
    // half a second of the continue.
    EXPECT_EQ(board->currentLimit, Manager().gameConfig.numExtraTime - 3);  // the clock runs again
    EXPECT_FALSE(scene->gameFinished);
}

TEST_F(GameSceneTest, ThePauseMenuStopsTheClockAndPlayResumesInTheSameSecond) {
    constexpr int kUnreachable = 1000000;
    EnterAndPlay({.time = true, .moves = 60, .scoreGoal = kUnreachable, .score1 = kUnreachable,
                  .score2 = kUnreachable + 1, .score3 = kUnreachable + 2});
    // Stops halfway through a second on purpose, so that the rest of that second can be checked
    // after the pause.
    RunFor(2.5);
    const int left = board->currentLimit;
    scene->OnPauseButtonPressed();
    RunFor(30.0);
    EXPECT_EQ(board->currentLimit, left) << "the countdown ran behind the pause menu";
    scene->OnPauseButtonPressed();
    ASSERT_TRUE(scene->currentPopups.empty());
    // About 0.5 s of the interrupted second is left. After 0.35 s nothing may have been counted;
    // after 0.65 s in all, exactly one second has. A countdown that began a fresh second on
    // resuming would fail the second check.
    RunFor(0.35);
    EXPECT_EQ(board->currentLimit, left) << "half a second of this second was still to go";
    RunFor(0.3);
    EXPECT_EQ(board->currentLimit, left - 1);
    EXPECT_FALSE(scene->gameFinished);
}

TEST_F(GameSceneTest, GivingUpCostsOneLifeAndOpensTheLosePopup) {
    constexpr int kUnreachable = 1000000;
    EnterAndPlay({.scoreGoal = kUnreachable, .score1 = kUnreachable, .score2 = kUnreachable + 1, .score3 = kUnreachable + 2});
    const int lives = Prefs().GetInt("num_lives");
    ASSERT_GT(lives, 0);
    PlayTheMove();
    ASSERT_TRUE(RunUntilCheck());
    ASSERT_TRUE(world.RunUntil([this] { return !scene->currentPopups.empty(); }, 5.0, dt));
    scene->TopPopup()->Close();
    // The life is gone as soon as this call returns, before the popup has had a frame to appear.
    // The wait afterwards lets the closed offer go and the lose popup come in.
    scene->OpenLosePopup();
    EXPECT_EQ(Prefs().GetInt("num_lives"), lives - 1);
    RunFor(0.6);
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_TRUE(TopPopupIs(Game::Popups::kLosePopupPath)) << TopPopupName();
    EXPECT_FALSE(Prefs().HasKey("level_stars_1"));
    // An absent key reads as 0, so this says that the loss wrote no next level.
    EXPECT_EQ(Prefs().GetInt("next_level"), 0);

    // Replay spends nothing more and starts the same level over with its goals popup.
    scene->RestartGame();
    EXPECT_FALSE(scene->gameStarted);
    EXPECT_FALSE(scene->gameFinished);
    EXPECT_EQ(board->currentLimit, 1);
    ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 5.0, dt));
    EXPECT_EQ(Prefs().GetInt("num_lives"), lives - 1);
}

// The first back key opens the in-game settings and the second closes them, with the popup list
// empty in the same frame. Once EndGame has run, the key must open nothing, or the menu could get
// in the way of the end popups.
TEST_F(GameSceneTest, TheBackKeyPausesAndResumesOnlyWhilePlaying) {
    EnterAndPlay({});
    world.input.QueueBackKey();
    world.Step(dt);
    RunFor(0.3);
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_TRUE(TopPopupIs(Game::Popups::kInGameSettingsPopupPath)) << TopPopupName();
    world.input.QueueBackKey();
    world.Step(dt);
    EXPECT_TRUE(scene->currentPopups.empty());

    scene->EndGame();
    world.input.QueueBackKey();
    world.Step(dt);
    RunFor(0.3);
    EXPECT_TRUE(scene->currentPopups.empty());
}

TEST_F(GameSceneTest, MovesLeftOnAWinArePaidOutAsSpecialCandiesBeforeTheWinPopup) {
    EnterAndPlay({.moves = 3});
    PlayTheMove();
    ASSERT_TRUE(RunUntilCheck());
    EXPECT_EQ(board->currentLimit, 2);
    EXPECT_TRUE(scene->gameFinished);
    EXPECT_EQ(Prefs().GetInt("next_level"), 2);
    // Collects the popups that come to the top, in order. Frames without a popup are skipped and a
    // popup that stays for many frames is entered once, so the list ends as the award popup
    // followed by the win popup.
    std::vector<std::string> opened;
    ASSERT_TRUE(world.RunUntil([&] {
        const std::string top = TopPopupName();
        if (!top.empty() && (opened.empty() || opened.back() != top)) opened.push_back(top);
        return TopPopupIs(Game::Popups::kWinPopupPath);
    }, 60.0, dt));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("SpecialCandiesAwardPopup"), std::string::npos) << opened[0];
    EXPECT_EQ(board->currentLimit, 0);
    // Gives late checks from the award's cascades time to arrive; they must not open a second win
    // popup.
    RunFor(2.0);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
}

// Answers for the "video" placement alone. Tests switch ready to play a service with nothing
// loaded, and shown counts the videos.
class FakeAds : public Core::IAdsService {
public:
    bool ready = true;
    int shown = 0;
    bool IsReady(const std::string& placement) const override { return ready && placement == "video"; }
    void Show(const std::string& placement) override {
        if (placement == "video") ++shown;
    }
};

// The first finished level after a video shows one half of the time, the second always.
TEST_F(GameSceneTest, InterstitialsFollowTheCounterOnTheMusicObject) {
    Enter({});
    auto fake = std::make_shared<FakeAds>();
    Core::ServiceRegistry::Of(world).SetAds(fake);
    FakeAds& ads = *fake;
    auto* music = Core::BackgroundMusic::Instance(world);
    ASSERT_NE(music, nullptr);
    // With the counter at 1 the video is certain, and showing it sets the counter back to 0.
    music->adCounter = 1;
    scene->ShowAd();
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(music->adCounter, 0);

    int shownOnFirst = 0;
    // The counter goes back to 0 before each round, so every round is a first level with an even
    // chance. Forty equal outcomes in a row would come up about twice in a trillion runs, so the
    // two bounds below hold for practical purposes without fixing the random numbers.
    for (int i = 0; i < 40; ++i) {
        music->adCounter = 0;
        const int before = ads.shown;
        scene->ShowAd();
        shownOnFirst += ads.shown - before;
        // A shown video resets the count, and a skipped one raises it to 1, which makes the next
        // call certain.
        EXPECT_EQ(music->adCounter, ads.shown > before ? 0 : 1);
    }
    EXPECT_GT(shownOnFirst, 0);
    EXPECT_LT(shownOnFirst, 40);

    ads.ready = false;
    music->adCounter = 5;
    scene->ShowAd();
    EXPECT_EQ(music->adCounter, 6);  // nothing ready: the count goes on
}

// An index of -1 means that the level has no achievement. Levels 20 and 82 lie right beside
// milestones and show that the match is exact and not a range.
TEST_F(GameSceneTest, OnlyTheFiveMilestoneLevelsUnlockAchievements) {
    const std::pair<int, int> cases[] = {{10, 0}, {21, 1}, {41, 2}, {61, 3}, {81, 4}, {1, -1}, {20, -1}, {82, -1}};
    for (auto [level, index] : cases) EXPECT_EQ(GameScene::AchievementIndex(level), index) << level;
}

class GameSceneBoosterTest : public GameSceneTest {
protected:
    // Finds the button by its booster type, whether it is armed or not, and returns null if the
    // scene has none of that type.
    Game::UI::BuyBoosterButton* ArmedButton(Game::Common::BoosterType type) {
        for (auto* button : world.FindObjectsOfType<Game::UI::BuyBoosterButton>()) {
            if (button->boosterType == type) return button;
        }
        return nullptr;
    }
    // The stock is stored before the scene loads, so the buttons start out with it. Five moves and
    // a goal out of reach keep the level from ending while a test works with the boosters.
    void EnterWithBombs(int bombs) {
        Prefs().SetInt("num_boosters_0", bombs);  // bought earlier: the button shows
        constexpr int kUnreachable = 1000000;
        EnterAndPlay({.moves = 5, .scoreGoal = kUnreachable, .score1 = kUnreachable, .score2 = kUnreachable + 1,
                      .score3 = kUnreachable + 2});
        RunFor(0.6);  // the goals popup is gone
    }
};

TEST_F(GameSceneBoosterTest, AnArmedBoosterDimsTheScreenAndATouchBesideTheBoardDisarmsItUnspent) {
    EnterWithBombs(2);
    auto* group = scene->ingameBoosterPanel->gameObject->GetComponent<CanvasGroup>();
    world.input.QueuePointerDown(ScreenOf("Bomb"));  // the HUD's bomb button
    world.Step(dt);
    world.input.QueuePointerUp(ScreenOf("Bomb"));
    world.Step(dt);
    ASSERT_TRUE(scene->boosterMode);
    EXPECT_EQ(scene->ingameBoosterText->text, "Touch a candy for the bomb burst");
    // The fade is caught halfway: about 0.5 after 0.2 s and fully in by 0.5 s. The panel starts to
    // take touches only after the halfway point, so the two flags are checked together with the
    // two alphas.
    RunFor(0.2);
    EXPECT_NEAR(group->alpha, 0.5f, 0.1f);
    EXPECT_FALSE(scene->ingameBoosterPanel->raycastTarget);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(scene->ingameBoosterPanel->raycastTarget);

    // The back key is no way out of an armed booster.
    world.input.QueueBackKey();
    world.Step(dt);
    RunFor(0.3);
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_TRUE(scene->boosterMode);

    // Below the board, above the booster bar: no piece there.
    const Vec2 beside = world.Find("Canvas")->GetComponent<Canvas>()->CanvasToScreen({0.0f, kBelowBoard});
    world.input.QueuePointerDown(beside);
    world.Step(dt);
    world.input.QueuePointerUp(beside);
    RunFor(0.3);
    EXPECT_FALSE(scene->boosterMode);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(scene->ingameBoosterPanel->raycastTarget);
    // Disarming is free: both bombs and all five moves are still there.
    EXPECT_EQ(Prefs().GetInt("num_boosters_0"), 2);
    EXPECT_EQ(board->currentLimit, 5);
}

TEST_F(GameSceneBoosterTest, ABoosterOutOfStockOpensItsShopAndThePackBoughtArmsItNext) {
    EnterWithBombs(0);
    Game::UI::BuyBoosterButton* bomb = ArmedButton(Game::Common::BoosterType::Bomb);
    ASSERT_NE(bomb, nullptr);
    TapOn("Bomb");
    RunFor(0.5);
    EXPECT_FALSE(scene->boosterMode);
    ASSERT_TRUE(TopPopupIs(Game::Popups::kBuyBoostersPopupPath));
    auto* shop = scene->currentPopups.back()->GetComponent<Game::Popups::BuyBoostersPopup>();
    // The shop remembers the button that opened it, which is how the purchase finds its way back
    // to that button.
    EXPECT_EQ(shop->buyButton.Get(), bomb);
    EXPECT_EQ(shop->boosterNameText->text, "Bomb");
    const int coins = Manager().coinsSystem->Coins();
    // A copy, because the popup that owns the prices closes on the purchase while the numbers are
    // still needed below.
    const auto pack = *shop->InfoFor(Game::Common::BoosterType::Bomb);
    ASSERT_GE(coins, pack.cost[0]);
    shop->OnBuyButtonPressed1(0);
    // The pop-in animation is short, so it is looked at after two frames, before the longer wait
    // for the shop to close.
    world.Step(dt);
    world.Step(dt);
    EXPECT_TRUE(bomb->amountGroup->GetComponent<Engine::Animator>()->IsPlaying());  // the new stock pops in
    RunFor(0.6);
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_EQ(Manager().coinsSystem->Coins(), coins - pack.cost[0]);
    EXPECT_EQ(Prefs().GetInt("num_boosters_0"), pack.Amount[0]);
    EXPECT_TRUE(bomb->amountGroup->ActiveSelf());
    TapOn("Bomb");
    EXPECT_TRUE(scene->boosterMode);
}

TEST_F(GameSceneBoosterTest, ABombOnACandySpendsOneAndCostsNoMove) {
    EnterWithBombs(2);
    Game::UI::BuyBoosterButton* bomb = ArmedButton(Game::Common::BoosterType::Bomb);
    ASSERT_NE(bomb, nullptr);
    // Arms the booster directly and waits out the half-second fade, leaving the tap on the HUD
    // button to the other tests.
    scene->EnableBoosterMode(*bomb);
    RunFor(0.5);
    world.input.QueuePointerDown(Cell(2, 2));
    world.Step(dt);
    world.input.QueuePointerUp(Cell(2, 2));
    // Waiting for the mode to end is not enough: the burst sets off falling candies, and the score
    // and the stock are compared once the board takes input again.
    ASSERT_TRUE(world.RunUntil([this] { return !scene->boosterMode && board->AcceptsInput(); }, 20.0, dt));
    EXPECT_EQ(Prefs().GetInt("num_boosters_0"), 1);
    EXPECT_EQ(board->currentLimit, 5);
    EXPECT_GT(board->gameState.score, 0);
    EXPECT_FALSE(scene->gameFinished);
}

TEST_F(GameSceneTest, CascadesShowComplimentsAndBonusSecondsThatGoAwayOnTheirOwn) {
    EnterAndPlay({});
    // Adds one for each compliment that is active along with all its parents, since a bool counts
    // as 0 or 1.
    const auto shownCompliments = [this] {
        int n = 0;
        for (auto* c : world.Find("Canvas")->GetComponentsInChildren<Game::UI::ComplimentText>()) n += c->gameObject->ActiveInHierarchy();
        return n;
    };
    scene->ShowComplimentText(Game::UI::ComplimentType::Super);
    EXPECT_EQ(shownCompliments(), 1);
    scene->GiveBonusTime(4);
    EXPECT_EQ(scene->bonusTime->text, "+4");
    EXPECT_TRUE(scene->bonusTime->gameObject->ActiveInHierarchy());
    RunFor(2.0);
    EXPECT_EQ(shownCompliments(), 0);
    EXPECT_FALSE(scene->bonusTime->gameObject->ActiveInHierarchy());

    // After the end of the game a compliment must not appear over the end popups.
    scene->EndGame();
    scene->ShowComplimentText(Game::UI::ComplimentType::Good);
    EXPECT_EQ(shownCompliments(), 0);
}

TEST_F(GameSceneTest, ALevelThatCannotBeReadIsShownToThePlayerAndNeverStarts) {
    // The JSON breaks off in the middle of a value. Enter is not used, as it would write a valid
    // level over this one.
    world.resources.SetText("Levels/1", R"({"id": 1, "width": )");
    world.LoadScene(Content::kGameSceneName);
    world.Step(dt);
    scene = world.FindObjectOfType<GameScene>();
    ASSERT_NE(scene, nullptr);
    // Longer than the 2.9 s after which a readable level would be in play, so the checks for no
    // goals popup and no start mean something.
    RunFor(4.0);
    auto* alert = world.FindObjectOfType<Game::Popups::AlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(alert->bodyText->text.find("Levels/1"), std::string::npos) << alert->bodyText->text;
    EXPECT_EQ(world.FindObjectOfType<Game::Popups::LevelGoalsPopup>(), nullptr);
    EXPECT_FALSE(scene->gameStarted);
}

// The stored value is held between 1 and 100: 140 plays 100 and -3 plays 1. The largest int is
// there to show that the limit holds without overflow. A stored 0 in the table stands for a
// profile without the key.
TEST_F(GameSceneTest, WithoutAChoiceTheGamePlaysTheNextLevelHeldToTheShippedOnes) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {7, 7}, {100, 100}, {101, 100}, {140, 100}, {2147483647, 100}, {-3, 1}};
    for (auto [stored, played] : cases) {
        if (stored == 0) {
            Prefs().DeleteKey("next_level");
        } else {
            Prefs().SetInt("next_level", stored);
        }
        EXPECT_EQ(Content::DefaultLevel(world), played) << stored;
    }
}

// Until the level map exists its stand-in picks the player's next level: a win goes on to
// it, a loss comes back to the same level.
TEST_F(GameSceneTest, TheEndPopupsLeadBackToTheMapAfterAWinAndAfterALoss) {
    // One move against a goal of a million makes level 2 a sure loss, for the second half of the
    // test.
    world.resources.SetText("Levels/2", LevelJson({.id = 2, .scoreGoal = 1000000}));
    EnterAndPlay({.id = 1});
    PlayTheMove();
    ASSERT_TRUE(world.RunUntil([this] { return TopPopupIs(Game::Popups::kWinPopupPath); }, 10.0, dt));
    RunFor(0.5);
    SaveScreenshot(world, (fs::path(M3_BUILD_ASSETS).parent_path() / "game_scene_win.png").string(), 1080, 1920);
    TapOn("ExitButton");
    ASSERT_TRUE(world.RunUntil([&] { return world.ActiveSceneName() == Content::kLevelSceneName; }, 10.0, dt));
    EXPECT_EQ(Prefs().GetInt("next_level"), 2);

    // Level 2, chosen on the map, is lost: back to the map as well.
    Manager().lastSelectedLevel = 2;
    EnterAndPlay({.id = 2, .scoreGoal = 1000000});
    ASSERT_EQ(board->level.id, 2);
    PlayTheMove();
    ASSERT_TRUE(world.RunUntil([this] { return TopPopupIs(Game::Popups::kNoMovesOrTimePopupPath); }, 10.0, dt));
    RunFor(0.5);
    // Leaving the continue offer does not go to the map directly; it opens the lose popup, whose
    // own exit button does.
    TapOn("ExitButton");
    ASSERT_TRUE(world.RunUntil([this] { return TopPopupIs(Game::Popups::kLosePopupPath); }, 10.0, dt));
    RunFor(0.5);
    TapOn("ExitButton");
    ASSERT_TRUE(world.RunUntil([&] { return world.ActiveSceneName() == Content::kLevelSceneName; }, 10.0, dt));
}

TEST_F(GameSceneTest, LeavingFromThePauseMenuCostsALifeAndGoesBackToTheMap) {
    EnterAndPlay({});
    const int lives = Prefs().GetInt("num_lives");
    RunFor(0.6);  // the goals popup is gone
    TapOn("SettingsButton");
    RunFor(0.6);
    ASSERT_TRUE(TopPopupIs(Game::Popups::kInGameSettingsPopupPath)) << TopPopupName();
    TapOn("ExitButton");  // quit the level...
    // The settings and the confirmation both have an "ExitButton", and TapOn searches by name. The
    // wait lets the first popup go, so the next tap lands on the confirmation.
    RunFor(0.6);
    ASSERT_NE(TopPopupName().find("ExitGamePopup"), std::string::npos) << TopPopupName();
    TapOn("ExitButton");  // ...and confirm
    EXPECT_EQ(Prefs().GetInt("num_lives"), lives - 1);
    ASSERT_TRUE(world.RunUntil([&] { return world.ActiveSceneName() == Content::kLevelSceneName; }, 10.0, dt));
}

// The busiest shipped level: nine by nine, three goals, every booster.
TEST_F(GameSceneTest, ScreenshotOfTheRunningGame) {
    // Selects the shipped level through the profile. The scene is loaded by hand, because Enter
    // would replace the level's text with a test board.
    Prefs().SetInt("next_level", 10);
    world.LoadScene(Content::kGameSceneName);
    world.Step(dt);
    board = world.FindObjectOfType<GameBoard>();
    ASSERT_NE(board, nullptr);
    RunFor(4.0);  // the goals popup has come and gone
    EXPECT_EQ(board->level.id, 10);
    const fs::path png = fs::path(M3_BUILD_ASSETS).parent_path() / "game_scene.png";
    std::string error;
    ASSERT_TRUE(SaveScreenshot(world, png.string(), 1080, 1920, &error)) << error;
    EXPECT_TRUE(fs::exists(png));
}


// Adds nothing to its base; it gives the tip tests a suite name of their own.
class GameSceneTipTest : public GameSceneTest {};

// The first time a level brings something new, its tip opens after the goals popup and play
// waits for it; the profile remembers it, so neither a replay nor the next visit shows it.
TEST_F(GameSceneTipTest, ATipOpensAfterTheGoalsOnceAndPlayStartsWhenItCloses) {
    // Removing the mark makes the score goal new to this profile again. With the mark set, the
    // game starts right after the goals popup.
    Prefs().DeleteKey("tip_seen_score_goal");
    Enter({});
    ASSERT_TRUE(world.RunUntil([this] { return TopPopupIs(Game::Popups::kTipPopupPath); }, 5.0, dt));
    EXPECT_NEAR(world.clock.time - sceneStart, 0.5 + 2.4, 0.1) << "right after the goals popup";
    EXPECT_FALSE(scene->gameStarted);
    EXPECT_EQ(Prefs().GetInt("tip_seen_score_goal"), 1) << "marked as it opens";
    auto* tip = scene->TopPopup()->GetComponent<Game::Popups::TipPopup>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->titleText->text, Game::Common::TipFor(Game::Common::TipTopic::ScoreGoal).title);
    // The drag must neither make a move nor close the tip; the tap on its button below does that.
    PlayTheMove();
    EXPECT_EQ(board->currentLimit, 1) << "no touch reaches the board under the tip";

    TapOn("OkButton");
    ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 1.0, dt));
    EXPECT_TRUE(scene->currentPopups.empty());

    scene->RestartGame();
    // Three seconds hold the goals popup and next to nothing more, so a tip shown again on a
    // replay would run into the limit.
    ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 3.0, dt));
    EXPECT_TRUE(scene->currentPopups.empty());

    Enter({});
    ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 5.0, dt));
    EXPECT_NEAR(world.clock.time - sceneStart, 0.5 + 2.4, 0.1) << "no tip the second time";
}

// A quick tap whose press and release arrive in one frame closes the tip there and then; the
// candy under the button must not take that touch as its own (the next tap would swap it).
TEST_F(GameSceneTipTest, AQuickTapOnTheTipsButtonNeverSelectsTheCandyUnderIt) {
    Prefs().DeleteKey("tip_seen_score_goal");
    // A wider board than kBoard, so that candies reach under the tip's button. The physics query
    // below confirms this, since the test would prove nothing with an empty spot there.
    Enter({.cells = R"(
        R G Y R G Y R
        G Y R Y R G Y
        B B G R Y R G
        Y R Y G B G B
        G Y R B G Y R
        R G B Y R B Y
        Y B G R Y G B
    )"});
    ASSERT_TRUE(world.RunUntil([this] { return TopPopupIs(Game::Popups::kTipPopupPath); }, 5.0, dt));
    RunFor(0.5);
    const Vec2 at = ScreenOf("OkButton");
    const Engine::Collider2D* under = world.physics.OverlapPoint(Engine::Camera::Main(world)->ScreenToWorld(at));
    ASSERT_TRUE(under && under->gameObject->GetComponent<Game::Common::Tile>()) << "a candy lies under the button";
    // Both events are queued before the step, so they arrive in the same frame. TapOn would put a
    // frame between them and miss this case.
    world.input.QueuePointerDown(at);
    world.input.QueuePointerUp(at);
    world.Step(dt);
    RunFor(0.3);
    ASSERT_TRUE(scene->gameStarted);
    EXPECT_EQ(board->selectedTile.Get(), nullptr);
    EXPECT_FALSE(board->tapSelected);
}

TEST_F(GameSceneTipTest, TwoNewThingsShowTwoTipsInTurnEachClosingByItself) {
    Prefs().DeleteKey("tip_seen_score_goal");
    Prefs().DeleteKey("tip_seen_time_limit");
    Enter({.time = true, .moves = 60});
    ASSERT_TRUE(world.RunUntil([this] { return TopPopupIs(Game::Popups::kTipPopupPath); }, 5.0, dt));
    const double first = world.clock.time;
    ASSERT_TRUE(world.RunUntil(
        [this] {
            // Both tips share one popup template, so the title tells the second from the first.
            // There may be no popup at all between them, or one without a TipPopup, and both cases
            // count as "not yet".
            const auto* top = scene->TopPopup();
            const auto* t = top ? top->GetComponent<Game::Popups::TipPopup>() : nullptr;
            return t && t->titleText->text == Game::Common::TipFor(Game::Common::TipTopic::TimeLimit).title;
        },
        10.0, dt));
    EXPECT_NEAR(world.clock.time - first, Game::Popups::TipPopup::kShowSeconds, 0.2);
    EXPECT_FALSE(scene->gameStarted);
    // All 60 seconds are still there after the goals popup and a full tip, so the countdown has
    // not begun. No touch is sent in this test, so the second tip has to close by itself as well.
    EXPECT_EQ(board->currentLimit, 60) << "the clock waits for the lessons";
    ASSERT_TRUE(world.RunUntil([this] { return scene->gameStarted; }, 10.0, dt));
    EXPECT_EQ(Prefs().GetInt("tip_seen_time_limit"), 1);
}

// Levels with fruit mark the bottom cell of every column; others show no arrows.
TEST_F(GameSceneTipTest, FruitLevelsMarkWhereFruitLeavesTheBoard) {
    Enter({});
    RunFor(0.1);
    EXPECT_EQ(world.Find("FruitExit"), nullptr);

    // The board with a cherry for its first blue candy.
    world.resources.SetText("Levels/1", LevelJson({.cells = R"(
        R G Y  R G
        G Y ch Y R
        B B G  R Y
        Y R Y  G B
        G Y R  B G
    )"}));
    // The scene is loaded again because the marks belong to the level it starts with. The new text
    // replaces the fruitless level from Enter.
    world.LoadScene(Content::kGameSceneName);
    RunFor(0.2);
    int marks = 0;
    // Goes through all sprites because Find returns a single object, while the number of marks
    // matters here.
    for (auto* sprite : world.FindObjectsOfType<Engine::Sprite>()) marks += sprite->gameObject->name == "FruitExit" ? 1 : 0;
    EXPECT_EQ(marks, 5) << "one under each column of the 5 x 5 board";
}

} // namespace
} // namespace Tavrel::Tests
