#pragma once

#include "core/Fwd.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/UIEvent.h"

namespace Tavrel::Core {

// The base behaviour of every popup. A scene opens it from its template (BaseScene::OpenPopup)
// and it closes itself with Close: the scene's stacks lose their top pair, the popup plays
// its "Close" animation and goes away.
class Popup : public Engine::Behaviour {
public:
    // How long the "Close" animation is given before the popup object is destroyed.
    static constexpr float kCloseSeconds = 0.5f;

    // The scene that opened this popup; empty for a popup made some other way.
    Engine::Handle<BaseScene> parentScene;
    // Run when the popup's scene starts it (first frame on screen) and when it closes.
    Engine::UIEvent<> onOpen;
    Engine::UIEvent<> onClose;
    // Found on the popup's own object when it is created.
    Engine::Handle<Engine::Animator> animator;

    void Awake() override;
    void Start() override;

    // Closes the popup: onClose, the scene's bookkeeping, then the close animation (or, with
    // no animator, at once). Asking again while it is already closing does nothing, so a
    // double tap never takes the popup below with it.
    void Close();
    bool IsClosing() const { return closing; }

private:
    bool closing = false;
};

} // namespace Tavrel::Core
