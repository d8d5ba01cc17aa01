#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::UI {

// One of the three stars on the score bar: dull until its threshold is reached, then lit
// with a pop.
class ProgressStar : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Image> image;
    std::shared_ptr<Engine::Texture> onSprite;
    std::shared_ptr<Engine::Texture> offSprite;
    Engine::Handle<Engine::Animator> animator;

    void Awake() override;
    void Activate();
    // Back to the dull star, for a new attempt at the level.
    void Deactivate();
    bool IsLit() const { return lit; }

private:
    bool lit = false;
};

} // namespace Tavrel::Game::UI
