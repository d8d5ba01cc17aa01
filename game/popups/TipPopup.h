#pragma once

#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Popups {

// A short lesson shown after the goals popup the first time a level brings something new:
// its picture and one sentence. "Got it!" closes it, and so does waiting a while.
class TipPopup : public Core::Popup {
public:
    // Long enough to read a sentence twice.
    static constexpr float kShowSeconds = 6.0f;

    Engine::Handle<Engine::Image> picture;
    Engine::Handle<Engine::Text> titleText;
    Engine::Handle<Engine::Text> bodyText;

    void Start() override;

    void SetTip(const Common::LevelTip& tip);
    void OnOkButtonPressed();

private:
    Engine::Routine CloseLater();
};

} // namespace Tavrel::Game::Popups
