#pragma once

#include "engine/Handle.h"
#include "engine/UIGraphic.h"
#include "engine/UIPointer.h"

namespace Tavrel::Engine {

// The common part of buttons, toggles and sliders: an interactable flag (together with the
// canvas groups above) and the pressed and disabled looks of a target graphic: a tint and,
// for buttons, a short squash.
class Selectable : public PointerHandler {
public:
    enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

    bool interactable = true;
    Transition transition = Transition::ColorTintAndScale;
    // The graphic tinted; by default the one on this object.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledColor{0.62f, 0.62f, 0.62f, 1.0f};
    float pressedScale = 0.94f;
    float fadeDuration = 0.08f;  // seconds to reach a new look

    // Its own flag and every canvas group above it allow it.
    bool IsInteractable() const;
    // Held down with the pointer still over it.
    bool IsPressed() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    // Jumps to the look of the current state (no fade).
    void SnapVisuals();

private:
    void ApplyVisuals(float dt);
    float pressAmount = 0.0f;
    Color currentTint = Color::White();
};

} // namespace Tavrel::Engine
