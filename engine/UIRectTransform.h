#pragma once

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This map applied after `o`.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const;
    bool IsAxisAligned() const;
    // Translation, then rotation by `degrees` counter-clockwise, then scale: a transform's map.
    static Affine2 TRS(Vec2 translation, float degrees, Vec2 scale);
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // The axis-aligned box covering `r` once mapped.
    Rect MapBounds(const Rect& r) const;
};

// The rectangle of a UI element. Its object's transform places the pivot: the local
// position is the pivot's offset from the parent's pivot, in canvas units (reference
// pixels, y up); scale and rotation turn the rectangle about its pivot.
class RectTransform : public Component {
public:
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle: (0, 0) bottom left, (0.5, 0.5) centre
    // Extra drawn scale about the pivot, not used for touches: a pressed button squashing
    // must not slip out from under the finger.
    Vec2 displayScale{1.0f, 1.0f};

    // The rectangle in its own space, the pivot at the origin.
    Rect LocalRect() const { return {{-pivot.x * size.x, -pivot.y * size.y}, {(1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y}}; }
    // The canvas this element is drawn on (the nearest one above it, or on its own object).
    Canvas* GetCanvas() const;
    // Maps this element's space to its canvas's units (the canvas centre at the origin).
    Affine2 LocalToCanvas() const;
    Vec2 CanvasPosition() const { return LocalToCanvas().Apply({0, 0}); }
    void SetCanvasPosition(Vec2 canvasPoint);
    Rect CanvasBounds() const { return LocalToCanvas().MapBounds(LocalRect()); }
    // A window pixel (y down) in this element's space, for the window of its world.
    Vec2 ScreenToLocal(Vec2 screenPixel) const;
    bool ContainsScreenPoint(Vec2 screenPixel) const { return LocalRect().Contains(ScreenToLocal(screenPixel)); }

    // Layout against the parent's rectangle. Each of these is a rule the element keeps: when
    // its canvas changes size (a window resized), the canvas applies it again.
    // Places the pivot at `anchor` (0..1 of the parent's rectangle, e.g. {0.5, 1} its top
    // centre) plus `offset`.
    void AnchorTo(Vec2 anchor, Vec2 offset = {});
    // Fills the parent's rectangle, less the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Covers the parent's rectangle keeping the proportions of the size it has now: a
    // backdrop that fills any window, cropped rather than squashed. The pivot stays on the
    // parent's matching point (centred by default; pivoted on its bottom edge, the picture
    // keeps its bottom in view).
    void Cover();
    // Applies the element's rule again against its parent's rectangle as it is now.
    void Relayout();
    // Forgets the rule: the element stays where it is when the canvas changes size.
    void ClearLayoutRule() { rule = Rule::None; }
    // The parent's rectangle in the parent's space (empty at the origin without one).
    Rect ParentRect() const;

private:
    enum class Rule : unsigned char { None, Anchor, Stretch, Cover };
    Rule rule = Rule::None;
    Vec2 ruleAnchor{};
    Vec2 ruleOffset{};
    float ruleInsets[4] = {0, 0, 0, 0};
    Vec2 coverSize{};
};

} // namespace Tavrel::Engine
