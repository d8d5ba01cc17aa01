#pragma once

#include "engine/Component.h"
#include "engine/Resources.h"

namespace Tavrel::Game::Common {

// Placed in every scene that may be entered first: makes the game manager unless the game
// already has one, so the first scene makes it and later scenes use that one.
class Loader : public Engine::Behaviour {
public:
    // The manager's object template (PuzzleMatchManager::BuildObject unless set otherwise).
    Engine::TemplateBuilder gameManager;

    Loader();
    void Awake() override;
};

} // namespace Tavrel::Game::Common
