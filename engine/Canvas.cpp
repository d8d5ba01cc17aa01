#include "engine/Canvas.h"

#include <algorithm>

#include "engine/Platform.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {

// Canvases follow the window at the start of each frame, before touches are routed, so a
// touch always meets the layout that is drawn.
class CanvasLayout final : public WorldSystem {
public:
    explicit CanvasLayout(World&) {}
    void OnInput(World& world) override {
        for (Transform* root : world.Roots()) {
            if (auto* canvas = root->gameObject->GetComponent<Canvas>()) canvas->Relayout();
        }
    }
};

void RelayoutBelow(Transform& t) {
    for (Transform* child : t.Children()) {
        if (child->gameObject->GetComponent<Canvas>()) continue;
        if (auto* rect = child->gameObject->GetComponent<RectTransform>()) rect->Relayout();
        RelayoutBelow(*child);
    }
}

} // namespace

void Canvas::OnAttached() {
    auto* rect = gameObject->GetComponent<RectTransform>();
    if (!rect) rect = gameObject->AddComponent<RectTransform>();
    rect->size = referenceResolution;
}

void Canvas::Awake() {
    laidOutSize = Size(ScreenSize());
    if (auto* rect = gameObject->GetComponent<RectTransform>()) rect->size = laidOutSize;
    GetWorld().System<CanvasLayout>();
    // Touches reach a canvas through the world's event system: a world with a UI has one.
    GetWorld().System<EventSystem>();
}

Vec2 Canvas::Size(Vec2 screen) const {
    if (!fillWindow) return referenceResolution;
    const float s = ScaleFactor(screen);
    return {std::max(referenceResolution.x, screen.x / s), std::max(referenceResolution.y, screen.y / s)};
}

bool Canvas::Relayout() {
    const Vec2 size = Size(ScreenSize());
    if (size == laidOutSize) return false;
    laidOutSize = size;
    if (auto* rect = gameObject->GetComponent<RectTransform>()) rect->size = size;
    RelayoutBelow(gameObject->transform);
    return true;
}

float Canvas::ScaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    return std::max(1e-6f, std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y));
}

Rect Canvas::ScreenRect(Vec2 screen) const {
    const Vec2 size = Size(screen) * ScaleFactor(screen);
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
