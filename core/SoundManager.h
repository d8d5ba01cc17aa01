#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Fwd.h"
#include "core/SoundTable.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Tavrel::Core {

// Plays sound effects by name on pooled players, unless the player switched sound off; owns
// the sound and music switches of the profile. One per game, surviving scene changes.
class SoundManager : public Engine::Behaviour {
public:
    // Clips known from the start, registered under their names when the scene starts.
    std::vector<std::shared_ptr<Engine::AudioClip>> sounds;
    // The pool of player objects (each with an AudioSource and a SoundFx), on this object.
    ObjectPool* soundPool = nullptr;
    // Every playable clip by its name.
    std::unordered_map<std::string, std::shared_ptr<Engine::AudioClip>> nameToSound;
    Engine::Handle<BackgroundMusic> bgMusic;

    // The manager of the current world (or of `world`); nullptr when there is none.
    static SoundManager* Instance();
    static SoundManager* Instance(const Engine::World& world);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Plays the clip registered under `soundName`; a name nobody registered plays nothing.
    // The game plays the sounds of its table (core/SoundTable.h).
    void PlaySound(const std::string& soundName, bool loop = false);
    void PlaySound(Sound sound, bool loop = false) { PlaySound(std::string(sound.Name()), loop); }
    // Plays `clip` on a player from the pool when "sound_enabled" is 1.
    void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip, bool loop = false);
    // Plays it `seconds` from now (at once for none): a sound that goes with an effect held
    // back for its beat.
    void PlaySoundAfter(const std::string& soundName, float seconds);
    void PlaySoundAfter(Sound sound, float seconds) { PlaySoundAfter(std::string(sound.Name()), seconds); }
    // Gives back every player that is playing the clip registered under `soundName`.
    void StopSound(const std::string& soundName);
    void StopSound(Sound sound) { StopSound(std::string(sound.Name())); }

    // Registers clips under their names while their owner (the game board) needs them. A name
    // may be registered again with the same clip: it stays until each registration is removed.
    // Another clip under a name in use is a mistake of the caller.
    void AddSounds(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips);
    void RemoveSounds(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips);

    // The sound and music switches, stored in the profile as 1 or 0.
    bool IsSoundEnabled() const;
    bool IsMusicEnabled() const;
    void SetSoundEnabled(bool enabled);
    void ToggleSound();
    void SetMusicEnabled(bool enabled);
    void ToggleMusic();

private:
    Engine::Routine PlayLater(std::string soundName, float seconds);
    BackgroundMusic* Music() const;
    void SetMusicMuted(bool muted) const;

    bool duplicate = false;
    std::unordered_map<std::string, int> registrations;
};

} // namespace Tavrel::Core
