/*
 * Works out a sprite's size in world units, then combines it with the object's scale, position and
 * rotation for both the bounds and the quad given to the painter.
 */
#include "engine/Sprite.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Texture.h"

namespace Tavrel::Engine {

Sprite::Sprite(std::shared_ptr<Texture> picture, Color tint) : texture(std::move(picture)) { color = tint; }

Vec2 Sprite::Size() const {
    // One non-zero component is enough: {2, 0} is returned as it is, and Draw then skips it.
    if (size.x != 0.0f || size.y != 0.0f) return size;
    if (!texture) return {1.0f, 1.0f};
    const float ppu = texture->pixelsPerUnit > 0.0f ? texture->pixelsPerUnit : 100.0f;
    return texture->Size() / ppu;
}

Rect Sprite::WorldBounds() const {
    const Transform& t = GetTransform();
    const Vec2 scale = t.LossyScale();
    const Vec2 s = Size();
    const float w = std::abs(s.x * scale.x), h = std::abs(s.y * scale.y);
    const float r = t.Rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
    // A 2 x 1 picture turned 45 degrees needs about 2.12 x 2.12.
    return Rect::FromCenter(t.Position(), {w * c + h * sn, w * sn + h * c});
}

void Sprite::Draw(Painter& painter) const {
    if (color.a <= 0.0f) return;
    const Transform& t = GetTransform();
    const Vec2 scale = t.LossyScale();
    // A negative scale already mirrors, so a flip on the same axis cancels it.
    Vec2 s = Vec2::Scale(Size(), scale);
    // A negative size mirrors the quad: that is how the painter is told to flip.
    if (flipX) s.x = -s.x;
    if (flipY) s.y = -s.y;
    if (s.x == 0.0f || s.y == 0.0f) return;
    painter.DrawQuad(texture.get(), t.Position(), s, t.Rotation(), color);
}

} // namespace Tavrel::Engine
