#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::UI {

// The word that cheers a cascade ("Good", "Super", "Yummy"). The label comes from an effect
// pool and goes back to it on its own after its show animation.
class ComplimentText : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Image> complimentImage;
    std::shared_ptr<Engine::Texture> goodSprite;
    std::shared_ptr<Engine::Texture> superSprite;
    std::shared_ptr<Engine::Texture> yummySprite;
    // Seven pictures: 0-1 for Good, 2-4 for Super, 5-6 for Yummy.
    std::vector<std::shared_ptr<Engine::Texture>> sprites;

    void SetComplimentType(ComplimentType type);
    // The pictures a type picks from, as the half-open index range [first, last).
    static bool SpriteRange(ComplimentType type, int& first, int& last);
};

} // namespace Tavrel::Game::UI
