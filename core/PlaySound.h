#pragma once

#include <string>

#include "engine/Component.h"

namespace Tavrel::Core {

// Lets scene objects and buttons play sounds by name through the sound manager.
class PlaySound : public Engine::Behaviour {
public:
    void Play(const std::string& soundName) const;
    void PlayLooped(const std::string& soundName) const;
    void Stop(const std::string& soundName) const;
};

} // namespace Tavrel::Core
