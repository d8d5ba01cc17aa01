#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Routine.h"

namespace Tavrel::Core {

// One pooled sound player: plays a clip, then gives its object back to the pool.
class SoundFx : public Engine::Behaviour {
public:
    Engine::AudioSource* audioSource = nullptr;

    void Awake() override;
    // A clip that does not loop gives the player back 0.1 s after its end; a looping one
    // plays until it is stopped (the sound manager's StopSound).
    void Play(const std::shared_ptr<Engine::AudioClip>& clip, bool loop);
    // Returns its own object to its pool.
    void DisableSoundFx();

private:
    Engine::Routine DisableAfter(float seconds);
    Engine::RoutineHandle pendingDisable;
};

} // namespace Tavrel::Core
