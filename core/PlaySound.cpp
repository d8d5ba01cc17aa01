/*
 * Forwards each request to the sound manager of the object's own world, looked up again on every
 * call; in a world without a manager the request is dropped.
 */
#include "core/PlaySound.h"

#include "core/SoundManager.h"
#include "engine/World.h"

namespace Tavrel::Core {

void PlaySound::Play(Sound sound) const {
    if (SoundManager* manager = SoundManager::Instance(GetWorld())) manager->PlaySound(sound, false);
}

void PlaySound::PlayLooped(Sound sound) const {
    if (SoundManager* manager = SoundManager::Instance(GetWorld())) manager->PlaySound(sound, true);
}

void PlaySound::Stop(Sound sound) const {
    if (SoundManager* manager = SoundManager::Instance(GetWorld())) manager->StopSound(sound);
}

} // namespace Tavrel::Core
