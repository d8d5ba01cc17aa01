#include "core/PlaySound.h"

#include "core/SoundManager.h"
#include "engine/World.h"

namespace Tavrel::Core {

void PlaySound::Play(const std::string& soundName) const {
    if (SoundManager* manager = SoundManager::Instance(GetWorld())) manager->PlaySound(soundName, false);
}

void PlaySound::PlayLooped(const std::string& soundName) const {
    if (SoundManager* manager = SoundManager::Instance(GetWorld())) manager->PlaySound(soundName, true);
}

void PlaySound::Stop(const std::string& soundName) const {
    if (SoundManager* manager = SoundManager::Instance(GetWorld())) manager->StopSound(soundName);
}

} // namespace Tavrel::Core
