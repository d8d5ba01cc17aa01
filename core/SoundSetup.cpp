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

std::vector<std::shared_ptr<Engine::AudioClip>> FindSoundClips(Engine::Resources& resources) {
    std::set<std::string> names;
    for (const auto& root : resources.Roots()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root / "Sounds", ec)) {
            if (!entry.is_regular_file(ec)) continue;
            const std::string ext = entry.path().extension().string();
            if (ext == ".wav" || ext == ".ogg") names.insert(entry.path().stem().string());
        }
    }
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    for (const std::string& name : names) {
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
        music->audios.push_back(world.resources.LoadClip("Sounds/" + std::string(track.Name())));
    }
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
    made.manager->AddComponent<SoundManager>()->sounds = FindSoundClips(world.resources);
    return made;
}

} // namespace Tavrel::Core
