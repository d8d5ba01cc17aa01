/*
 * Answers whether the canvas groups over an object let it be used, and gives a mask's object the
 * rectangle it clips to.
 */
#include "engine/UICanvasGroup.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/UIRectTransform.h"

namespace Tavrel::Engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->transform.Parent() ? o->transform.Parent()->gameObject : nullptr) {
        for (const auto& c : o->Components()) {
            const auto* group = ComponentCast<const CanvasGroup>(c.get());
            if (group && !group->interactable) return false;
        }
        // Tested after the canvas's own groups, so those still count while groups above the
        // nearest canvas have no say.
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

void RectMask::OnAttached() {
    if (!gameObject->GetComponent<RectTransform>()) gameObject->AddComponent<RectTransform>();
}

} // namespace Tavrel::Engine
