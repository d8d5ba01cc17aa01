#pragma once

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::UI {

// On each segment of the level map: once the map's scroll sensor (a collider tagged
// "Scroll") leaves this segment's trigger area, the next segment is shown. Segments are
// never hidden again, so a long map only builds what the player has scrolled near.
class NextMapEcript : public Engine::Behaviour {
public:
    static constexpr const char* kScrollTag = "Scroll";

    Engine::Handle<Engine::GameObject> prev;
    Engine::Handle<Engine::GameObject> next;

    void OnTriggerExit2D(Engine::Collider2D& other) override;
};

} // namespace Tavrel::Game::UI
