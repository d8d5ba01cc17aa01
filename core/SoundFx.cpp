/*
 * Plays one clip at a time and, unless it loops, starts a coroutine that gives the object back.
 */
#include "core/SoundFx.h"

#include "core/PooledObject.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/World.h"

namespace Tavrel::Core {

void SoundFx::Awake() { audioSource = GetComponent<Engine::AudioSource>(); }

void SoundFx::Play(const std::shared_ptr<Engine::AudioClip>& clip, bool loop) {
    if (!clip) return;
    // A return still pending from the previous clip would cut the new one short.
    StopCoroutine(pendingDisable);
    pendingDisable = {};
    if (audioSource) {
        audioSource->clip = clip;
        audioSource->loop = loop;
        audioSource->Play();
    }
    // Scheduled even without an audio source, so the player still goes back; a 1.5 s clip returns
    // it after 1.6 s.
    if (!loop) pendingDisable = StartCoroutine(DisableAfter(clip->Length() + 0.1f));
}

Engine::Routine SoundFx::DisableAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    pendingDisable = {};
    DisableSoundFx();
}

void SoundFx::DisableSoundFx() {
    // Hiding the object stops its audio source and any pending return.
    if (auto* pooled = GetComponent<PooledObject>()) {
        pooled->ReturnToPool();
        if (!pooled->pool) gameObject->SetActive(false);
    } else {
        gameObject->SetActive(false);
    }
}

} // namespace Tavrel::Core
