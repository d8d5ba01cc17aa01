/*
 * Keeps a number within its limits and shows it through a fill and a handle. A press or drag
 * becomes a fraction of the track in SetFromScreen and, like values set from code, ends in Set,
 * which stores it, moves the visuals and then notifies. Changing the limits, direction or
 * rectangles directly moves nothing until UpdateVisuals runs.
 */
#include "engine/UISlider.h"

#include <cmath>

#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"

namespace Tavrel::Engine {

Slider::Slider() { transition = Transition::ColorTint; }

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Limits given in reverse work too: from 10 down to 0, a value of 7.5 gives 0.25.
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    // A value can be set before the slider is on an object; Start lays out the visuals later.
    if (!gameObject) return;
    const Rect track = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->LocalRect() : Rect{};
    const float t = Reversed() ? 1.0f - NormalizedValue() : NormalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    auto along = [axis](Vec2 v) { return axis == 0 ? v.x : v.y; };
    const float start = along(track.min), length = along(track.Size());
    if (RectTransform* fill = fillRect.Get()) {
        if (auto* image = fill->GetComponent<Image>(); image && image->type == Image::Type::Filled) {
            image->fillMethod = Horizontal() ? Image::FillMethod::Horizontal : Image::FillMethod::Vertical;
            image->fillOrigin = Horizontal() ? (Reversed() ? Image::FillOrigin::Right : Image::FillOrigin::Left)
                                             : (Reversed() ? Image::FillOrigin::Top : Image::FillOrigin::Bottom);
            // The fill origin already carries the direction, so this takes the plain value and not
            // the reversed `t`.
            image->fillAmount = NormalizedValue();
        } else {
            // The fill grows from the start of the track to the value.
            const float from = Reversed() ? start + length : start;
            const float to = start + t * length;
            Vec2& size = fill->size;
            Vec2& pos = fill->GetTransform().localPosition;
            const float lo = std::min(from, to), extent = std::abs(to - from);
            if (axis == 0) {
                size.x = extent;
                pos.x = lo + fill->pivot.x * extent;
            } else {
                size.y = extent;
                pos.y = lo + fill->pivot.y * extent;
            }
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2& pos = handle->GetTransform().localPosition;
        (axis == 0 ? pos.x : pos.y) = start + t * length;
    }
}

void Slider::SetFromScreen(Vec2 screenPixel) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 local = rect->ScreenToLocal(screenPixel);
    const Rect track = rect->LocalRect();
    const float length = Horizontal() ? track.Size().x : track.Size().y;
    if (length <= 0.0f) return;
    // On that same track a touch at 50 gives 0.75, or 0.25 when reversed. Touches beyond the ends
    // are clamped by SetNormalizedValue.
    float t = Horizontal() ? (local.x - track.min.x) / length : (local.y - track.min.y) / length;
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable()) SetFromScreen(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    // Asked again on each move, so a slider made unusable during a drag stops following the
    // finger.
    if (IsInteractable()) SetFromScreen(data.position);
}

} // namespace Tavrel::Engine
