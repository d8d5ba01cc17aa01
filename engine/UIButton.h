#pragma once

#include "engine/UIEvent.h"
#include "engine/UISelectable.h"

namespace Tavrel::Engine {

// Calls its onClick listeners when tapped: pressed and released over it while interactable.
// It plays no sound itself; the game's listeners do.
class Button : public Selectable {
public:
    UIEvent<> onClick;

    // What a tap does, for code that presses buttons (bots, keyboard shortcuts).
    void Click();
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace Tavrel::Engine
