/*
 * Stores a tint and drives the canvas group's opacity with its alpha alone.
 */
#include "core/CanvasGroupTint.h"

#include "engine/GameObject.h"
#include "engine/UICanvasGroup.h"

namespace Tavrel::Core {

void CanvasGroupTint::OnAttached() {
    auto* group = gameObject->GetComponent<Engine::CanvasGroup>();
    if (!group) group = gameObject->AddComponent<Engine::CanvasGroup>();
    // Starting from the group's present alpha keeps Tint truthful before the first SetTint.
    tint.a = group->alpha;
}

void CanvasGroupTint::SetTint(Engine::Color value) {
    tint = value;
    if (auto* group = gameObject->GetComponent<Engine::CanvasGroup>()) group->alpha = value.a;
}

Engine::Color CanvasGroupTint::Tint() const { return tint; }

} // namespace Tavrel::Core
