#include "engine/Canvas.h"

#include <algorithm>

#include "engine/UIEventSystem.h"
#include "engine/World.h"

namespace Tavrel::Engine {

void Canvas::OnAttached() {
    auto* rect = gameObject->GetComponent<RectTransform>();
    if (!rect) rect = gameObject->AddComponent<RectTransform>();
    rect->size = referenceResolution;
}

void Canvas::Awake() {
    if (auto* rect = gameObject->GetComponent<RectTransform>()) rect->size = referenceResolution;
    // Touches reach a canvas through the world's event system: a world with a UI has one.
    GetWorld().System<EventSystem>();
}

float Canvas::ScaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    return std::max(1e-6f, std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y));
}

Rect Canvas::ScreenRect(Vec2 screen) const {
    const Vec2 size = referenceResolution * ScaleFactor(screen);
    const Vec2 min = (screen - size) * 0.5f;
    return {min, min + size};
}

Affine2 Canvas::CanvasToScreenMatrix(Vec2 screen) const {
    const float s = ScaleFactor(screen);
    return {s, 0.0f, 0.0f, -s, screen.x * 0.5f, screen.y * 0.5f};
}

Vec2 Canvas::ScreenSize() const {
    const Platform& p = GetWorld().platform;
    return {float(std::max(1, p.screenWidth)), float(std::max(1, p.screenHeight))};
}

} // namespace Tavrel::Engine
