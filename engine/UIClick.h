#pragma once

#include <functional>

#include "engine/Handle.h"

namespace Tavrel::Engine {

// The one way a button is wired: its click calls `handler` on `target`, a member function of
// it (`&WinPopup::OnReplayButtonPressed`) or a callable taking it, through a handle, so a
// click that lands after the target is gone does nothing. Works for every button with an
// `onClick` event; a null button is left alone.
template <class ButtonType, class T, class Handler>
void OnClick(ButtonType* button, T* target, Handler handler) {
    if (!button) return;
    Handle<T> self(target);
    button->onClick.AddListener([self, handler] {
        if (T* t = self.Get()) std::invoke(handler, *t);
    });
}

} // namespace Tavrel::Engine
