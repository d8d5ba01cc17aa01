/*
 * Builds the two sound objects of a scene and finds the clips they need. File names are gathered
 * from the resource roots once and kept with the resources, then each name is loaded through the
 * resource cache. The manager receives every clip found, while the music object receives only the
 * tracks of the sound table.
 */
#include "core/SoundSetup.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "core/BackgroundMusic.h"
#include "core/ObjectPool.h"
#include "core/SoundFx.h"
#include "core/SoundManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/World.h"

namespace Tavrel::Core {

namespace {

// The names of the clip files, sorted: the folders are read once per set of resources (every
// scene builds its sound objects, and every playtest game a scene).
std::shared_ptr<const std::set<std::string>> SoundNames(Engine::Resources& resources) {
    constexpr std::string_view kFolder = "Sounds";
    if (auto kept = std::static_pointer_cast<const std::set<std::string>>(resources.FindShared(kFolder))) return kept;
    auto names = std::make_shared<std::set<std::string>>();
    for (const auto& root : resources.Roots()) {
        std::error_code ec;
        // The error code keeps a root without this folder from throwing: the iterator is then
        // already at its end and the loop moves on to the next root.
        for (const auto& entry : std::filesystem::directory_iterator(root / kFolder, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            const std::string ext = entry.path().extension().string();
            // The set holds each stem once, so Win.wav and Win.ogg, or the same file in two roots,
            // give a single "Win". The extension must be in lower case.
            if (ext == ".wav" || ext == ".ogg") names->insert(entry.path().stem().string());
        }
    }
    resources.KeepShared(std::string(kFolder), names);
    return names;
}

} // namespace

std::vector<std::shared_ptr<Engine::AudioClip>> FindSoundClips(Engine::Resources& resources) {
    const auto names = SoundNames(resources);
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    for (const std::string& name : *names) {
        // Through the resource cache, so the board's own clips are the very same objects.
        if (auto clip = resources.LoadClip("Sounds/" + name)) clips.push_back(std::move(clip));
    }
    return clips;
}

SoundObjects CreateSoundObjects(Engine::World& world, Sound firstMusic) {
    Engine::World::ConstructionScope scope(world);
    SoundObjects made;

    made.music = world.CreateObject("BackgroundMusic");
    auto* source = made.music->AddComponent<Engine::AudioSource>();
    source->loop = true;
    auto* music = made.music->AddComponent<BackgroundMusic>();
    for (const Sound& track : Sounds::kMusic) {
        // Added without a null check, unlike the clips above, so that positions in audios stay
        // equal to those in Sounds::kMusic.
        music->audios.push_back(world.resources.LoadClip("Sounds/" + std::string(track.Name())));
    }
    // Sounds::MusicMap gives 1 and so the second track; a sound that is no music gives -1 and
    // leaves the source without a clip.
    const int first = Sounds::MusicIndex(firstMusic);
    if (first >= 0 && static_cast<std::size_t>(first) < music->audios.size()) {
        source->clip = music->audios[static_cast<std::size_t>(first)];
    }

    made.manager = world.CreateObject("SoundManager");
    auto* pool = made.manager->AddComponent<ObjectPool>();
    pool->templatePath = "SoundFx";
    pool->templateBuilder = [](Engine::GameObject& player) {
        player.AddComponent<Engine::AudioSource>();
        player.AddComponent<SoundFx>();
    };
    // SoundManager::Start registers this list, so it has to be filled before Start runs.
    made.manager->AddComponent<SoundManager>()->sounds = FindSoundClips(world.resources);
    return made;
}

} // namespace Tavrel::Core
