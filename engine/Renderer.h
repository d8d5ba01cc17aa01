#pragma once

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// What a Renderer draws with, in world units (y up). The backend maps it through the camera.
class Painter {
public:
    virtual ~Painter() = default;
    // A textured (or, with nullptr, plain) quad centred at `center`, `size` world units large,
    // rotated `degrees` counter-clockwise, tinted by `tint` (alpha included).
    virtual void DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float degrees, Color tint) = 0;
};

// Anything drawn in the world (sprites, particles, world text). Higher `sortingOrder` is
// drawn later, on top; equal orders keep the hierarchy order.
class Renderer : public Behaviour {
public:
    int sortingOrder = 0;
    Color color = Color::White();
    bool visible = true;

    // The area it covers in world units.
    virtual Rect WorldBounds() const { return Rect::FromCenter(GetTransform().Position(), {0, 0}); }
    virtual void Draw(Painter& /*painter*/) const {}
};

} // namespace Tavrel::Engine
