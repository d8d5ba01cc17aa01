#pragma once

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/UIEvent.h"
#include "engine/UIPointer.h"

namespace Tavrel::Engine {

// Vertical scrolling of a tall `content` rectangle inside a `viewport` (by default the
// scroll area's own rectangle, clipped when drawn). Dragging moves the content with the
// finger; let go and it glides on and slows down; pulled past an end it stretches with
// growing resistance and springs back. The content must be a child of the viewport.
class ScrollRect : public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    // Off: drags and the wheel leave the content where it is (a drag still never presses
    // what is under it).
    bool vertical = true;
    // Canvas units the content moves per notch of the mouse wheel.
    float scrollSensitivity = 160.0f;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of gliding
    UIEvent<float> onValueChanged;  // the vertical normalized position

    // 1 with the content's top at the viewport's top, 0 with its bottom at the bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float Velocity() const { return velocity; }
    void StopMovement() { velocity = 0.0f; }
    bool IsDragging() const { return dragging; }
    // How far the content is past the end it may reach (canvas units, 0 when within).
    float Overshoot() const;

    bool HandlesPress() const override { return false; }
    bool WantsDrag() const override { return true; }
    bool WantsScroll() const override { return true; }
    void OnScroll(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void Awake() override;
    void Update() override;

private:
    RectTransform* View() const;
    // The content's vertical extent in the viewport's space.
    void Bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;
    // The shift that would bring the content back within its limits.
    float OffsetToLimits(float extraShift) const;
    void MoveContentBy(float dy);
    float PointerY(Vec2 screenPixel) const;

    bool dragging = false;
    float velocity = 0.0f;
    float dragStartPointer = 0.0f;
    float dragStartContent = 0.0f;
    float lastContentY = 0.0f;
    float lastValue = -1.0f;
};

} // namespace Tavrel::Engine
