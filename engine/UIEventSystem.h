#pragma once

#include <optional>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/UIPointer.h"
#include "engine/WorldSystem.h"

namespace Tavrel::Engine {

// Delivers the pointer to the UI, each frame before any Update. A press goes to the topmost
// raycast target under it (the canvas with the highest sortingOrder, then the element
// drawn last), skipping hidden objects, disabled graphics, groups that let touches
// through and whatever a mask clips away; the handlers above that target get the press,
// the drag, the release and the click. Made by the first canvas of a world.
class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& world);

    struct Hit {
        GameObject* object = nullptr;
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;
        bool interactable = true;  // the canvas groups above allow interaction
    };
    // The topmost raycast target at a window pixel, if any.
    std::optional<Hit> Raycast(Vec2 screenPixel) const;

    // For game code that handles touches itself: the pointer is over the UI now, the
    // press of this frame landed on the UI, the touch held now began on the UI.
    bool IsPointerOverUI() const;
    bool PointerDownOnUIThisFrame() const { return downOnUI; }
    bool IsPointerCapturedByUI() const { return captured; }

    PointerHandler* PressedHandler() const { return press.Get(); }
    // The pressed handler is still under the pointer (a button shows itself pressed).
    bool PressedHandlerUnderPointer() const { return pressInside; }
    PointerHandler* DragHandler() const { return drag.Get(); }
    bool IsDragging() const { return dragging; }

    // How far a touch moves before it counts as a drag, in canvas units.
    float dragThreshold = 24.0f;

    void OnInput(World& world) override;

private:
    Vec2 Screen() const;
    static PointerHandler* FindHandler(GameObject* from, bool wantDrag);
    static bool Usable(const PointerHandler* handler);
    void BeginTouch(Vec2 position);
    void MoveTouch(Vec2 position);
    void EndTouch(Vec2 position);
    void Scroll(Vec2 position, float notches);
    void Reset();

    World& world;
    Handle<PointerHandler> press;
    Handle<PointerHandler> drag;
    Handle<GameObject> pressedObject;
    Handle<Canvas> pressCanvas;
    float thresholdPixels = 24.0f;
    bool captured = false;
    bool downOnUI = false;
    bool dragging = false;
    bool pressInside = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
    mutable std::uint64_t overFrame = ~std::uint64_t(0);
    mutable Vec2 overPosition;
    mutable bool overUI = false;
    mutable std::vector<Canvas*> canvases;
};

} // namespace Tavrel::Engine
