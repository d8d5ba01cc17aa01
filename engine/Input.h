#pragma once

#include <deque>

#include "engine/Math.h"

namespace Tavrel::Engine {

// Mouse and touch as one pointer, plus the back key (Escape, the phone's back button).
// Positions are in window pixels, origin at the top left, y down. Backends and scripted
// tests queue events between frames; each frame sees at most one press and one release.
class Input {
public:
    bool PointerPressedThisFrame() const { return pressedThisFrame; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame; }
    bool PointerHeld() const { return held; }
    Vec2 PointerPosition() const { return position; }
    bool BackKeyPressedThisFrame() const { return backThisFrame; }
    bool AnyKeyPressedThisFrame() const { return anyKeyThisFrame; }
    // A screen over everything (a platform's own screen) takes the back key for itself: the
    // rest of the frame no longer sees it.
    void ConsumeBackKey() { backThisFrame = false; }
    // Mouse wheel turned this frame, in notches: positive away from the player (scrolls up).
    float ScrollDeltaThisFrame() const { return scrollThisFrame; }

    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueBackKey();
    void QueueAnyKey();
    void QueueScroll(float notches);
    bool HasQueuedEvents() const { return !queue.empty(); }

    // Applies the queued events that fit into one frame; the rest wait for the next one.
    void BeginFrame();

private:
    enum class Kind { Down, Move, Up, Back, Key, Scroll };
    struct Event {
        Kind kind;
        Vec2 position;  // for Scroll: x holds the notches
    };
    std::deque<Event> queue;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    bool backThisFrame = false;
    bool anyKeyThisFrame = false;
    float scrollThisFrame = 0.0f;
    Vec2 position;
};

} // namespace Tavrel::Engine
