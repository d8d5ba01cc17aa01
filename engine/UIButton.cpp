/*
 * Sends pointer taps and presses from code through the same check before listeners run.
 */
#include "engine/UIButton.h"

namespace Tavrel::Engine {

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

} // namespace Tavrel::Engine
