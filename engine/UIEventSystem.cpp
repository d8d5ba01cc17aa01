#include "engine/UIEventSystem.h"

#include <algorithm>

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

namespace {

// What a touch needs to know of a UI object on its way down: where its element sits in
// window pixels, and what the groups and masks above it allow. The drawing's walk carries
// more (alpha, display scales); a press only needs this, and it comes once per touch over a
// HUD of fifty objects, most of them plain pictures that let touches through.
struct RayState {
    Affine2 layout;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

struct RaySearch {
    Vec2 point;
    const Canvas* canvas = nullptr;
    std::optional<EventSystem::Hit>& best;
};

// The object's raycast targets under the point; the last one wins, being drawn last.
void HitGraphics(GameObject& object, const RayState& state, RaySearch& search) {
    if (!(object.UIRoles() & UIRole::kGraphic)) return;  // a grouping object draws nothing
    bool mapped = false;
    Vec2 local;
    for (const auto& c : object.Components()) {
        if (!(c->UIRoles() & UIRole::kGraphic)) continue;
        // Only a graphic's constructor marks a component so.
        auto* g = static_cast<Graphic*>(c.get());
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        if (!mapped) {
            local = state.layout.Inverse().Apply(search.point);
            mapped = true;
        }
        if (g->RaycastLocal(local)) search.best = EventSystem::Hit{&object, g, search.canvas, state.interactable};
    }
}

// Visits the object and what is below it in drawing order, with the very arithmetic of the
// drawing's walk, so a touch lands on what is seen.
void RaycastBelow(GameObject& object, const RayState& parent, RaySearch& search);

void RaycastChildren(const Transform& t, const RayState& state, RaySearch& search) {
    for (Transform* child : t.Children()) {
        // A canvas inside a canvas draws on its own, in its own order.
        if (child->gameObject->UIRoles() & UIRole::kCanvas) continue;
        RaycastBelow(*child->gameObject, state, search);
    }
}

void RaycastBelow(GameObject& object, const RayState& parent, RaySearch& search) {
    if (!object.ActiveInHierarchy()) return;
    const Transform& t = object.transform;
    RayState state = parent;
    state.layout = parent.layout * Affine2::TRS(t.localPosition, t.localRotation, t.localScale);
    bool blocks = true;
    if (object.UIRoles() & (UIRole::kCanvasGroup | UIRole::kRectMask)) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        for (const auto& c : object.Components()) {
            if (auto* group = ComponentCast<const CanvasGroup>(c.get())) {
                state.interactable = state.interactable && group->interactable;
                blocks = blocks && group->blocksRaycasts;
            } else if (rect && ComponentCast<const RectMask>(c.get())) {
                Rect r = state.layout.MapBounds(rect->LocalRect());
                if (state.clipped) {
                    r = {{std::max(r.min.x, state.clip.min.x), std::max(r.min.y, state.clip.min.y)},
                         {std::min(r.max.x, state.clip.max.x), std::min(r.max.y, state.clip.max.y)}};
                    if (r.max.x < r.min.x) r.max.x = r.min.x;
                    if (r.max.y < r.min.y) r.max.y = r.min.y;
                }
                state.clip = r;
                state.clipped = true;
            }
        }
    }
    // A group that lets touches through does so for everything below it.
    if (!blocks) return;
    if (!state.clipped || state.clip.Contains(search.point)) HitGraphics(object, state, search);
    RaycastChildren(t, state, search);
}

} // namespace

std::optional<EventSystem::Hit> EventSystem::Raycast(Vec2 p) const {
    std::optional<Hit> best;
    UIWalk::CollectCanvases(world, canvases);
    const Vec2 screen = Screen();
    // Everything is visited in drawing order, so the last hit is the one drawn on top.
    for (const Canvas* canvas : canvases) {
        GameObject& root = *canvas->gameObject;
        if (!root.ActiveInHierarchy()) continue;
        RaySearch search{p, canvas, best};
        RayState state;
        state.layout = canvas->CanvasToScreenMatrix(screen);
        // The canvas object is the space itself: its own transform is not applied, and its
        // rectangle is the window's (the drawing sets it the same way).
        if (auto* rect = root.GetComponent<RectTransform>()) rect->size = canvas->Size(screen);
        bool blocks = true;
        for (const auto& c : root.Components()) {
            if (auto* group = ComponentCast<const CanvasGroup>(c.get())) {
                state.interactable = state.interactable && group->interactable;
                blocks = blocks && group->blocksRaycasts;
            }
        }
        if (!blocks) continue;
        HitGraphics(root, state, search);
        RaycastChildren(root.transform, state, search);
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
