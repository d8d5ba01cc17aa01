#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Fwd.h"

namespace Tavrel::Game::UI {

// The picture behind the board, one per block of 20 levels. It shows on the object's sprite,
// or on its UI image when it has no sprite.
class Background : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<Engine::Texture>> pictures;

    void SetBg(int level);
    // Levels 1-20 use picture 0, 21-40 picture 1, and so on.
    static int PictureIndex(int level);
};

} // namespace Tavrel::Game::UI
