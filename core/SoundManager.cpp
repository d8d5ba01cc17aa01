/*
 * Turns a sound name into a clip, takes a player from the pool and lets its SoundFx play the clip
 * and hand the player back. Awake claims the world's single instance and finds the pool, Start
 * registers the initial clips and looks up the music, and OnDestroy gives the claim up. Clips and
 * their registration counts sit in two maps that gain and lose a name together.
 */
#include "core/SoundManager.h"

#include <cassert>

#include "core/BackgroundMusic.h"
#include "core/ObjectPool.h"
#include "core/SingleInstance.h"
#include "core/SoundFx.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace Tavrel::Core {

namespace {
// An absent key, or no profile at all, reads as 0.
int ReadSwitch(const Engine::World& world, std::string_view key) {
    return world.HasPreferences() ? world.Prefs().GetInt(key, 0) : 0;
}

void WriteSwitch(const Engine::World& world, std::string_view key, int value) {
    if (world.HasPreferences()) world.Prefs().SetInt(key, value);
}
} // namespace

SoundManager* SoundManager::Instance() { return SingleInstance<SoundManager>::OfCurrentWorld(); }

SoundManager* SoundManager::Instance(const Engine::World& world) { return SingleInstance<SoundManager>::Of(&world); }

void SoundManager::Awake() {
    if (!SingleInstance<SoundManager>::Claim(this)) {
        // A scene that brings its own manager keeps the first one.
        duplicate = true;
        RemoveDuplicate(*gameObject);
        return;
    }
    GetWorld().DontDestroyOnLoad(gameObject);
    soundPool = GetComponent<ObjectPool>();
}

void SoundManager::Start() {
    if (duplicate) return;
    AddSounds(sounds);
    if (Engine::GameObject* music = GetWorld().Find("BackgroundMusic")) {
        bgMusic = music->GetComponent<BackgroundMusic>();
    }
}

void SoundManager::OnDestroy() {
    if (!duplicate) SingleInstance<SoundManager>::Release(this);
}

void SoundManager::PlaySound(const std::string& soundName, bool loop) {
    auto it = nameToSound.find(soundName);
    if (it != nameToSound.end() && it->second) PlaySound(it->second, loop);
}

void SoundManager::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip, bool loop) {
    // Nobody hears a headless run or a skipped animation.
    if (!clip || !soundPool || !IsSoundEnabled() || !GetWorld().Presented()) return;
    // From here the player is out of the pool. SoundFx takes over its return, after the clip's end
    // or through StopSound for a looping one.
    Engine::GameObject* player = soundPool->GetObject();
    if (auto* fx = player->GetComponent<SoundFx>()) {
        fx->Play(clip, loop);
    } else {
        soundPool->ReturnObject(player);  // a pool without sound players: nothing to play on
    }
}

void SoundManager::PlaySoundAfter(const std::string& soundName, float seconds) {
    if (seconds <= 0.0f) {
        PlaySound(soundName);
        return;
    }
    // Nothing to wait for when nobody would hear it.
    if (!IsSoundEnabled() || !GetWorld().Presented()) return;
    StartCoroutine(PlayLater(soundName, seconds));
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle by the time the wait ends.
Engine::Routine SoundManager::PlayLater(std::string soundName, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // Goes through all the checks again, so a sound switched off or a clip removed during the wait
    // plays nothing.
    PlaySound(soundName);
}

void SoundManager::StopSound(const std::string& soundName) {
    // The lose popup stops "Rain" also when the clip was never there: that is no error.
    auto it = nameToSound.find(soundName);
    if (it == nameToSound.end() || !it->second) return;
    for (SoundFx* fx : gameObject->GetComponentsInChildren<SoundFx>(false)) {
        // Comparing pointers is enough, because a player started by name holds the very clip
        // stored in the map.
        if (fx->audioSource && fx->audioSource->clip == it->second) fx->DisableSoundFx();
    }
}

void SoundManager::AddSounds(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips) {
    for (const auto& clip : clips) {
        if (!clip) continue;
        // emplace leaves an existing entry as it is, so the first clip under a name stays and a
        // repeat only raises its count.
        auto [it, added] = nameToSound.emplace(clip->Name(), clip);
        assert((added || it->second == clip) && "another clip is registered under this name");
        if (added || it->second == clip) ++registrations[clip->Name()];
    }
}

void SoundManager::RemoveSounds(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips) {
    for (const auto& clip : clips) {
        if (!clip) continue;
        auto it = registrations.find(clip->Name());
        if (it == registrations.end()) continue;
        // With a clip registered by both the start list and the board the count is 2: the first
        // removal leaves 1 and the name still plays, the second reaches 0 and both maps drop it.
        if (--it->second > 0) continue;
        registrations.erase(it);
        nameToSound.erase(clip->Name());
    }
}

bool SoundManager::IsSoundEnabled() const { return ReadSwitch(GetWorld(), kSoundSwitchKey) == 1; }

bool SoundManager::IsMusicEnabled() const { return ReadSwitch(GetWorld(), kMusicSwitchKey) != 0; }

void SoundManager::SetSoundEnabled(bool enabled) { WriteSwitch(GetWorld(), kSoundSwitchKey, enabled ? 1 : 0); }

// Turns 0 into 1 and 1 into 0; an absent key counts as 0, so the first toggle switches sound on.
void SoundManager::ToggleSound() { WriteSwitch(GetWorld(), kSoundSwitchKey, 1 - ReadSwitch(GetWorld(), kSoundSwitchKey)); }

void SoundManager::SetMusicEnabled(bool enabled) {
    WriteSwitch(GetWorld(), kMusicSwitchKey, enabled ? 1 : 0);
    // Storing the switch does not touch the audio source, so the mute is set as well for the
    // change to be heard at once.
    SetMusicMuted(!enabled);
}

void SoundManager::ToggleMusic() {
    const int value = 1 - ReadSwitch(GetWorld(), kMusicSwitchKey);
    WriteSwitch(GetWorld(), kMusicSwitchKey, value);
    SetMusicMuted(value == 0);
}

BackgroundMusic* SoundManager::Music() const {
    // The handle is empty before Start, or when Start found no music object; the world's own
    // instance is used then.
    if (BackgroundMusic* music = bgMusic.Get()) return music;
    return BackgroundMusic::Instance(GetWorld());
}

void SoundManager::SetMusicMuted(bool muted) const {
    if (BackgroundMusic* music = Music(); music && music->audioSource) music->audioSource->mute = muted;
}

} // namespace Tavrel::Core
