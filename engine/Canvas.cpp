#include "engine/Canvas.h"

#include <algorithm>
#include <array>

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
            // Most roots are the board's pieces and effects: the canvas mark passes over them.
            if (!(root->gameObject->UIRoles() & UIRole::kCanvas)) continue;
            if (auto* canvas = root->gameObject->GetComponent<Canvas>()) canvas->Relayout();
        }
    }
};

// Every canvas of a world, shown or not: finding the ones on show then needs no walk over
// the whole scene, most of which (the board's pieces, the effect pools) holds none.
class CanvasList final : public WorldSystem {
public:
    explicit CanvasList(World&) {}
    std::vector<Canvas*> canvases;
};

void CollectShownUnder(const Transform& t, std::vector<Canvas*>& out) {
    if (!t.gameObject->ActiveInHierarchy()) return;
    for (const auto& c : t.gameObject->Components()) {
        if (auto* canvas = ComponentCast<Canvas>(c.get()); canvas && canvas->IsEnabled()) out.push_back(canvas);
    }
    for (const Transform* child : t.Children()) CollectShownUnder(*child, out);
}

void RelayoutBelow(Transform& t) {
    for (Transform* child : t.Children()) {
        if (child->gameObject->GetComponent<Canvas>()) continue;
        if (auto* rect = child->gameObject->GetComponent<RectTransform>()) rect->Relayout();
        RelayoutBelow(*child);
    }
}

} // namespace

Canvas::~Canvas() {
    if (!gameObject) return;
    if (auto* list = gameObject->GetWorld().FindSystem<CanvasList>()) {
        auto& all = list->canvases;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
}

void Canvas::CollectShown(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    const auto* list = world.FindSystem<CanvasList>();
    if (!list) return;
    // Each shown canvas with its place in the hierarchy: its root's index among the roots,
    // then its index among its parent's children at every level down. Ordering by those
    // places is the order of a walk from the roots.
    constexpr std::size_t kDepth = 8;
    struct Place {
        Canvas* canvas;
        std::size_t depth;
        std::array<std::size_t, kDepth> steps;
    };
    thread_local std::vector<Place> places;
    places.clear();
    const auto& roots = world.Roots();
    for (Canvas* canvas : list->canvases) {
        if (!canvas->IsEnabled() || !canvas->gameObject->ActiveInHierarchy()) continue;
        Place place{canvas, 0, {}};
        bool reached = false;
        for (const Transform* t = &canvas->gameObject->transform;;) {
            if (!t->gameObject->ActiveInHierarchy()) break;
            const Transform* parent = t->Parent();
            const auto& siblings = parent ? parent->Children() : roots;
            const auto at = std::find(siblings.begin(), siblings.end(), t);
            if (at == siblings.end()) break;  // no longer in the scene (being destroyed)
            if (place.depth == kDepth) {
                // Deeper than any UI here nests: the walk over the scene answers.
                out.clear();
                for (const Transform* root : roots) CollectShownUnder(*root, out);
                return;
            }
            place.steps[place.depth++] = static_cast<std::size_t>(at - siblings.begin());
            if (!parent) {
                reached = true;
                break;
            }
            t = parent;
        }
        if (!reached) continue;
        std::reverse(place.steps.begin(), place.steps.begin() + static_cast<std::ptrdiff_t>(place.depth));
        places.push_back(place);
    }
    // Stable: two canvases on one object keep the order they were added in.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::lexicographical_compare(a.steps.begin(), a.steps.begin() + static_cast<std::ptrdiff_t>(a.depth),
                                            b.steps.begin(), b.steps.begin() + static_cast<std::ptrdiff_t>(b.depth));
    });
    for (const Place& place : places) out.push_back(place.canvas);
}

void Canvas::OnAttached() {
    GetWorld().System<CanvasList>().canvases.push_back(this);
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
