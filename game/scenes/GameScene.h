#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/BaseScene.h"
#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"
#include "game/common/IBoardScene.h"
#include "game/popups/IGameScenePopups.h"
#include "game/ui/Fwd.h"
#include "game/ui/IBoosterScene.h"

namespace Tavrel::Game::Scenes {

// The controller of the gameplay scene: one attempt at a level, from the goals popup to the
// win, out-of-moves or lose popup. Every frame it hands the touches to the board while no
// popup is open; when the board has settled it decides whether the level is won or has run
// out, writes the player's progress on a win, and opens the end popups.
//
//   Loading  (not started, not finished)  scene start, RestartGame -> StartGame
//   Playing  (started, not finished)      StartGame, Continue      -> EndGame, EnableBoosterMode
//   Booster  (started, booster armed)     EnableBoosterMode        -> DisableBoosterMode
//   Finished (finished)                   EndGame                  -> Continue, RestartGame
class GameScene : public Core::BaseScene,
                  public Common::IBoardScene,
                  public UI::IBoosterScene,
                  public Popups::IGameScenePopups {
public:
    // The goals popup opens this long after the scene starts.
    static constexpr float kGoalsPopupDelay = 0.5f;
    // The booster overlay fades in and out over these.
    static constexpr float kBoosterFadeInSeconds = 0.4f;
    static constexpr float kBoosterFadeOutSeconds = 0.2f;
    // The levels whose wins unlock the five achievements, in order.
    static constexpr std::array<int, 5> kAchievementLevels = {10, 21, 41, 61, 81};

    // Set with the scene
    Engine::Handle<Common::GameBoard> gameBoard;
    Engine::Handle<UI::GameUi> gameUi;
    // The level in play: the board's, taken after every (re)load.
    const Common::Level* level = nullptr;
    Engine::Handle<Common::FxPool> fxPool;
    Engine::Handle<UI::Background> background;
    // The full-screen dimming of booster mode and its instruction line, each faded through
    // its group alpha.
    Engine::Handle<Engine::Image> ingameBoosterPanel;
    Engine::Handle<Engine::Text> ingameBoosterText;
    Engine::Handle<Engine::Text> bonusTime;
    // The identifiers of the five achievements and of the levels leaderboard.
    std::array<std::string, 5> achievementIds;
    std::string leaderboardId;
    // Given to the ads service by the home scene; kept with the scene, not read here.
    std::string adsGameId;
    bool testMode = false;

    // State
    bool gameStarted = false;
    bool gameFinished = false;
    bool boosterMode = false;
    Engine::Handle<UI::BuyBoosterButton> currentBoosterButton;
    int ingameBoosterBgTweenId = 0;

    // Attempts and headless runs (the simulation, replays, the playtest bot)
    // Every attempt starts from a seed of its own, so it can be played again exactly: this
    // one, or (0) one drawn from the world's source. The seed in use is `currentAttemptSeed`.
    std::uint64_t attemptSeed = 0;
    std::uint64_t currentAttemptSeed = 0;
    // Play starts as soon as the level is loaded, without the goals popup, its wait, or a tip
    // (which would wait for a player's tap).
    bool skipLevelGoals = false;
    // The win and out-of-moves-or-time popups filled so far, and the stars the last win
    // popup shows (-1 before any).
    int winPopupsShown = 0;
    int limitPopupsShown = 0;
    int starsShown = -1;
    // The moves or seconds left when the goals were met, before the award spends them.
    int limitLeftAtWin = -1;
    // The award plays from the end check until its win popup opens; a tap meanwhile skips
    // to that popup (the same candies go off, unseen).
    bool AwardPlaying() const;
    void SkipAward();

    void Start() override;
    void Update() override;

    // The flow of an attempt
    void StartGame() override;
    void CheckEndGame() override;
    void EndGame();
    void Continue() override;
    void RestartGame() override;
    void OpenWinPopup() override;
    Engine::Routine OpenWinPopupAsync();
    void OpenNoMovesOrTimePopup();
    Engine::Routine OpenNoMovesOrTimePopupAsync();
    void OpenLosePopup() override;
    void OnPauseButtonPressed();
    Common::LimitType LevelLimitType() const override;

    // Booster mode
    void EnableBoosterMode(UI::BuyBoosterButton& button) override;
    void DisableBoosterMode() override;
    bool IsBoosterInputBlocked() const override;
    void OpenBuyBoostersPopup(UI::BuyBoosterButton& button) override;
    // The instruction line shown while `type` is armed.
    static const char* BoosterInstruction(Common::BoosterType type);

    // What the board asks
    bool IsBoosterMode() const override { return boosterMode; }
    int SelectedLevel() const override;
    void SetBg(int levelId) override;
    void ShowComplimentText(UI::ComplimentType type) override;
    void GiveBonusTime(int seconds) override;
    void OpenRegenerateNotice() override;
    void OpenSpecialCandiesAwardPopup() override;

    // Ads and game services
    void ShowAd();
    // Leaving a level from the pause menu: a video, without asking whether one is ready.
    void ShowExitVideo() override;
    void Unlock_Acheievemnt(int levelId);
    void AddLeaderBoardScore(int levelId);
    // Which of the five achievements winning `levelId` unlocks, or -1.
    static int AchievementIndex(int levelId);

    // Teaching
    // Opens the first tip of this level the player has not seen yet, a frame from now, and
    // marks it seen; false when there is none (or no profile to remember it in).
    bool OpenNextTip();

private:
    // The win popups filled when the award began; -1 while no award plays.
    int winPopupsAtAward = -1;
    Engine::Routine OpenTipNextFrame(std::size_t index);
    Engine::Routine StartGameNextFrame();
    void SeedAttempt();
    Engine::Routine OpenLevelGoalsAfter(float delay);
    void OpenLevelGoalsPopup();
    void TakeLevelFromBoard();
    void FadeBooster(float from, float to, float seconds, bool blockWhenDone);
    void SetBoosterAlpha(float alpha);
    // The ads service the program registered.
    Core::IAdsService& Ads() const;
};

} // namespace Tavrel::Game::Scenes
