/*
 * Takes a popup from its opening event to its destruction, telling the scene that opened it on the
 * way out.
 */
#include "core/Popup.h"

#include "core/BaseScene.h"
#include "engine/Animator.h"
#include "engine/UICanvasGroup.h"
#include "engine/World.h"

namespace Tavrel::Core {

void Popup::Awake() { animator = gameObject->GetComponent<Engine::Animator>(); }

void Popup::Start() { onOpen.Invoke(); }

void Popup::Close() {
    if (closing) return;
    // Set before onClose runs, so a listener that calls Close again returns at once.
    closing = true;
    onClose.Invoke();
    if (BaseScene* scene = parentScene.Get()) scene->ClosePopup();
    // A popup on its way out takes no more taps.
    if (auto* group = gameObject->GetComponent<Engine::CanvasGroup>()) group->interactable = false;
    if (Engine::Animator* a = animator.Get()) {
        a->Play("Close");
        GetWorld().Destroy(gameObject, kCloseSeconds);
    } else {
        GetWorld().Destroy(gameObject);
    }
}

} // namespace Tavrel::Core
