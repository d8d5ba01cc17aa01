#include "game/common/LivesSystem.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>

#include "core/Saturating.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/GameConfiguration.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"

namespace Tavrel::Game::Common {

namespace {
using std::chrono::seconds;
using Core::DateTimeTicks;

// Whole seconds of a span, truncated toward zero.
std::int64_t WholeSeconds(LivesSystem::TimeSpan span) {
    return std::chrono::duration_cast<seconds>(span).count();
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Lives and the due moment are one state: whatever an operation writes to both reaches the
// disk in one transaction, so a kill between the two writes cannot leave lives below the cap
// with no due moment (which would never regenerate).
// Committed when the operation returns; an exception on the way drops the group.
struct LivesTransaction {
    explicit LivesTransaction(Engine::World& world) {
        if (world.HasPreferences()) transaction.emplace(world.Prefs());
    }
    ~LivesTransaction() {
        if (transaction && std::uncaught_exceptions() == exceptions) transaction->Commit();
    }
    LivesTransaction(const LivesTransaction&) = delete;
    LivesTransaction& operator=(const LivesTransaction&) = delete;
    std::optional<Engine::PreferenceStore::Transaction> transaction;
    int exceptions = std::uncaught_exceptions();
};
} // namespace

void LivesSystem::Start() { LiveStart(); }

void LivesSystem::Update() {
    if (!runningCountdown) return;
    accTime += GetWorld().clock.deltaTime;
    if (accTime >= 1.0f) {
        LivesTransaction together(GetWorld());
        accTime = 0.0f;  // the excess over a second is dropped, not carried
        timeSpan -= seconds(1);
        const int left = ClampToInt(WholeSeconds(timeSpan));
        SetTimeToNextLife(left);
        onCountdownUpdated.Invoke(timeSpan, Lives());
        if (WholeSeconds(timeSpan) <= 0) {
            StopCountdown();  // listeners see the count before the new life
            AddLife();
        }
    }
    RequestNextStep();
}

void LivesSystem::OnApplicationFocus(bool focused) {
    if (focused) {
        BackToForeground();
    } else {
        GoneToBackground();
    }
}

void LivesSystem::OnApplicationPause(bool paused) {
    if (paused) {
        GoneToBackground();
    } else {
        BackToForeground();
    }
}

void LivesSystem::GoneToBackground() { isGoneToBackground = true; }

void LivesSystem::BackToForeground() {
    if (!isGoneToBackground) return;
    isGoneToBackground = false;
    LiveStart();
}

void LivesSystem::LiveStart() {
    LivesTransaction together(GetWorld());
    const GameConfiguration& config = Config();
    const int maxLives = config.maxLives;
    const int period = config.timeToNextLife;
    // 1.
    const int lives = Lives();
    if (lives >= maxLives) return;
    // 2. Lives below the cap with no due moment would never regenerate (a profile written
    // before lives and due moment were stored together, or edited by hand): the countdown
    // starts from now, a full period, as if the life had just been lost.
    if (!GetWorld().HasPreferences()) return;
    const PlayerProfile profile(GetWorld());
    if (!profile.HasNextLifeTime() || profile.NextLifeTime().empty()) {
        nextLifeTimeError.clear();
        StartCountdown(period);
        return;
    }
    // 3. The same for a due moment that cannot be read back.
    const auto due = DateTimeTicks::Parse(profile.NextLifeTime());
    if (!due) {
        nextLifeTimeError = "next_life_time: " + due.error;
        StartCountdown(period);
        return;
    }
    nextLifeTimeError.clear();
    const auto now = GetWorld().platform.Now();
    // 4.
    if (*due.time > now) {
        StartCountdown(ClampToInt(std::chrono::duration_cast<seconds>(*due.time - now).count()));
        return;
    }
    // 5. One life for reaching the due moment and one for each full period after it.
    const std::int64_t elapsed = std::chrono::duration_cast<seconds>(now - *due.time).count();
    // A configuration without a period refills everything at once rather than dividing by 0.
    const std::int64_t newLives = period > 0 ? lives + elapsed / period + 1 : maxLives;
    SetLives(static_cast<int>(std::min<std::int64_t>(newLives, maxLives)));
    if (newLives >= maxLives) {
        StopCountdown();
    } else {
        StartCountdown(static_cast<int>(period - elapsed % period));
    }
}

void LivesSystem::StartCountdown(int seconds) {
    SetTimeToNextLife(seconds);
    timeSpan = std::chrono::seconds(seconds);
    runningCountdown = true;
    onCountdownUpdated.Invoke(timeSpan, Lives());
    RequestNextStep();
}

void LivesSystem::StopCountdown() {
    runningCountdown = false;
    onCountdownFinished.Invoke(Lives());
}

void LivesSystem::SetTimeToNextLife(int seconds) {
    if (!GetWorld().HasPreferences()) return;
    const auto due = GetWorld().platform.Now() + std::chrono::seconds(seconds);
    PlayerProfile(GetWorld()).SetNextLifeTime(DateTimeTicks::ToText(due));
}

void LivesSystem::AddLife() {
    LivesTransaction together(GetWorld());
    const GameConfiguration& config = Config();
    const int lives = Core::SaturatingAdd(Lives(), 1);
    SetLives(lives);
    if (lives < config.maxLives && !runningCountdown) {
        StartCountdown(config.timeToNextLife);
    } else if (lives >= config.maxLives) {
        StopCountdown();
    }
}

void LivesSystem::RemoveLife() {
    LivesTransaction together(GetWorld());
    const GameConfiguration& config = Config();
    const int lives = std::max(0, Lives() - 1);
    SetLives(lives);
    if (lives < config.maxLives && !runningCountdown) StartCountdown(config.timeToNextLife);
}

void LivesSystem::RefillLives() {
    LivesTransaction together(GetWorld());
    const GameConfiguration& config = Config();
    SetLives(config.maxLives);
    CoinsSystem* coins = nullptr;
    if (PuzzleMatchManager* manager = PuzzleMatchManager::Instance(GetWorld())) coins = manager->coinsSystem;
    if (!coins) coins = GetComponent<CoinsSystem>();
    if (coins) coins->SpendCoins(config.livesRefillCost);
    StopCountdown();
}

LivesSystem::Subscription LivesSystem::Subscribe(UpdatedListener updated, FinishedListener finished) {
    Subscription subscription{onCountdownUpdated.Add(std::move(updated)), onCountdownFinished.Add(std::move(finished))};
    const int lives = Lives();
    if (lives < Config().maxLives) {
        onCountdownUpdated.Invoke(timeSpan, lives);
    } else {
        onCountdownFinished.Invoke(lives);
    }
    return subscription;
}

void LivesSystem::Unsubscribe(const Subscription& subscription) {
    onCountdownUpdated.Remove(subscription.updated);
    onCountdownFinished.Remove(subscription.finished);
}

int LivesSystem::Lives() const {
    const Engine::World& world = GetWorld();
    return world.HasPreferences() ? PlayerProfile(world).Lives() : 0;
}

std::string LivesSystem::CountdownText(TimeSpan left) {
    const std::int64_t total = std::max<std::int64_t>(0, WholeSeconds(left));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
    return text;
}

const GameConfiguration& LivesSystem::Config() const {
    if (const PuzzleMatchManager* manager = PuzzleMatchManager::Instance(GetWorld())) return manager->gameConfig;
    if (const auto* own = GetComponent<PuzzleMatchManager>()) return own->gameConfig;
    // Without a manager there is nothing to regenerate towards.
    static const GameConfiguration none;
    return none;
}

void LivesSystem::SetLives(int lives) {
    if (GetWorld().HasPreferences()) PlayerProfile(GetWorld()).SetLives(lives);
}

void LivesSystem::RequestNextStep() {
    if (!runningCountdown) return;
    // Asked for a hair after the second is full, so a fast-forwarded clock lands past it.
    Engine::World& world = GetWorld();
    const double at = world.clock.time + std::max(0.0, 1.0 - static_cast<double>(accTime)) + 1e-4;
    // Every frame of a second aims at the same moment: one request for it is enough.
    if (std::abs(at - requestedStepAt) < 1e-3) return;
    requestedStepAt = at;
    world.RequestFrameAt(at);
}

} // namespace Tavrel::Game::Common
