#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// Clips every world renderer on its object and below it to `area` (world units): a piece
// sliding in from outside shows only once it crosses the edge. The nearest clip above a
// renderer holds; an empty area (the default) clips nothing.
class WorldClip : public Behaviour {
public:
    Rect area{};

    bool Clips() const { return IsEnabled() && area.Size().x > 0.0f && area.Size().y > 0.0f; }
};

} // namespace Tavrel::Engine
