#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Fwd.h"

namespace Tavrel::Core {

// The persistent music player: one per game, surviving scene changes; its mute state
// follows the "music_enabled" preference.
class BackgroundMusic : public Engine::Behaviour {
public:
    // The music of the game, by position (the loading bar picks one per scene).
    std::vector<std::shared_ptr<Engine::AudioClip>> audios;
    Engine::AudioSource* audioSource = nullptr;
    // Kept here because it must outlive scenes: the end-of-level ads count with it.
    int adCounter = 0;

    // The music player of the current world (or of `world`); nullptr when there is none.
    static BackgroundMusic* Instance();
    static BackgroundMusic* Instance(const Engine::World& world);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Plays the music at `index` of `audios` from its start; an index out of range or a
    // missing clip leaves the music as it is.
    void ChangeMusic(int index);

private:
    bool duplicate = false;
};

} // namespace Tavrel::Core
