/*
 * Works out whether a control can be used and is pressed, and turns that into a tint and a squash.
 * Update moves the stored tint and press amount towards the current state, while Awake and
 * OnDisable set them outright and call ApplyVisuals with a dt of 0, which writes them without a
 * fade.
 */
#include "engine/UISelectable.h"

#include <algorithm>

#include "engine/UICanvasGroup.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"

namespace Tavrel::Engine {

bool Selectable::IsInteractable() const {
    return interactable && gameObject && CanvasGroup::AllowsInteraction(*gameObject);
}

bool Selectable::IsPressed() const {
    const auto* events = GetWorld().FindSystem<EventSystem>();
    // A pointer that slides off ends the pressed look, even while this is still the handler that
    // took the press.
    return events && events->PressedHandler() == this && events->PressedHandlerUnderPointer();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject->GetComponent<Graphic>();
    SnapVisuals();
}

void Selectable::Update() {
    // The pressed and disabled looks are only drawn; touches never read them.
    if (GetWorld().Headless()) return;
    ApplyVisuals(GetWorld().clock.deltaTime);
}

void Selectable::OnDisable() {
    // Set to 0 without asking IsPressed, so a control disabled in mid-press is not left squashed.
    pressAmount = 0.0f;
    currentTint = IsInteractable() ? normalColor : disabledColor;
    ApplyVisuals(0.0f);
}

void Selectable::SnapVisuals() {
    pressAmount = IsPressed() ? 1.0f : 0.0f;
    currentTint = !IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor;
    ApplyVisuals(0.0f);
}

void Selectable::ApplyVisuals(float dt) {
    const bool usable = IsInteractable();
    const bool pressed = usable && IsPressed();
    const Color wantTint = !usable ? disabledColor : pressed ? pressedColor : normalColor;
    const float wantPress = pressed ? 1.0f : 0.0f;
    // The fade time is for a full change from 0 to 1. At dt 0.016 and 0.08 seconds the step is
    // 0.2: the squash takes five frames, but a tint going from 1 to 0.82 arrives in one.
    const float step = fadeDuration > 0.0f ? std::min(1.0f, dt / fadeDuration) : 1.0f;
    if (dt > 0.0f) {
        // Straight steps, so the look lands exactly on its target (an almost-white tint
        // would keep the software renderer on its slow tinted path).
        auto toward = [step](float from, float to) { return from + std::clamp(to - from, -step, step); };
        currentTint = {toward(currentTint.r, wantTint.r), toward(currentTint.g, wantTint.g),
                       toward(currentTint.b, wantTint.b), toward(currentTint.a, wantTint.a)};
        pressAmount += std::clamp(wantPress - pressAmount, -step, step);
    }
    const bool tint = transition == Transition::ColorTint || transition == Transition::ColorTintAndScale;
    const bool squash = transition == Transition::Scale || transition == Transition::ColorTintAndScale;
    if (Graphic* g = targetGraphic.Get(); g && tint) g->stateTint = currentTint;
    if (auto* rect = gameObject->GetComponent<RectTransform>(); rect && squash) {
        const float s = Lerp(1.0f, pressedScale, pressAmount);
        rect->displayScale = {s, s};
    }
}

} // namespace Tavrel::Engine
