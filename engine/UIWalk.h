#pragma once

#include <algorithm>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIGraphic.h"
#include "engine/World.h"

namespace Tavrel::Engine {

// One UI object as drawing and touches see it.
struct UINode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // may be null for plain grouping objects
    Affine2 layout;                 // element space to window pixels, as touches see it
    Affine2 visual;                 // the same with display scales, as it is drawn
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;                      // window pixels (y down) when clipped
    const Canvas* canvas = nullptr;
    float canvasScale = 1.0f;
};

namespace UIWalk {

// The active canvases of a world, lowest sortingOrder first, ties in hierarchy order.
inline void CollectCanvases(const World& world, std::vector<Canvas*>& out) {
    Canvas::CollectShown(world, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

namespace Detail {
template <class Visit>
void WalkNode(GameObject& object, UINode node, Visit& visit) {
    if (!object.ActiveInHierarchy()) return;
    node.object = &object;
    node.rect = object.GetComponent<RectTransform>();
    const Transform& t = object.transform;
    const Affine2 local = Affine2::TRS(t.localPosition, t.localRotation, t.localScale);
    node.layout = node.layout * local;
    node.visual = node.visual * local;
    if (node.rect && node.rect->displayScale != Vec2{1.0f, 1.0f}) node.visual = node.visual * Affine2::Scaling(node.rect->displayScale);
    for (const auto& c : object.Components()) {
        if (auto* group = ComponentCast<const CanvasGroup>(c.get())) {
            node.alpha *= group->alpha;
            node.interactable = node.interactable && group->interactable;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        } else if (node.rect && ComponentCast<const RectMask>(c.get())) {
            Rect r = node.layout.MapBounds(node.rect->LocalRect());
            if (node.clipped) {
                r = {{std::max(r.min.x, node.clip.min.x), std::max(r.min.y, node.clip.min.y)},
                     {std::min(r.max.x, node.clip.max.x), std::min(r.max.y, node.clip.max.y)}};
                if (r.max.x < r.min.x) r.max.x = r.min.x;
                if (r.max.y < r.min.y) r.max.y = r.min.y;
            }
            node.clip = r;
            node.clipped = true;
        }
    }
    visit(node);
    for (Transform* child : t.Children()) {
        // A canvas inside a canvas draws on its own, in its own order.
        if (child->gameObject->GetComponent<Canvas>()) continue;
        WalkNode(*child->gameObject, node, visit);
    }
}
} // namespace Detail

// Visits the canvas's objects in drawing order (parents before children, siblings in
// order), skipping hidden ones; `visit(const UINode&)`.
template <class Visit>
void Walk(const Canvas& canvas, Vec2 screen, Visit&& visit) {
    GameObject& root = *canvas.gameObject;
    if (!root.ActiveInHierarchy()) return;
    UINode node;
    node.canvas = &canvas;
    node.canvasScale = canvas.ScaleFactor(screen);
    node.layout = canvas.CanvasToScreenMatrix(screen);
    node.visual = node.layout;
    node.object = &root;
    node.rect = root.GetComponent<RectTransform>();
    if (node.rect) node.rect->size = canvas.Size(screen);
    // The canvas object is the space itself: its own transform is not applied.
    for (const auto& c : root.Components()) {
        if (auto* group = ComponentCast<const CanvasGroup>(c.get())) {
            node.alpha *= group->alpha;
            node.interactable = node.interactable && group->interactable;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        }
    }
    visit(static_cast<const UINode&>(node));
    for (Transform* child : root.transform.Children()) {
        if (child->gameObject->GetComponent<Canvas>()) continue;
        Detail::WalkNode(*child->gameObject, node, visit);
    }
}

} // namespace UIWalk

} // namespace Tavrel::Engine
