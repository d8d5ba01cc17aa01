/*
 * Turns typed calls into reads and writes of single keys in a preference store. The object holds
 * only a pointer to that store, so the store must outlive it, and profiles over the same store
 * share one state. Values pass through without range checks, and the getters read an absent key as
 * 0 or empty text. The Has methods are therefore what tells a missing value from a stored 0.
 */
#include "game/common/PlayerProfile.h"

#include <algorithm>

#include "core/Saturating.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace Tavrel::Game::Common {

namespace {
// The number is appended in plain decimal without padding, so level 7 under "level_stars_" becomes
// "level_stars_7". Another format would leave the values already saved out of reach.
std::string WithNumber(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }
} // namespace

std::string PlayerProfile::LevelStarsKey(int level) { return WithNumber(kLevelStarsPrefix, level); }

std::string PlayerProfile::LevelScoreKey(int level) { return WithNumber(kLevelScorePrefix, level); }

std::string PlayerProfile::NumBoostersKey(BoosterType booster) {
    // The enumerator's numeric value becomes part of the stored key, so renumbering BoosterType
    // would hand one booster's saved stock to another.
    return WithNumber(kNumBoostersPrefix, static_cast<int>(booster));
}

PlayerProfile::PlayerProfile(const Engine::World& world) : store(&world.Prefs()) {}

// The keys are views of compile-time constants, so the returned pairs stay valid after the call.
std::vector<std::pair<std::string_view, int>> PlayerProfile::FirstRunDefaults(int maxLives, int initialCoins) {
    return {{kNumLives, maxLives}, {kNumCoins, initialCoins}, {kSoundEnabled, 1}, {kMusicEnabled, 1}};
}

void PlayerProfile::WriteFirstRunDefaults(int maxLives, int initialCoins) {
    // A new profile gets them all in one write to the disk, not one sync each.
    Engine::PreferenceStore::Transaction together(*store);
    for (const auto& [key, value] : FirstRunDefaults(maxLives, initialCoins)) {
        if (!store->HasKey(key)) store->SetInt(key, value);
    }
    together.Commit();
}

int PlayerProfile::NextLevel() const {
    const int stored = StoredNextLevel();
    return stored == 0 ? 1 : stored;
}

// The raw value lets a caller tell a new or reset profile (0) from one stored at 1, which
// NextLevel reads alike.
int PlayerProfile::StoredNextLevel() const { return store->GetInt(kNextLevel); }

void PlayerProfile::SetNextLevel(int level) { store->SetInt(kNextLevel, level); }

int PlayerProfile::LevelStars(int level) const { return store->GetInt(LevelStarsKey(level)); }

void PlayerProfile::SetLevelStars(int level, int stars) { store->SetInt(LevelStarsKey(level), stars); }

int PlayerProfile::LevelScore(int level) const { return store->GetInt(LevelScoreKey(level)); }

void PlayerProfile::SetLevelScore(int level, int score) { store->SetInt(LevelScoreKey(level), score); }

void PlayerProfile::ResetProgress(int lastLevel) {
    // The key is set to 0, not deleted; NextLevel then answers 1.
    SetNextLevel(0);
    // The larger bound wins: a lastLevel of 12 still clears levels 1 to 30, and 45 clears 1 to 45.
    const int last = std::max(lastLevel, kResetStarsLevels);
    for (int level = 1; level <= last; ++level) store->DeleteKey(LevelStarsKey(level));
}

bool PlayerProfile::HasCoins() const { return store->HasKey(kNumCoins); }

int PlayerProfile::Coins() const { return store->GetInt(kNumCoins); }

void PlayerProfile::SetCoins(int coins) { store->SetInt(kNumCoins, coins); }

bool PlayerProfile::HasLives() const { return store->HasKey(kNumLives); }

int PlayerProfile::Lives() const { return store->GetInt(kNumLives); }

void PlayerProfile::SetLives(int lives) { store->SetInt(kNumLives, lives); }

bool PlayerProfile::HasNextLifeTime() const { return store->HasKey(kNextLifeTime); }

std::string PlayerProfile::NextLifeTime() const { return store->GetString(kNextLifeTime); }

void PlayerProfile::SetNextLifeTime(std::string_view text) { store->SetString(kNextLifeTime, text); }

bool PlayerProfile::HasBoosterStock(BoosterType booster) const { return store->HasKey(NumBoostersKey(booster)); }

int PlayerProfile::BoosterStock(BoosterType booster) const { return store->GetInt(NumBoostersKey(booster)); }

void PlayerProfile::SetBoosterStock(BoosterType booster, int amount) {
    store->SetInt(NumBoostersKey(booster), amount);
}

int PlayerProfile::AddBoosterStock(BoosterType booster, int delta) {
    // An absent stock counts as 0, so adding 3 stores 3. The sum saturates, so a huge delta cannot
    // wrap a large stock round to a negative one.
    const int stock = Core::SaturatingAdd(BoosterStock(booster), delta);
    SetBoosterStock(booster, stock);
    return stock;
}

bool PlayerProfile::HasSoundEnabled() const { return store->HasKey(kSoundEnabled); }

bool PlayerProfile::SoundEnabled() const { return store->GetInt(kSoundEnabled) == 1; }

void PlayerProfile::SetSoundEnabled(bool enabled) { store->SetInt(kSoundEnabled, enabled ? 1 : 0); }

bool PlayerProfile::HasMusicEnabled() const { return store->HasKey(kMusicEnabled); }

// A stored 2 counts as on here but as off in SoundEnabled.
bool PlayerProfile::MusicEnabled() const { return store->GetInt(kMusicEnabled) != 0; }

void PlayerProfile::SetMusicEnabled(bool enabled) { store->SetInt(kMusicEnabled, enabled ? 1 : 0); }

int PlayerProfile::AvatarSelected() const { return store->GetInt(kAvatarSelected); }

void PlayerProfile::SetAvatarSelected(int avatar) { store->SetInt(kAvatarSelected, avatar); }

std::string PlayerProfile::Spin() const { return store->GetString(kSpin); }

void PlayerProfile::SetSpin(std::string_view text) { store->SetString(kSpin, text); }

int PlayerProfile::Spinned() const { return store->GetInt(kSpinned); }

void PlayerProfile::SetSpinned(int spins) { store->SetInt(kSpinned, spins); }

} // namespace Tavrel::Game::Common
