#pragma once

#include "engine/Component.h"

namespace Tavrel::Engine {

// Multiplies the alpha of everything below it, and can make everything below
// non-interactable (buttons ignore touches but still catch them) or let touches through.
class CanvasGroup : public Component {
public:
    CanvasGroup() { uiRoles |= UIRole::kCanvasGroup; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether the groups above `object` (and on it) let it be used.
    static bool AllowsInteraction(const GameObject& object);
};

// Clips the drawing (and touches) of everything below its object to its rectangle; a
// scroll area's viewport has one.
class RectMask : public Component {
public:
    RectMask() { uiRoles |= UIRole::kRectMask; }

protected:
    void OnAttached() override;
};

} // namespace Tavrel::Engine
