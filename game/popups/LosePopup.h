#pragma once

#include <vector>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/popups/EndGamePopup.h"

namespace Tavrel::Game::Popups {

// The level is lost: the score, and the goals with crosses on the ones not reached, in the
// rain. The rain's sound loops (its template starts it on its sound player) until the popup
// is gone.
class LosePopup : public EndGamePopup {
public:
    // The characters by "avatar_selected": 0 girl, 1 boy.
    std::vector<Engine::Handle<Engine::GameObject>> avatars;

    void SetAvatar();

    void OnDestroy() override;
};

} // namespace Tavrel::Game::Popups
