#include "engine/Input.h"

namespace Tavrel::Engine {

void Input::QueuePointerDown(Vec2 screen) { queue.push_back({Kind::Down, screen}); }
void Input::QueuePointerMove(Vec2 screen) { queue.push_back({Kind::Move, screen}); }
void Input::QueuePointerUp(Vec2 screen) { queue.push_back({Kind::Up, screen}); }
void Input::QueueBackKey() { queue.push_back({Kind::Back, {}}); }
void Input::QueueAnyKey() { queue.push_back({Kind::Key, {}}); }
void Input::QueueScroll(float notches) { queue.push_back({Kind::Scroll, {notches, 0.0f}}); }

void Input::BeginFrame() {
    pressedThisFrame = false;
    releasedThisFrame = false;
    backThisFrame = false;
    anyKeyThisFrame = false;
    scrollThisFrame = 0.0f;
    while (!queue.empty()) {
        const Event e = queue.front();
        // A second press or release in one frame waits, so no transition is lost.
        if (e.kind == Kind::Down && (pressedThisFrame || releasedThisFrame)) break;
        // A press is seen where it happened: later moves and the release come next frame.
        if ((e.kind == Kind::Up || e.kind == Kind::Move) && (pressedThisFrame || releasedThisFrame)) break;
        queue.pop_front();
        switch (e.kind) {
        case Kind::Down:
            if (held) break;  // already down: a stray repeat
            pressedThisFrame = true;
            held = true;
            position = e.position;
            break;
        case Kind::Move: position = e.position; break;
        case Kind::Up:
            if (!held) break;
            releasedThisFrame = true;
            held = false;
            position = e.position;
            break;
        case Kind::Back: backThisFrame = true; break;
        case Kind::Key: anyKeyThisFrame = true; break;
        case Kind::Scroll: scrollThisFrame += e.position.x; break;
        }
    }
}

} // namespace Tavrel::Engine
