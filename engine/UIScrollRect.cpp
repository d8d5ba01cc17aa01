/*
 * Scrolls a content rectangle by changing its local y. The pointer and wheel handlers write that
 * y; Update then samples the finger's speed from it or, once the finger is up, glides, springs or
 * clamps the content, and reports the normalized position. The limits come from OffsetToLimits, a
 * signed shift back to an end, worked out from the extents that Bounds measures in the viewport's
 * space, y up.
 */
#include "engine/UIScrollRect.h"

#include <cmath>

#include "engine/UICanvasGroup.h"
#include "engine/UIRectTransform.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {

// Resistance past an end: the further out, the less the content follows the finger.
float RubberBand(float overStretch, float viewSize) {
    // The result nears viewSize without passing it: in a view 400 high, a pull of 100 shows as
    // about 48 and one of 400 as about 142.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` taking about `smoothTime` seconds.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and does not exceed 1 however long the frame. With smoothTime 0.1 and
    // dt 0.016, x is 0.32 and decay about 0.726: content at rest 100 away ends the frame about 96
    // away.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = 0.0f;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
    // What scrolls out of the viewport is not drawn and cannot be touched.
    if (RectTransform* v = View(); v && !v->GetComponent<RectMask>()) v->gameObject->AddComponent<RectMask>();
}

void ScrollRect::Bounds(float& cMin, float& cMax, float& vMin, float& vMax) const {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    const Rect v = view ? view->LocalRect() : Rect{};
    vMin = v.min.y;
    vMax = v.max.y;
    if (!c) {
        // Without content the extents equal the view's, which gives no offset and no range.
        cMin = vMin;
        cMax = vMax;
        return;
    }
    // The content's rectangle mapped up to the viewport (it may sit under a holder object).
    Affine2 m;
    // Each parent's map goes on the left, so a point passes through the content's own transform
    // first.
    for (const Transform* t = &c->GetTransform(); t && t != &view->GetTransform(); t = t->Parent())
        m = Affine2::TRS(t->localPosition, t->localRotation, t->localScale) * m;
    const Rect r = m.MapBounds(c->LocalRect());
    cMin = r.min.y;
    cMax = r.max.y;
}

// `extra` tests a position before it is taken. With a view from -200 to 200 and content from -800
// to 200, an extra of -50 lowers the top to 150 and the result is 50.
float ScrollRect::OffsetToLimits(float extra) const {
    float cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    cMin += extra;
    cMax += extra;
    // A short list stays pinned to the top.
    if (cMax - cMin <= vMax - vMin) return vMax - cMax;
    if (cMax < vMax) return vMax - cMax;
    if (cMin > vMin) return vMin - cMin;
    return 0.0f;
}

float ScrollRect::Overshoot() const { return std::abs(OffsetToLimits(0.0f)); }

void ScrollRect::MoveContentBy(float dy) {
    if (RectTransform* c = content.Get(); c && dy != 0.0f) c->GetTransform().localPosition.y += dy;
}

float ScrollRect::VerticalNormalizedPosition() const {
    float cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    const float range = (cMax - cMin) - (vMax - vMin);
    if (range <= 0.0f) return cMin > vMin ? 1.0f : 0.0f;
    return (vMin - cMin) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    float cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    const float range = (cMax - cMin) - (vMax - vMin);
    if (range <= 0.0f) return;
    // For content 1000 high in a view from -200 to 200 the range is 600, so 0.25 puts the
    // content's bottom at -350.
    const float wantMin = vMin - Clamp01(value) * range;
    MoveContentBy(wantMin - cMin);
    velocity = 0.0f;
}

float ScrollRect::PointerY(Vec2 screenPixel) const {
    const RectTransform* view = View();
    return view ? view->ScreenToLocal(screenPixel).y : 0.0f;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content || !vertical || !CanvasGroup::AllowsInteraction(*gameObject)) return;
    dragging = true;
    velocity = 0.0f;
    // Both starting points are kept because OnDrag works from the whole distance since the press,
    // not from step to step.
    dragStartPointer = PointerY(data.position);
    dragStartContent = content->GetTransform().localPosition.y;
    lastContentY = dragStartContent;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging || !content) return;
    float& y = content->GetTransform().localPosition.y;
    const float wanted = dragStartContent + (PointerY(data.position) - dragStartPointer);
    // Bounds reads the content where it is now, so the step to `wanted` goes in as the extra
    // shift.
    const float offset = OffsetToLimits(wanted - y);
    float next = wanted + offset;
    if (movementType == MovementType::Elastic && offset != 0.0f) {
        float vMin, vMax, cMin, cMax;
        Bounds(cMin, cMax, vMin, vMax);
        // `next` sits on the end and `offset` points back inside, so subtracting leaves the
        // content past the end by the damped distance.
        next -= RubberBand(offset, vMax - vMin);
    } else if (movementType == MovementType::Unrestricted) {
        next = wanted;
    }
    y = next;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging = false; }

// The wheel moves in steps and stops at the ends: no stretch, no glide.
void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!content || !vertical || dragging || data.scrollDelta == 0.0f) return;
    velocity = 0.0f;
    const float before = OffsetToLimits(0.0f);
    MoveContentBy(-data.scrollDelta * scrollSensitivity);
    const float after = OffsetToLimits(0.0f);
    // Only what the wheel pushed past an end is taken back.
    if (after != 0.0f && (before == 0.0f || (after > 0.0f) == (before > 0.0f))) {
        MoveContentBy(before == 0.0f ? after : after - before);
    }
}

void ScrollRect::Update() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = GetWorld().clock.deltaTime;
    float& y = c->GetTransform().localPosition.y;
    if (!vertical) velocity = 0.0f;
    if (dragging) {
        // The glide continues at the speed the finger had when it let go.
        if (inertia && dt > 0.0f) velocity = Lerp(velocity, (y - lastContentY) / dt, std::min(1.0f, dt * 10.0f));
    } else if (dt > 0.0f) {
        const float offset = movementType == MovementType::Unrestricted ? 0.0f : OffsetToLimits(0.0f);
        if (movementType == MovementType::Elastic && offset != 0.0f && std::abs(offset) < 0.01f) {
            y += offset;  // close enough: settle exactly on the end
            velocity = 0.0f;
        } else if (movementType == MovementType::Elastic && offset != 0.0f) {
            // `velocity` carries over from the glide, so content running past an end slows before
            // it turns back.
            y = SpringTowards(y, y + offset, velocity, elasticity, dt);
            if (std::abs(velocity) < 1.0f) velocity = 0.0f;
        } else if (inertia && velocity != 0.0f) {
            // Raising to dt makes the slowdown independent of frame rate: two half-second steps
            // keep 0.135 of the speed, as one whole second does.
            velocity *= std::pow(decelerationRate, dt);
            if (std::abs(velocity) < 1.0f) velocity = 0.0f;
            y += velocity * dt;
        } else {
            velocity = 0.0f;
        }
        if (movementType == MovementType::Clamped) {
            const float back = OffsetToLimits(0.0f);
            if (back != 0.0f) {
                y += back;
                velocity = 0.0f;
            }
        }
    }
    lastContentY = y;
    const float value = VerticalNormalizedPosition();
    // This also catches moves made by the wheel or by SetVerticalNormalizedPosition, which do not
    // notify by themselves.
    if (value != lastValue) {
        lastValue = value;
        onValueChanged.Invoke(value);
    }
}

} // namespace Tavrel::Engine
