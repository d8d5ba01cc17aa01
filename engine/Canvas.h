#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIRectTransform.h"

namespace Tavrel::Engine {

// The root of a UI: its children are UI elements, drawn over the world in hierarchy order.
// Canvas units are reference pixels of a 1080 x 1920 portrait screen, origin at the canvas
// centre, y up. In any window the reference area is scaled uniformly to fit
// (min(w / 1080, h / 1920)) and centred. Without `fillWindow` the canvas is that area alone;
// with it, the canvas's rectangle grows in one direction to cover the whole window, and
// elements placed with AnchorTo, Stretch or Cover follow the window whenever it changes
// shape (edges stay on edges, backdrops cover it all).
// Canvases draw by `sortingOrder` (higher on top); keep canvas objects at the root.
class Canvas : public Behaviour {
public:
    Canvas() { uiRoles |= UIRole::kCanvas; }
    ~Canvas() override;

    Vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    bool fillWindow = false;

    // Window pixels per canvas unit, for a window of `screen` pixels.
    float ScaleFactor(Vec2 screen) const;
    // The area of the window the canvas covers (pixels, y down).
    Rect ScreenRect(Vec2 screen) const;
    // The canvas's size in canvas units in a window of `screen` pixels: the reference
    // resolution, or with fillWindow the whole window (never smaller than the reference).
    Vec2 Size(Vec2 screen) const;
    // The canvas's own rectangle in canvas units, around the origin, in its world's window.
    Rect CanvasRect() const { return Rect::FromCenter({0, 0}, Size(ScreenSize())); }
    // Lays the canvas's elements out again if its size changed since the last time (the
    // window was resized): every rule of AnchorTo, Stretch and Cover is applied anew,
    // parents before children. True when it did. The world does this at the start of
    // every frame.
    bool Relayout();
    // Canvas units to window pixels (y down) and back.
    Affine2 CanvasToScreenMatrix(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2 screen) const { return CanvasToScreenMatrix(screen).Apply(canvasPoint); }
    Vec2 ScreenToCanvas(Vec2 pixel, Vec2 screen) const { return CanvasToScreenMatrix(screen).Inverse().Apply(pixel); }
    // The same for the window of the canvas's world (its platform's screen size).
    Vec2 ScreenSize() const;
    float ScaleFactor() const { return ScaleFactor(ScreenSize()); }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return CanvasToScreen(canvasPoint, ScreenSize()); }
    Vec2 ScreenToCanvas(Vec2 pixel) const { return ScreenToCanvas(pixel, ScreenSize()); }

    void Awake() override;

    // The enabled canvases of a world whose objects are shown, in hierarchy order (parents
    // before children, siblings in order), as a walk over the whole scene would meet them.
    static void CollectShown(const World& world, std::vector<Canvas*>& out);

private:
    void OnAttached() override;
    Vec2 laidOutSize{};
};

} // namespace Tavrel::Engine
