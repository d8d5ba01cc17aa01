/*
 * Holds the 2D matrix arithmetic of the UI and the placing of rectangles within their parents.
 * Points go from element to canvas by multiplying the transforms of the parents up to the canvas,
 * and come back through the inverse. AnchorTo, Stretch and Cover each store a rule and apply it at
 * once through Relayout, which can be run again to fit a changed parent.
 */
#include "engine/UIRectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Tavrel::Engine {

Affine2 Affine2::Inverse() const {
    const float det = Determinant();
    // A matrix squashed flat, such as by a zero scale, has no inverse; the zero matrix returned
    // sends every point to the origin instead of to infinity.
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float id = 1.0f / det;
    const float na = d * id, nb = -b * id, nc = -c * id, nd = a * id;
    return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
}

bool Affine2::IsAxisAligned() const {
    // The tolerance grows with the scale, so tiny and huge elements are judged alike. A quarter
    // turn does not count as aligned, as its a and d are near zero.
    const float scale = std::abs(a) + std::abs(d) + 1e-12f;
    return std::abs(b) <= 1e-5f * scale && std::abs(c) <= 1e-5f * scale;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    // Without rotation the off-diagonal terms are exactly zero and no sine or cosine is needed.
    if (degrees == 0.0f) return {s.x, 0, 0, s.y, t.x, t.y};
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Rect Affine2::MapBounds(const Rect& r) const {
    // All four corners are mapped because rotation or a negative scale can make any of them the
    // extreme one.
    const Vec2 p[4] = {Apply(r.min), Apply({r.max.x, r.min.y}), Apply(r.max), Apply({r.min.x, r.max.y})};
    Rect out{p[0], p[0]};
    for (const Vec2& q : p) {
        out.min = {std::min(out.min.x, q.x), std::min(out.min.y, q.y)};
        out.max = {std::max(out.max.x, q.x), std::max(out.max.y, q.y)};
    }
    return out;
}

Canvas* RectTransform::GetCanvas() const { return gameObject->GetComponentInParent<Canvas>(); }

Affine2 RectTransform::LocalToCanvas() const {
    Affine2 m;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (t->gameObject->GetComponent<Canvas>()) break;  // the canvas is the space itself
        // The parent's matrix goes on the left, so the child's is applied first: a child at x 10
        // under a parent at x 100 with scale 2 lands at 120.
        m = Affine2::TRS(t->localPosition, t->localRotation, t->localScale) * m;
    }
    return m;
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    Transform& t = GetTransform();
    Affine2 parentToCanvas;
    if (Transform* p = t.Parent(); p && !p->gameObject->GetComponent<Canvas>()) {
        if (auto* pr = p->gameObject->GetComponent<RectTransform>()) {
            parentToCanvas = pr->LocalToCanvas();
        } else {
            // A plain parent without a rectangle still moves its children, so the same product is
            // built here by hand.
            for (const Transform* q = p; q && !q->gameObject->GetComponent<Canvas>(); q = q->Parent())
                parentToCanvas = Affine2::TRS(q->localPosition, q->localRotation, q->localScale) * parentToCanvas;
        }
    }
    // localPosition is measured in the parent's space, so the canvas point is taken back through
    // the parents only, leaving out this element's own transform.
    t.localPosition = parentToCanvas.Inverse().Apply(canvasPoint);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPixel) const {
    const Canvas* canvas = GetCanvas();
    // With no canvas above there is no space to convert to, and the pixel comes back unchanged.
    if (!canvas) return screenPixel;
    return LocalToCanvas().Inverse().Apply(canvas->ScreenToCanvas(screenPixel));
}

Rect RectTransform::ParentRect() const {
    const Transform* p = GetTransform().Parent();
    if (!p) return {};
    if (auto* canvas = p->gameObject->GetComponent<Canvas>()) return canvas->CanvasRect();
    if (auto* pr = p->gameObject->GetComponent<RectTransform>()) return pr->LocalRect();
    return {};
}

void RectTransform::AnchorTo(Vec2 anchor, Vec2 offset) {
    rule = Rule::Anchor;
    ruleAnchor = anchor;
    ruleOffset = offset;
    Relayout();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    rule = Rule::Stretch;
    ruleInsets[0] = left;
    ruleInsets[1] = bottom;
    ruleInsets[2] = right;
    ruleInsets[3] = top;
    Relayout();
}

void RectTransform::Cover() {
    rule = Rule::Cover;
    // Kept before Relayout overwrites size, so later layouts scale from the size given here.
    coverSize = size;
    Relayout();
}

void RectTransform::Relayout() {
    if (rule == Rule::None) return;
    const Rect parent = ParentRect();
    switch (rule) {
    case Rule::Anchor:
        // The anchor is a fraction of the parent: (1, 1) with offset (-20, -20) puts the pivot 20
        // units in from the top right corner.
        GetTransform().localPosition = parent.min + Vec2::Scale(parent.Size(), ruleAnchor) + ruleOffset;
        break;
    case Rule::Stretch: {
        const float left = ruleInsets[0], bottom = ruleInsets[1], right = ruleInsets[2], top = ruleInsets[3];
        // Insets wider than the parent give zero, not a negative size: 60 and 60 in a width of 100
        // leave 0.
        size = {std::max(0.0f, parent.Size().x - left - right), std::max(0.0f, parent.Size().y - bottom - top)};
        GetTransform().localPosition = parent.min + Vec2{left, bottom} + Vec2::Scale(size, pivot);
        break;
    }
    case Rule::Cover: {
        if (coverSize.x <= 0.0f || coverSize.y <= 0.0f) break;
        // The larger ratio fills both directions and lets the other overflow: 1000 by 500 over
        // 1200 by 2400 takes 4.8, not 1.2, and becomes 4800 by 2400.
        const float k = std::max(parent.Size().x / coverSize.x, parent.Size().y / coverSize.y);
        size = coverSize * k;
        // The pivot's point of the parent holds the pivot: a backdrop pivoted on its bottom
        // edge keeps its ground in view and loses sky.
        GetTransform().localPosition = parent.min + Vec2::Scale(parent.Size(), pivot);
        break;
    }
    case Rule::None: break;
    }
}

} // namespace Tavrel::Engine
