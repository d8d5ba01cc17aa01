#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::Popups {

// Swaps a picture between an "on" and an "off" look: the sound and music switches.
class SpriteSwapper : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Image> image;
    std::shared_ptr<Engine::Texture> enabledSprite;
    std::shared_ptr<Engine::Texture> disabledSprite;

    void SetEnabled(bool enabled);
    bool IsShowingEnabled() const { return showingEnabled; }

private:
    bool showingEnabled = true;
};

} // namespace Tavrel::Game::Popups
