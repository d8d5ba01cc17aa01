/*
 * Keeps one music player going across scene changes. A player whose claim fails in Awake marks
 * itself as a duplicate and has itself removed, and that flag keeps its Start and OnDestroy from
 * touching the shared claim or the sound. The survivor finds its audio source in Awake, begins
 * playback in Start, and ChangeMusic later swaps clips on that same source.
 */
#include "core/BackgroundMusic.h"

#include "core/SingleInstance.h"
#include "core/SoundTable.h"
#include "engine/AudioSource.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace Tavrel::Core {

BackgroundMusic* BackgroundMusic::Instance() { return SingleInstance<BackgroundMusic>::OfCurrentWorld(); }

BackgroundMusic* BackgroundMusic::Instance(const Engine::World& world) {
    return SingleInstance<BackgroundMusic>::Of(&world);
}

void BackgroundMusic::Awake() {
    if (!SingleInstance<BackgroundMusic>::Claim(this)) {
        // A scene with its own music player keeps the one already playing.
        duplicate = true;
        RemoveDuplicate(*gameObject);
        return;
    }
    GetWorld().DontDestroyOnLoad(gameObject);
    audioSource = GetComponent<Engine::AudioSource>();
}

void BackgroundMusic::Start() {
    if (duplicate || !audioSource) return;
    Engine::World& world = GetWorld();
    // No profile reads as 0, like a switch that was never turned on.
    const int enabled = world.HasPreferences() ? world.Prefs().GetInt(kMusicSwitchKey, 0) : 0;
    // Muting does not skip Play below: the clip runs silently.
    if (enabled == 0) audioSource->mute = true;
    audioSource->Play();
}

void BackgroundMusic::OnDestroy() {
    // A duplicate never held the claim, so it must not release the survivor's.
    if (!duplicate) SingleInstance<BackgroundMusic>::Release(this);
}

void BackgroundMusic::ChangeMusic(int index) {
    if (!audioSource || index < 0 || static_cast<std::size_t>(index) >= audios.size()) return;
    const auto& clip = audios[static_cast<std::size_t>(index)];
    if (!clip) return;
    audioSource->clip = clip;
    audioSource->Play();
}

} // namespace Tavrel::Core
