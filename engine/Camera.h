#pragma once

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Engine {

// An orthographic camera looking down at the world from its object's position (rotation
// is not used). `orthographicSize` is half the visible height in world units; the width
// follows the window's aspect.
//
// With `viewportAspect` set (say 1080/1920), the camera draws into the largest centred area
// of the window with that aspect and the rest is filled with `letterboxColor`, so a
// portrait game keeps its framing in a landscape window.
class Camera : public Behaviour {
public:
    ~Camera() override;

    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Hex(0x1B2440);
    float viewportAspect = 0.0f;  // width / height; 0: the whole window
    Color letterboxColor = Color::Black();

    // The main camera: the first active one tagged "MainCamera", else the first active one.
    static Camera* Main(World& world);

    // The part of a window of `screen` pixels the camera draws into (pixels, y down).
    Rect PixelRect(Vec2 screen) const;
    // Screen pixels per world unit.
    float PixelsPerUnit(Vec2 screen) const;
    // Window pixels (y down) to world units (y up) and back, for a window of `screen` pixels.
    Vec2 ScreenToWorld(Vec2 pixel, Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world, Vec2 screen) const;
    // The same for the window of the camera's world (its platform's screen size).
    Vec2 ScreenToWorld(Vec2 pixel) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // What the camera sees, in world units.
    Rect VisibleWorldRect(Vec2 screen) const;
    Rect VisibleWorldRect() const;

private:
    void OnAttached() override;
    Vec2 ScreenSize() const;
};

} // namespace Tavrel::Engine
