#pragma once

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// A touch (or mouse press) as the UI sees it. Positions are window pixels, y down.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;                 // since the last event of this touch
    GameObject* pressedObject = nullptr;  // the raycast target first touched
    const Canvas* canvas = nullptr;       // the canvas of that target
    bool dragging = false;
    float scrollDelta = 0.0f;   // wheel notches of a scroll event, positive away from the player
};

// A behaviour that reacts to touches on its object or on anything below it that is a
// raycast target (a button's label passes its touches up to the button).
//   press:  OnPointerDown, then OnPointerUp, and OnPointerClick when released over it;
//   drag:   a handler that WantsDrag gets OnBeginDrag / OnDrag / OnEndDrag once the touch
//           moves past the drag threshold (at once when DragStartsImmediately). When the
//           drag goes to a different handler (a list scrolled by dragging on one of its
//           buttons) the press handler gets OnPointerUp and no click.
//   wheel:  a handler that WantsScroll gets OnScroll for the wheel turned over it.
// Handlers under a non-interactable canvas group get nothing (the touch is still caught).
class PointerHandler : public Behaviour {
public:
    virtual bool HandlesPress() const { return true; }
    virtual bool WantsDrag() const { return false; }
    virtual bool DragStartsImmediately() const { return false; }
    virtual bool WantsScroll() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

} // namespace Tavrel::Engine
