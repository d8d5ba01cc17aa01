#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SoundTable.h"
#include "engine/Fwd.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// The player's profile is nothing but keys in the preference store; this is the one place
// that names them, says what type each holds and what an absent key means. Every reader and
// writer goes through these names so that a stored profile always reads the same.
//
// A PlayerProfile is a light view over a store: make one where it is needed,
// `PlayerProfile profile(world)`, and drop it. Booleans are stored as 1 and 0; an absent
// integer reads 0 and an absent string reads empty.
class PlayerProfile {
public:
    // Highest unlocked level; 0 (absent) means level 1.
    static constexpr std::string_view kNextLevel = "next_level";
    // Best stars (0..3) and best score of level n, under the prefix followed by n in decimal.
    static constexpr std::string_view kLevelStarsPrefix = "level_stars_";
    static constexpr std::string_view kLevelScorePrefix = "level_score_";
    // Coin balance (first run: the configuration's initialCoins). Written by the coins system.
    static constexpr std::string_view kNumCoins = "num_coins";
    // Lives left (first run: the configuration's maxLives). Written by the lives system.
    static constexpr std::string_view kNumLives = "num_lives";
    // When the next life is due, in the 64-bit date form as text (core/DateTimeTicks.h);
    // empty while no life was ever pending. Written by the lives system, never deleted.
    static constexpr std::string_view kNextLifeTime = "next_life_time";
    // Stock of booster b, under the prefix followed by the BoosterType value (0 to 3).
    static constexpr std::string_view kNumBoostersPrefix = "num_boosters_";
    // Sound effects and music switches, 1 or 0 (first run: 1).
    // The sound manager reads and writes them under the same names.
    static constexpr std::string_view kSoundEnabled = Core::kSoundSwitchKey;
    static constexpr std::string_view kMusicEnabled = Core::kMusicSwitchKey;
    // 0 girl, 1 boy.
    static constexpr std::string_view kAvatarSelected = "avatar_selected";
    // The fortune wheel: the local time of the last spin in the locale's date-and-time text,
    // and the number of spins in the current 24-hour window.
    static constexpr std::string_view kSpin = "Spin";
    static constexpr std::string_view kSpinned = "Spinned";

    // Levels whose stars a progress reset removes.
    static constexpr int kResetStarsLevels = 30;

    // The values a first launch writes, in the order it writes them, each only if absent.
    static std::vector<std::pair<std::string_view, int>> FirstRunDefaults(int maxLives, int initialCoins);

    static std::string LevelStarsKey(int level);
    static std::string LevelScoreKey(int level);
    static std::string NumBoostersKey(BoosterType booster);

    explicit PlayerProfile(Engine::PreferenceStore& store) : store(&store) {}
    // The world's store (which the world must have).
    explicit PlayerProfile(const Engine::World& world);

    Engine::PreferenceStore& Store() const { return *store; }

    // Writes each of FirstRunDefaults whose key is absent; keys already there, even at 0, stay.
    void WriteFirstRunDefaults(int maxLives, int initialCoins);

    // The level the player plays next: the stored value, 0 read as 1.
    int NextLevel() const;
    int StoredNextLevel() const;
    void SetNextLevel(int level);

    int LevelStars(int level) const;
    void SetLevelStars(int level, int stars);
    int LevelScore(int level) const;
    void SetLevelScore(int level, int score);
    // Reset progress: next level back to 0 and the stars of levels 1 to 30 deleted, and of
    // every level up to `lastLevel` when the game ships more (old stars on a reset map would
    // be wrong). Scores, coins, lives, boosters, avatar and switches stay.
    void ResetProgress(int lastLevel = kResetStarsLevels);

    bool HasCoins() const;
    int Coins() const;
    void SetCoins(int coins);

    bool HasLives() const;
    int Lives() const;
    void SetLives(int lives);

    bool HasNextLifeTime() const;
    std::string NextLifeTime() const;
    void SetNextLifeTime(std::string_view text);

    bool HasBoosterStock(BoosterType booster) const;
    int BoosterStock(BoosterType booster) const;
    void SetBoosterStock(BoosterType booster, int amount);
    // Adds `delta` (negative to use one) and returns the new stock.
    int AddBoosterStock(BoosterType booster, int delta);

    bool HasSoundEnabled() const;
    bool SoundEnabled() const;  // only a stored 1 is on
    void SetSoundEnabled(bool enabled);
    bool HasMusicEnabled() const;
    bool MusicEnabled() const;  // muted only by a 0 (which an absent key reads as)
    void SetMusicEnabled(bool enabled);

    int AvatarSelected() const;
    void SetAvatarSelected(int avatar);

    std::string Spin() const;
    void SetSpin(std::string_view text);
    int Spinned() const;
    void SetSpinned(int spins);

private:
    Engine::PreferenceStore* store;
};

} // namespace Tavrel::Game::Common
