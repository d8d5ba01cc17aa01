/*
 * Finds a world's main camera and converts between window pixels and world units. Cameras add
 * themselves to a per-world list when attached and leave it when destroyed; Main uses that list to
 * avoid a scene walk when at most one camera is on show. The conversions build on each other:
 * PixelRect gives the drawn area, PixelsPerUnit scales by its height, and both mapping directions
 * measure from its centre, which shows the camera's position.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Platform.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {

// Every camera of a world, shown or not: a scene with one camera on show needs no walk over
// all its objects to find it.
class CameraList final : public WorldSystem {
public:
    explicit CameraList(World&) {}
    std::vector<Camera*> cameras;
};

// Depth first in hierarchy order; stops at the first tagged camera.
Camera* FindMain(const Transform& t, Camera*& first) {
    // An inactive object ends the search of its whole subtree.
    if (!t.gameObject->ActiveInHierarchy()) return nullptr;
    for (const auto& c : t.gameObject->Components()) {
        auto* cam = ComponentCast<Camera>(c.get());
        if (!cam || !cam->IsEnabled()) continue;
        if (t.gameObject->CompareTag("MainCamera")) return cam;
        // `first` is shared across the roots, so the fallback is the earliest enabled camera in
        // the whole walk, used only if no tagged one turns up.
        if (!first) first = cam;
    }
    for (const Transform* child : t.Children()) {
        if (Camera* found = FindMain(*child, first)) return found;
    }
    return nullptr;
}
} // namespace

Camera::~Camera() {
    if (!gameObject) return;
    if (auto* list = gameObject->GetWorld().FindSystem<CameraList>()) {
        auto& all = list->cameras;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
}

void Camera::OnAttached() { GetWorld().System<CameraList>().cameras.push_back(this); }

Camera* Camera::Main(World& world) {
    // One camera on show is the main one, tagged or not; with several, the first tagged one
    // in hierarchy order wins.
    if (const auto* list = world.FindSystem<CameraList>()) {
        Camera* only = nullptr;
        int shown = 0;
        for (Camera* camera : list->cameras) {
            if (camera->IsEnabled() && camera->gameObject->ActiveInHierarchy()) {
                only = camera;
                // Two are enough to know that the tags must decide, so counting stops here.
                if (++shown > 1) break;
            }
        }
        if (shown <= 1) return only;
    }
    Camera* first = nullptr;
    for (const Transform* root : world.Roots()) {
        if (Camera* found = FindMain(*root, first)) return found;
    }
    return first;
}

Vec2 Camera::ScreenSize() const {
    const Platform& p = GetWorld().platform;
    // At least one pixel each way, so a window with no size does not lead to divisions by zero.
    return {float(std::max(1, p.screenWidth)), float(std::max(1, p.screenHeight))};
}

Rect Camera::PixelRect(Vec2 screen) const {
    if (viewportAspect <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return {{0, 0}, screen};
    Vec2 size = screen;
    // A 1920x1080 window with an aspect of 0.5 is too wide: the width becomes 540 and the area
    // runs from x 690 to 1230.
    if (screen.x / screen.y > viewportAspect) {
        size.x = screen.y * viewportAspect;  // bars left and right
    } else {
        size.y = screen.x / viewportAspect;  // bars above and below
    }
    const Vec2 min = (screen - size) * 0.5f;
    return {min, min + size};
}

float Camera::PixelsPerUnit(Vec2 screen) const {
    const float height = PixelRect(screen).Size().y;
    // A drawn height of 1080 with orthographicSize 5 shows 10 units, so 108 pixels per unit.
    return orthographicSize > 0.0f ? height / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera::ScreenToWorld(Vec2 pixel, Vec2 screen) const {
    const Rect r = PixelRect(screen);
    const float ppu = PixelsPerUnit(screen);
    const Vec2 c = r.Center();
    const Vec2 eye = GetTransform().Position();
    // Pixel y grows downwards and world y upwards, hence the minus. At 108 pixels per unit in a
    // 1920x1080 window, with the camera at the origin, pixel (1068, 432) is world (1, 1).
    return {eye.x + (pixel.x - c.x) / ppu, eye.y - (pixel.y - c.y) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 screen) const {
    const Rect r = PixelRect(screen);
    const float ppu = PixelsPerUnit(screen);
    const Vec2 c = r.Center();
    const Vec2 eye = GetTransform().Position();
    return {c.x + (world.x - eye.x) * ppu, c.y - (world.y - eye.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 pixel) const { return ScreenToWorld(pixel, ScreenSize()); }

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToScreen(world, ScreenSize()); }

Rect Camera::VisibleWorldRect(Vec2 screen) const {
    const Rect r = PixelRect(screen);
    // The bottom left pixel corner has the largest pixel y but the smallest world y, so it becomes
    // the rectangle's minimum.
    const Vec2 a = ScreenToWorld({r.min.x, r.max.y}, screen);
    const Vec2 b = ScreenToWorld({r.max.x, r.min.y}, screen);
    return {a, b};
}

Rect Camera::VisibleWorldRect() const { return VisibleWorldRect(ScreenSize()); }

} // namespace Tavrel::Engine
