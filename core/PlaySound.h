#pragma once

#include "core/SoundTable.h"
#include "engine/Component.h"

namespace Tavrel::Core {

// Lets scene objects and buttons play sounds through the sound manager.
class PlaySound : public Engine::Behaviour {
public:
    void Play(Sound sound) const;
    void PlayLooped(Sound sound) const;
    void Stop(Sound sound) const;
};

} // namespace Tavrel::Core
