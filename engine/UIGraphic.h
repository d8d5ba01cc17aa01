#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Math.h"
#include "engine/Tintable.h"
#include "engine/UIRectTransform.h"

namespace Tavrel::Engine {

// What UI elements draw with. Positions are in the element's own space (its pivot at the
// origin, y up) and `toScreen` maps them to window pixels; `uv` selects the part of a
// picture, 0..1 with y down (row 0 at the top). A null picture draws plain colour.
class CanvasPainter {
public:
    virtual ~CanvasPainter() = default;
    virtual void DrawImage(const Texture* texture, const Affine2& toScreen, Rect local, Rect uv, Color tint) = 0;
    // Nine-slice: the picture's border is kept at `borderScale` local units per picture pixel.
    virtual void DrawSliced(const Texture* texture, const Affine2& toScreen, Rect local, float borderScale,
                            Color tint) = 0;
    // A polygon star-shaped around points[0], drawn as a fan from it; one uv per point.
    virtual void DrawPolygon(const Texture* texture, const Affine2& toScreen, const Vec2* points, const Vec2* uvs,
                             int count, Color tint) = 0;
    // Whether a picture not rasterised yet may be made now. A painter with a time budget
    // says no once it is spent; the graphic then leaves itself out and calls Deferred(), and
    // the frame is drawn once everything it needs is ready.
    virtual bool MayRasterise() { return true; }
    virtual void Deferred() {}
};

struct UIDrawState {
    Affine2 toScreen;       // element space to window pixels (display scale included)
    float alpha = 1.0f;     // of the canvas groups above
    float canvasScale = 1.0f;  // window pixels per canvas unit
    std::uint64_t frame = 0;
};

// Anything drawn on a canvas: pictures, text. A graphic that is a raycast target catches
// touches over its rectangle (even when fully transparent) and hides whatever is below.
class Graphic : public Behaviour, public Tintable {
public:
    Graphic() { uiRoles |= UIRole::kGraphic; }

    Color color = Color::White();
    bool raycastTarget = true;
    // Set by the button or toggle that uses this graphic: pressed and disabled looks.
    Color stateTint = Color::White();

    RectTransform& GetRect() const;
    // The colour drawn, with the state tint and the groups' alpha.
    Color DrawColor(float groupAlpha) const {
        Color c = color * stateTint;
        c.a *= groupAlpha;
        return c;
    }

    // Animators fade and tint graphics through their colour.
    void SetTint(Color tint) override { color = tint; }
    Color Tint() const override { return color; }

    virtual void DrawUI(CanvasPainter& painter, const UIDrawState& state) const = 0;
    // Whether a point in the element's space hits it.
    virtual bool RaycastLocal(Vec2 local) const;

protected:
    void OnAttached() override;

private:
    RectTransform* rect = nullptr;
};

} // namespace Tavrel::Engine
