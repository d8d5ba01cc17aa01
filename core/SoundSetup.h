#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::Core {

// The music of the home, map and game scenes; BackgroundMusic::ChangeMusic counts in this order.
inline constexpr std::array<std::string_view, 3> kMusicNames = {"Music_Home", "Music_Map", "Music_Game"};

struct SoundObjects {
    Engine::GameObject* manager = nullptr;
    Engine::GameObject* music = nullptr;
};

// Every clip in the "Sounds" folder of the resource roots (.wav or .ogg), named after its
// file, sorted by name; a name found in an earlier root hides the same name in later ones.
std::vector<std::shared_ptr<Engine::AudioClip>> FindSoundClips(Engine::Resources& resources);

// Builds the "SoundManager" object (with its pool of sound players and every clip of
// FindSoundClips) and the "BackgroundMusic" object (the music of kMusicNames, looping,
// starting with `firstMusic`). Every scene may build them: when the game already has its
// sound objects, the new copies remove themselves.
SoundObjects CreateSoundObjects(Engine::World& world, int firstMusic = 0);

} // namespace Tavrel::Core
