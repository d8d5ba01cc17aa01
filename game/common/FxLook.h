#pragma once

#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Math.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// What an effect may want to know of the explosion it shows, told once it has been placed:
// the picture of the piece that went (to pop it), its colour, the line a stripe sweeps, where
// a colour bomb's beam comes from, the area a blast covers, the points a match scored.
// Anything left unset is not known; an effect uses what suits it and ignores the rest.
struct FxCue {
    std::shared_ptr<Engine::Texture> picture;
    std::optional<CandyColor> color;
    // Both ends of a swept line, in world units.
    std::optional<Engine::Vec2> lineFrom;
    std::optional<Engine::Vec2> lineTo;
    // Where a beam to this effect starts.
    std::optional<Engine::Vec2> source;
    // The width and height a blast covers.
    std::optional<Engine::Vec2> area;
    int points = 0;
    // Seconds the effect waits before it plays: a special candy set off in the same moment
    // as another waits its turn. Until then a popped piece's picture stands in its cell.
    float delay = 0.0f;
};

// The behaviour of an effect that dresses itself from a cue. Effects without one play as
// they are; the board's rules never read anything back.
class FxLook : public Engine::Behaviour {
public:
    virtual void Dress(const FxCue& cue) = 0;
};

} // namespace Tavrel::Game::Common
