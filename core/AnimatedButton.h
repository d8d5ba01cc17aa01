#pragma once

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/UIEvent.h"
#include "engine/UISelectable.h"

namespace Tavrel::Core {

// The game's push button: a tap plays its "Pressed" animation and runs onClick a moment
// later, and the button then ignores taps for a short while, so a nervous double tap never
// buys twice or opens two popups.
class AnimatedButton : public Engine::Selectable {
public:
    // Which button of the pointer a click came from. Touches and the left mouse button are
    // the primary one; the others never press a button.
    enum class PointerButton { Primary, Secondary, Middle };

    static constexpr float kClickDelay = 0.1f;    // from the tap to onClick
    static constexpr float kBlockSeconds = 0.5f;  // taps are ignored this long after one

    Engine::UIEvent<> onClick;
    // Found on the button's object when its scene starts.
    Engine::Handle<Engine::Animator> animator;
    // Set while the button ignores taps.
    bool blockInput = false;

    // A click of `button` on it: presses it when it is the primary button and the button
    // takes input now.
    void OnClick(PointerButton button = PointerButton::Primary);
    // The press itself: the animation, then onClick after kClickDelay. Does nothing while the
    // button's object is hidden.
    void Press();

    void Start() override;
    void OnEnable() override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

private:
    Engine::Routine ClickRoutine();
    Engine::Routine UnblockRoutine();
};

} // namespace Tavrel::Core
