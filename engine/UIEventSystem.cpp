#include "engine/UIEventSystem.h"

#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIGraphic.h"
#include "engine/UIWalk.h"

namespace Tavrel::Engine {

EventSystem::EventSystem(World& w) : world(w) {}

Vec2 EventSystem::Screen() const {
    return {float(std::max(1, world.platform.screenWidth)), float(std::max(1, world.platform.screenHeight))};
}

std::optional<EventSystem::Hit> EventSystem::Raycast(Vec2 p) const {
    std::optional<Hit> best;
    UIWalk::CollectCanvases(world, canvases);
    const Vec2 screen = Screen();
    // Everything is visited in drawing order, so the last hit is the one drawn on top.
    for (const Canvas* canvas : canvases) {
        UIWalk::Walk(*canvas, screen, [&](const UINode& node) {
            if (!node.blocksRaycasts || (node.clipped && !node.clip.Contains(p))) return;
            bool mapped = false;
            Vec2 local;
            for (const auto& c : node.object->Components()) {
                auto* g = ComponentCast<Graphic>(c.get());
                if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
                if (!mapped) {
                    local = node.layout.Inverse().Apply(p);
                    mapped = true;
                }
                if (g->RaycastLocal(local)) best = Hit{node.object, g, node.canvas, node.interactable};
            }
        });
    }
    return best;
}

bool EventSystem::IsPointerOverUI() const {
    const Vec2 p = world.input.PointerPosition();
    if (overFrame != world.clock.frameCount || overPosition != p) {
        overFrame = world.clock.frameCount;
        overPosition = p;
        overUI = Raycast(p).has_value();
    }
    return overUI;
}

PointerHandler* EventSystem::FindHandler(GameObject* from, bool wantDrag) {
    for (GameObject* o = from; o; o = o->transform.Parent() ? o->transform.Parent()->gameObject : nullptr) {
        for (const auto& c : o->Components()) {
            auto* h = ComponentCast<PointerHandler>(c.get());
            if (!h || !h->IsActiveAndEnabled()) continue;
            if (wantDrag ? h->WantsDrag() : h->HandlesPress()) return h;
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool EventSystem::Usable(const PointerHandler* h) {
    return h && h->IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*h->gameObject);
}

void EventSystem::OnInput(World&) {
    const Input& in = world.input;
    downOnUI = false;
    const Vec2 p = in.PointerPosition();
    if (in.PointerPressedThisFrame()) {
        BeginTouch(p);
    } else if (captured && in.PointerHeld()) {
        MoveTouch(p);
    }
    if (in.PointerReleasedThisFrame() && captured) EndTouch(p);
    if (captured && !in.PointerHeld() && !in.PointerReleasedThisFrame()) Reset();  // a lost release
    if (in.ScrollDeltaThisFrame() != 0.0f) Scroll(p, in.ScrollDeltaThisFrame());
}

// The wheel goes to what is under the pointer, like a touch: a popup over a list keeps it.
void EventSystem::Scroll(Vec2 p, float notches) {
    const auto hit = Raycast(p);
    if (!hit || !hit->interactable) return;
    for (GameObject* o = hit->object; o; o = o->transform.Parent() ? o->transform.Parent()->gameObject : nullptr) {
        for (const auto& c : o->Components()) {
            auto* h = ComponentCast<PointerHandler>(c.get());
            if (!h || !h->WantsScroll() || !Usable(h)) continue;
            PointerEventData data{p, p, {}, hit->object, hit->canvas, false};
            data.scrollDelta = notches;
            h->OnScroll(data);
            return;
        }
        if (o->GetComponent<Canvas>()) break;
    }
}

void EventSystem::BeginTouch(Vec2 p) {
    if (captured) EndTouch(lastPosition);
    Reset();
    const auto hit = Raycast(p);
    if (!hit) return;
    captured = true;
    downOnUI = true;
    pressPosition = lastPosition = p;
    pressedObject = hit->object;
    pressCanvas = const_cast<Canvas*>(hit->canvas);
    thresholdPixels = std::max(2.0f, dragThreshold * hit->canvas->ScaleFactor(Screen()));
    PointerHandler* pressHandler = FindHandler(hit->object, false);
    PointerHandler* dragHandler = FindHandler(hit->object, true);
    press = Usable(pressHandler) ? pressHandler : nullptr;
    drag = Usable(dragHandler) ? dragHandler : nullptr;
    PointerEventData data{p, p, {}, hit->object, hit->canvas, false};
    if (press) {
        pressInside = true;
        press->OnPointerDown(data);
    }
    if (drag && drag->DragStartsImmediately()) {
        dragging = true;
        data.dragging = true;
        drag->OnBeginDrag(data);
    }
}

void EventSystem::MoveTouch(Vec2 p) {
    if (p == lastPosition) return;
    PointerEventData data{p, pressPosition, p - lastPosition, pressedObject.Get(), pressCanvas.Get(), dragging};
    lastPosition = p;
    if (!dragging && drag && Vec2::Distance(p, pressPosition) >= thresholdPixels) {
        dragging = true;
        data.dragging = true;
        // A list dragged by one of its buttons: the button lets go and will not click.
        if (press && press.Get() != drag.Get()) {
            press->OnPointerUp(data);
            press = nullptr;
            pressInside = false;
        }
        if (drag) drag->OnBeginDrag(data);
    }
    if (dragging && drag) drag->OnDrag(data);
    if (press) {
        const auto hit = Raycast(p);
        pressInside = hit && FindHandler(hit->object, false) == press.Get();
    }
}

void EventSystem::EndTouch(Vec2 p) {
    if (p != lastPosition && dragging) MoveTouch(p);
    PointerEventData data{p, pressPosition, p - lastPosition, pressedObject.Get(), pressCanvas.Get(), dragging};
    if (PointerHandler* h = press.Get(); h && h->IsActiveAndEnabled()) {
        h->OnPointerUp(data);
        // A click is a release over what was pressed.
        const auto hit = Raycast(p);
        if (press && hit && FindHandler(hit->object, false) == press.Get() && Usable(press.Get()))
            press->OnPointerClick(data);
    }
    if (dragging && drag && drag->IsActiveAndEnabled()) drag->OnEndDrag(data);
    Reset();
}

void EventSystem::Reset() {
    press = nullptr;
    drag = nullptr;
    pressedObject = nullptr;
    pressCanvas = nullptr;
    captured = false;
    dragging = false;
    pressInside = false;
}

} // namespace Tavrel::Engine
