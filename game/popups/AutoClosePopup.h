#pragma once

#include "core/Popup.h"
#include "engine/Routine.h"

namespace Tavrel::Game::Popups {

// A short notice that closes itself `closeAfter` seconds after it starts.
class AutoClosePopup : public Core::Popup {
public:
    explicit AutoClosePopup(float closeAfter) : closeAfter(closeAfter) {}

    const float closeAfter;

    void Start() override;

private:
    Engine::Routine CloseLater();
};

} // namespace Tavrel::Game::Popups
