#pragma once

#include <memory>
#include <vector>

#include "core/SoundTable.h"
#include "engine/Fwd.h"

namespace Tavrel::Core {

struct SoundObjects {
    Engine::GameObject* manager = nullptr;
    Engine::GameObject* music = nullptr;
};

// Every clip in the "Sounds" folder of the resource roots (.wav or .ogg), named after its
// file, sorted by name; a name found in an earlier root hides the same name in later ones.
// The folders are read once per set of resources (and their copies); adding a root reads them
// again.
std::vector<std::shared_ptr<Engine::AudioClip>> FindSoundClips(Engine::Resources& resources);

// Builds the "SoundManager" object (with its pool of sound players and every clip of
// FindSoundClips) and the "BackgroundMusic" object (the music of the sound table, in its
// order, looping, starting with `firstMusic`). Every scene may build them: when the game already has its
// sound objects, the new copies remove themselves.
SoundObjects CreateSoundObjects(Engine::World& world, Sound firstMusic = Sounds::MusicHome);

} // namespace Tavrel::Core
