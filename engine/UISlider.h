#pragma once

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/UIEvent.h"
#include "engine/UISelectable.h"

namespace Tavrel::Engine {

// A value between minValue and maxValue set by touching or dragging along the slider's
// rectangle. The fill (a child laid along the track, or a filled Image, whose fillAmount
// is then set) and the handle (a child moved along the track) show the value.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }
    // Moves the fill and the handle to the value (done on every change).
    void UpdateVisuals();

    bool WantsDrag() const override { return true; }
    bool DragStartsImmediately() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void Start() override;

private:
    void Set(float v, bool notify);
    void SetFromScreen(Vec2 screenPixel);
    bool Horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float value = 0.0f;
};

} // namespace Tavrel::Engine
