#include "game/scenes/GameScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/BackgroundMusic.h"
#include "core/IAdsService.h"
#include "core/JsonLoadError.h"
#include "core/ObjectPool.h"
#include "core/Popup.h"
#include "core/ServiceRegistry.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/GameServicesScript.h"
#include "game/common/GameplayConstants.h"
#include "game/common/LevelTips.h"
#include "game/common/LivesSystem.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/BuyBoostersPopup.h"
#include "game/popups/LevelGoalsPopup.h"
#include "game/popups/LosePopup.h"
#include "game/popups/NoMovesOrTimePopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/SpecialCandiesAwardPopup.h"
#include "game/popups/TipPopup.h"
#include "game/popups/WinPopup.h"
#include "game/ui/Background.h"
#include "game/ui/BoosterButtonLink.h"
#include "game/ui/BuyBoosterButton.h"
#include "game/ui/ComplimentText.h"
#include "game/ui/GameUi.h"

namespace Tavrel::Game::Scenes {

using Common::GameBoard;
using Common::GameplayConstants;
using Common::PlayerProfile;
using Common::PuzzleMatchManager;
using Engine::GameObject;

namespace {
constexpr const char* kInterstitialPlacement = "video";

// A compliment's box on the 1080 x 1920 screen, and how much of the board's width it may take.
constexpr Engine::Vec2 kComplimentBox{1100.0f, 350.0f};
constexpr float kComplimentBoardShare = 0.96f;

// Over the middle of the board, as wide as the board allows, in whatever shape of window.
void PlaceOverBoard(GameObject& label, const Engine::Canvas& canvas, const GameBoard& board) {
    auto* rect = label.GetComponent<Engine::RectTransform>();
    Engine::Camera* camera = Engine::Camera::Main(label.GetWorld());
    const auto cells = board.CellBounds();
    if (!rect || !camera || !cells) return;
    const Engine::Vec2 left = canvas.ScreenToCanvas(camera->WorldToScreen({cells->min.x, cells->Center().y}));
    const Engine::Vec2 right = canvas.ScreenToCanvas(camera->WorldToScreen({cells->max.x, cells->Center().y}));
    const float width = std::min(kComplimentBox.x, std::abs(right.x - left.x) * kComplimentBoardShare);
    rect->size = {width, kComplimentBox.y * width / kComplimentBox.x};
    label.transform.localPosition = (left + right) * 0.5f;
}
} // namespace

void GameScene::SeedAttempt() {
    Engine::World& world = GetWorld();
    currentAttemptSeed = attemptSeed != 0 ? attemptSeed : (std::uint64_t{world.random.NextUInt()} << 32 | world.random.NextUInt());
    world.SeedRandom(currentAttemptSeed);
}

void GameScene::Start() {
    SeedAttempt();
    if (GameBoard* board = gameBoard.Get()) {
        // A level or configuration that cannot be read is shown to the player, and the
        // attempt never starts.
        try {
            board->LoadLevel();
        } catch (const Core::JsonLoadError& error) {
            const std::string message = error.what();
            OpenPopup<Popups::AlertPopup>(Popups::kAlertPopupPath, [message](Popups::AlertPopup& alert) {
                alert.SetTitle("Cannot load");
                alert.SetText(message);
            });
            return;
        }
        TakeLevelFromBoard();
    }
    if (skipLevelGoals) {
        StartGame();
        return;
    }
    StartCoroutine(OpenLevelGoalsAfter(kGoalsPopupDelay));
}

Engine::Routine GameScene::OpenLevelGoalsAfter(float delay) {
    co_await Engine::WaitForSeconds{delay};
    OpenLevelGoalsPopup();
}

// The popup closes itself after a moment and then starts the game.
void GameScene::OpenLevelGoalsPopup() {
    Engine::Handle<GameScene> self(this);
    OpenPopup<Popups::LevelGoalsPopup>(Popups::kLevelGoalsPopupPath, [self](Popups::LevelGoalsPopup& popup) {
        if (self && self->level) popup.SetGoals(self->level->goals);
    });
}

void GameScene::TakeLevelFromBoard() { level = gameBoard ? &gameBoard->level : nullptr; }

// The back key is handled here rather than by the scene base: while the level loads, after
// it ended and while a booster is armed it does nothing.
void GameScene::Update() {
    // Away from the board (pause, the exit question, a shop, a notice) the clock stops too.
    if (GameBoard* board = gameBoard.Get()) board->SetCountdownPaused(HasOpenPopups());
    if (AwardPlaying() && GetWorld().input.PointerPressedThisFrame()) SkipAward();
    if (!gameStarted || gameFinished) return;
    const Engine::World& world = GetWorld();
    if (world.input.BackKeyPressedThisFrame() && !boosterMode) {
        if (HasOpenPopups()) {
            CloseCurrentPopup();
        } else {
            OnPauseButtonPressed();
        }
    }
    if (HasOpenPopups()) return;
    GameBoard* board = gameBoard.Get();
    if (!board) return;
    if (!boosterMode) {
        board->HandleInput();
    } else if (UI::BuyBoosterButton* button = currentBoosterButton.Get()) {
        board->HandleArmedBoosterInput(UI::BoosterButtonRefOf(*button));
    }
}

void GameScene::OnPauseButtonPressed() {
    if (gameFinished) return;
    if (HasOpenPopups()) {
        CloseCurrentPopup();
    } else {
        OpenPopup(Popups::kInGameSettingsPopupPath);
    }
}

void GameScene::StartGame() {
    // Something new on this level: its tip comes first, and play starts once it has gone.
    if (!gameStarted && !skipLevelGoals && OpenNextTip()) return;
    gameStarted = true;
    if (gameBoard) gameBoard->StartGame();
}

void GameScene::EndGame() {
    gameFinished = true;
    if (gameBoard) gameBoard->EndGame();
}

void GameScene::Continue() {
    gameFinished = false;
    if (gameBoard) gameBoard->Continue();
}

void GameScene::CheckEndGame() {
    if (gameFinished) return;
    GameBoard* board = gameBoard.Get();
    if (!board || !level) return;

    // The walk stops at the first goal still open; no goals at all is a win.
    const bool allComplete = std::all_of(level->goals.begin(), level->goals.end(),
                                         [&](const auto& goal) { return goal->IsComplete(board->gameState); });
    if (board->currentLimit == 0) EndGame();

    if (allComplete) {
        limitLeftAtWin = board->currentLimit;
        if (gameUi) gameUi->HudCharacterHappy();
        EndGame();
        // The newest level won unlocks the next; winning an older one again unlocks nothing.
        Engine::World& world = GetWorld();
        PuzzleMatchManager* manager = PuzzleMatchManager::Instance(world);
        if (world.HasPreferences()) {
            PlayerProfile profile(world.Prefs());
            const bool newest = profile.NextLevel() == level->id;
            if (newest) profile.SetNextLevel(level->id + 1);
            if (manager) manager->unlockedNextLevel = newest;
        }
        // Moves or seconds to spare become special candies that go off first; the board opens
        // the win popup when the last one has.
        if (board->currentLimit >= 1) {
            winPopupsAtAward = winPopupsShown;
            board->AwardSpecialCandies();
        } else {
            StartCoroutine(OpenWinPopupAsync());
        }
    } else if (gameFinished) {
        StartCoroutine(OpenNoMovesOrTimePopupAsync());
    }
}

bool GameScene::AwardPlaying() const {
    const GameBoard* board = gameBoard.Get();
    return board && board->CurrentlyAwarding() && winPopupsAtAward >= 0 && winPopupsShown == winPopupsAtAward;
}

// Nothing of the outcome depends on what is shown or when a frame falls, so running the
// award on unseen gives the same score and stars as watching it.
void GameScene::SkipAward() {
    Engine::World& world = GetWorld();
    if (world.FastForwarding()) return;
    Engine::Handle<GameScene> self(this);
    const int shown = winPopupsAtAward;
    world.FastForward([self, shown] { return !self || self->winPopupsShown > shown; });
}

Engine::Routine GameScene::OpenWinPopupAsync() {
    co_await Engine::WaitForSeconds{GameplayConstants::EndGamePopupDelay};
    OpenWinPopup();
}

Engine::Routine GameScene::OpenNoMovesOrTimePopupAsync() {
    co_await Engine::WaitForSeconds{GameplayConstants::EndGamePopupDelay};
    OpenNoMovesOrTimePopup();
}

void GameScene::OpenWinPopup() {
    Engine::Handle<GameScene> self(this);
    OpenPopup<Popups::WinPopup>(Popups::kWinPopupPath, [self](Popups::WinPopup& popup) {
        if (!self || !self->level || !self->gameBoard) return;
        GameScene& scene = *self;
        const int id = scene.level->id;
        const int score = scene.gameBoard->gameState.score;
        Engine::World& world = scene.GetWorld();
        const bool hasProfile = world.HasPreferences();
        const int previous = hasProfile ? PlayerProfile(world.Prefs()).LevelStars(id) : 0;

        ++scene.winPopupsShown;
        popup.SetAvatar();
        // Stars only ever go up: a weaker win shows its own stars and keeps the stored ones.
        int stars = 0;
        if (score >= scene.level->score3) {
            stars = 3;
            popup.StartCoroutine(popup.ActivateParticles());
        } else {
            if (score >= scene.level->score2) {
                stars = 2;
            } else if (score >= scene.level->score1) {
                stars = 1;
            }
            popup.SetStars(stars);
        }
        scene.starsShown = stars;
        {
            // The level's stars and score, its achievement and the leaderboard reach the disk
            // in one write, not one sync each in the popup's frame.
            std::optional<Engine::PreferenceStore::Transaction> together;
            if (hasProfile) {
                together.emplace(world.Prefs());
                PlayerProfile profile(world.Prefs());
                if (stars > 0 && previous <= stars) profile.SetLevelStars(id, stars);
                if (profile.LevelScore(id) < score) profile.SetLevelScore(id, score);
            }
            scene.Unlock_Acheievemnt(id);
            scene.AddLeaderBoardScore(id);
            if (together) together->Commit();
        }
        popup.SetLevel(id);
        popup.SetScore(score);
        popup.SetGoals(scene.gameUi ? scene.gameUi->goalGroup.Get() : nullptr);
        popup.SetScoreGoal(scene.level->goals, scene.gameBoard ? scene.gameBoard->gameState.score : 0);
        scene.ShowAd();
    });
}

void GameScene::OpenNoMovesOrTimePopup() {
    Engine::Handle<GameScene> self(this);
    OpenPopup<Popups::NoMovesOrTimePopup>(Popups::kNoMovesOrTimePopupPath, [self](Popups::NoMovesOrTimePopup& popup) {
        if (!self) return;
        ++self->limitPopupsShown;
        popup.SetGameScene(*self);
    });
}

void GameScene::OpenLosePopup() {
    if (gameUi) gameUi->HideAvatar();
    if (PuzzleMatchManager* manager = PuzzleMatchManager::Instance(GetWorld())) {
        if (manager->livesSystem) manager->livesSystem->RemoveLife();
    }
    Engine::Handle<GameScene> self(this);
    OpenPopup<Popups::LosePopup>(Popups::kLosePopupPath, [self](Popups::LosePopup& popup) {
        if (!self || !self->level) return;
        GameScene& scene = *self;
        popup.SetAvatar();
        popup.SetLevel(scene.level->id);
        popup.SetScore(scene.gameBoard ? scene.gameBoard->gameState.score : 0);
        popup.SetGoals(scene.gameUi ? scene.gameUi->goalGroup.Get() : nullptr);
        popup.SetScoreGoal(scene.level->goals, scene.gameBoard ? scene.gameBoard->gameState.score : 0);
        scene.ShowAd();
    });
}

Common::LimitType GameScene::LevelLimitType() const { return level ? level->limitType : Common::LimitType::Moves; }

// The replay buttons only come here while the player has a life to spend.
void GameScene::RestartGame() {
    gameStarted = false;
    gameFinished = false;
    winPopupsAtAward = -1;
    SeedAttempt();
    if (gameBoard) {
        gameBoard->ResetLevelData();
        TakeLevelFromBoard();
    }
    OpenLevelGoalsPopup();
}

bool GameScene::OpenNextTip() {
    Engine::World& world = GetWorld();
    if (!level || !world.HasPreferences()) return false;
    Engine::PreferenceStore& prefs = world.Prefs();
    const auto& tips = Common::AllLevelTips();
    for (Common::TipTopic topic : Common::TopicsOf(*level)) {
        const Common::LevelTip& tip = Common::TipFor(topic);
        if (prefs.HasKey(tip.key)) continue;
        // Seen as soon as it opens: quitting over the tip does not show it again.
        prefs.SetInt(tip.key, 1);
        const auto index = static_cast<std::size_t>(&tip - tips.data());
        StartCoroutine(OpenTipNextFrame(index));
        return true;
    }
    return false;
}

// The goals popup (or the tip before) is still closing: the next popup waits for it.
Engine::Routine GameScene::OpenTipNextFrame(std::size_t index) {
    co_await Engine::NextFrame{};
    Engine::Handle<GameScene> self(this);
    OpenPopup<Popups::TipPopup>(Popups::kTipPopupPath, [self, index](Popups::TipPopup& popup) {
        popup.SetTip(Common::AllLevelTips()[index]);
        popup.onClose.AddListener([self] {
            if (self) self->StartCoroutine(self->StartGameNextFrame());
        });
    });
}

Engine::Routine GameScene::StartGameNextFrame() {
    co_await Engine::NextFrame{};
    if (!gameStarted && !gameFinished) StartGame();
}

const char* GameScene::BoosterInstruction(Common::BoosterType type) {
    switch (type) {
    case Common::BoosterType::Bomb: return "Touch a candy for the bomb burst";
    case Common::BoosterType::Lollipop: return "Touch a candy for the lollipop burst";
    case Common::BoosterType::Switch: return "Swap any two candies";
    case Common::BoosterType::ColorBomb: return "Touch a candy for the color bomb";
    }
    return "";
}

void GameScene::EnableBoosterMode(UI::BuyBoosterButton& button) {
    currentBoosterButton = &button;
    boosterMode = true;
    FadeBooster(0.0f, 1.0f, kBoosterFadeInSeconds, true);
    if (gameBoard) gameBoard->OnBoosterModeEnabled();
    if (ingameBoosterText) ingameBoosterText->text = BoosterInstruction(button.boosterType);
}

void GameScene::DisableBoosterMode() {
    boosterMode = false;
    GetWorld().tweens.Cancel(ingameBoosterBgTweenId);
    FadeBooster(1.0f, 0.0f, kBoosterFadeOutSeconds, false);
    if (gameBoard) gameBoard->OnBoosterModeDisabled();
}

bool GameScene::IsBoosterInputBlocked() const {
    return gameBoard && (gameBoard->CurrentlyAwarding() || gameBoard->isBlock);
}

void GameScene::OpenBuyBoostersPopup(UI::BuyBoosterButton& button) {
    Engine::Handle<UI::BuyBoosterButton> pressed(&button);
    OpenPopup<Popups::BuyBoostersPopup>(Popups::kBuyBoostersPopupPath, [pressed](Popups::BuyBoostersPopup& shop) {
        if (UI::BuyBoosterButton* b = pressed.Get()) shop.SetBooster(*b);
    });
}

void GameScene::SetBoosterAlpha(float alpha) {
    for (Engine::Graphic* graphic : {static_cast<Engine::Graphic*>(ingameBoosterPanel.Get()),
                                     static_cast<Engine::Graphic*>(ingameBoosterText.Get())}) {
        if (!graphic) continue;
        if (auto* group = graphic->GetComponent<Engine::CanvasGroup>()) group->alpha = alpha;
    }
}

// The overlay takes touches away from the HUD only once it is fully shown.
void GameScene::FadeBooster(float from, float to, float seconds, bool blockWhenDone) {
    Engine::Handle<GameScene> self(this);
    auto tween = GetWorld().tweens.Value(
        from, to, seconds, [self](float alpha) {
            if (self) self->SetBoosterAlpha(alpha);
        },
        gameObject);
    tween.OnComplete([self, blockWhenDone] {
        if (self && self->ingameBoosterPanel) self->ingameBoosterPanel->raycastTarget = blockWhenDone;
    });
    if (blockWhenDone) ingameBoosterBgTweenId = tween.Id();
}

int GameScene::SelectedLevel() const {
    const PuzzleMatchManager* manager = PuzzleMatchManager::Instance(GetWorld());
    return manager ? manager->lastSelectedLevel : 0;
}

void GameScene::SetBg(int levelId) {
    if (background) background->SetBg(levelId);
}

void GameScene::ShowComplimentText(UI::ComplimentType type) {
    if (gameFinished || !fxPool || !fxPool->complimentTextPool) return;
    GameObject* label = fxPool->complimentTextPool->GetObject();
    if (!label) return;
    if (Engine::Canvas* canvas = PopupCanvas()) {
        label->transform.SetParent(&canvas->gameObject->transform, false);
        if (const GameBoard* board = gameBoard.Get()) PlaceOverBoard(*label, *canvas, *board);
    }
    if (auto* compliment = label->GetComponent<UI::ComplimentText>()) compliment->SetComplimentType(type);
}

// The label hides itself at the end of its own animation.
void GameScene::GiveBonusTime(int seconds) {
    if (!bonusTime) return;
    bonusTime->text = "+" + std::to_string(seconds);
    bonusTime->gameObject->SetActive(true);
}

void GameScene::OpenRegenerateNotice() { OpenPopup(Popups::kRegenLevelPopupPath); }

void GameScene::OpenSpecialCandiesAwardPopup() {
    const Common::LimitType limit = LevelLimitType();
    OpenPopup<Popups::SpecialCandiesAwardPopup>(
        Popups::kSpecialCandiesAwardPopupPath,
        [limit](Popups::SpecialCandiesAwardPopup& popup) { popup.SetLimitType(limit); });
}

Core::IAdsService& GameScene::Ads() const { return Core::ServiceRegistry::Of(GetWorld()).Ads(); }

void GameScene::ShowExitVideo() { Ads().Show(kInterstitialPlacement); }

// Every finished level counts; the first one after a video shows another half of the time,
// the second one always does, when a video is ready.
void GameScene::ShowAd() {
    Core::BackgroundMusic* music = Core::BackgroundMusic::Instance(GetWorld());
    if (!music) return;
    ++music->adCounter;
    const int drawn = GetWorld().cosmeticRandom.Range(1, 3);
    if (music->adCounter >= drawn && Ads().IsReady(kInterstitialPlacement)) {
        Ads().Show(kInterstitialPlacement);
        music->adCounter = 0;
    }
}

int GameScene::AchievementIndex(int levelId) {
    const auto it = std::find(kAchievementLevels.begin(), kAchievementLevels.end(), levelId);
    return it == kAchievementLevels.end() ? -1 : static_cast<int>(it - kAchievementLevels.begin());
}

void GameScene::Unlock_Acheievemnt(int levelId) {
    const int index = AchievementIndex(levelId);
    if (index >= 0) Common::gameServicesScript::UnlockAchievement(achievementIds[static_cast<std::size_t>(index)]);
}

// The leaderboard ranks players by the furthest level won, not by points.
void GameScene::AddLeaderBoardScore(int levelId) {
    Common::gameServicesScript::AddScoreToLeaderboard(leaderboardId, static_cast<std::int64_t>(levelId));
}

} // namespace Tavrel::Game::Scenes
