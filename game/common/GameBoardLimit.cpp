#include <algorithm>
#include <cstdio>

#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/IBoardDisplay.h"
#include "game/common/IBoardEvents.h"
#include "game/common/IBoardScene.h"

namespace Tavrel::Game::Common {

namespace {
// Time levels warn in red once this many seconds or fewer are left.
constexpr int kRedTimeSeconds = 20;
} // namespace

void GameBoard::StartGame() {
    if (level.limitType == LimitType::Time) StartCountdown();
    suggestedMatchRoutine = StartCoroutine(SuggestedMatchRoutine());
}

void GameBoard::StartCountdown() {
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = {};
    if (countdownPaused) {
        // Bought seconds start ticking once the player is back on the board.
        countdownHeld = true;
        countdownRest = -1.0f;
        return;
    }
    countdownRoutine = StartCoroutine(CountdownRoutine(-1.0f));
}

void GameBoard::SetCountdownPaused(bool paused) {
    if (paused == countdownPaused) return;
    countdownPaused = paused;
    auto& scheduler = GetWorld().scheduler;
    if (paused) {
        if (!countdownRoutine || !scheduler.IsRunning(countdownRoutine)) return;
        StopCoroutine(countdownRoutine);
        countdownRoutine = {};
        countdownHeld = true;
        countdownRest = static_cast<float>(std::max(0.0, countdownSecondEnds - GetWorld().clock.time));
    } else if (countdownHeld) {
        countdownHeld = false;
        countdownRoutine = StartCoroutine(CountdownRoutine(countdownRest));
    }
}

// The first second goes at once, so a 90-second level shows 01:29 as soon as it starts and
// 00:00 one second before the scene checks the end.
Engine::Routine GameBoard::CountdownRoutine(float firstWait) {
    if (firstWait >= 0.0f) {
        countdownSecondEnds = GetWorld().clock.time + firstWait;
        co_await Engine::WaitForSeconds{firstWait};
    }
    while (currentLimit >= 1) {
        --currentLimit;
        UpdateLimitText();
        countdownSecondEnds = GetWorld().clock.time + 1.0;
        co_await Engine::WaitForSeconds{1.0f};
    }
    if (events) events->OnCheckEndGame();
    if (gameScene) gameScene->CheckEndGame();
}

void GameBoard::UpdateLimitText() {
    if (events) events->OnLimitChanged(currentLimit);
    if (!gameUi) return;
    if (level.limitType == LimitType::Moves) {
        gameUi->SetLimit(currentLimit);
        return;
    }
    // Only the minutes and seconds of the time left are shown, as a clock would.
    const int minutes = (currentLimit / 60) % 60;
    const int seconds = currentLimit % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    gameUi->SetLimit(std::string(text), currentLimit <= kRedTimeSeconds);
}

void GameBoard::Continue() {
    if (level.limitType == LimitType::Moves) {
        currentLimit = gameConfig.numExtraMoves;
        UpdateLimitText();
    } else {
        currentLimit = gameConfig.numExtraTime;
        UpdateLimitText();
        StartCountdown();
    }
}

void GameBoard::EndGame() {
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = {};
    countdownHeld = false;
}

} // namespace Tavrel::Game::Common
