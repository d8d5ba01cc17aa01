#pragma once

#include <memory>

#include "engine/Fwd.h"
#include "engine/Renderer.h"

namespace Tavrel::Engine {

// A picture in the world, centred on its object, scaled and turned with it.
class Sprite : public Renderer {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<Texture> picture, Color tint = Color::White());

    std::shared_ptr<Texture> texture;
    // World units; zero: the picture's own size at its pixels per unit (100 by default).
    Vec2 size{0.0f, 0.0f};
    bool flipX = false;
    bool flipY = false;

    // The size drawn, before the object's scale (1 x 1 without a picture).
    Vec2 Size() const;
    // The axis-aligned box covering the drawn (scaled, turned) picture.
    Rect WorldBounds() const override;
    void Draw(Painter& painter) const override;
};

} // namespace Tavrel::Engine
