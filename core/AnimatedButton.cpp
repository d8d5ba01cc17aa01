#include "core/AnimatedButton.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace Tavrel::Core {

void AnimatedButton::Start() { animator = gameObject->GetComponent<Engine::Animator>(); }

void AnimatedButton::OnEnable() {
    // Hiding stops the unblock routine (and a click on a hidden button starts none): a button
    // shown again takes taps again.
    blockInput = false;
}

void AnimatedButton::OnPointerClick(const Engine::PointerEventData&) { OnClick(PointerButton::Primary); }

void AnimatedButton::OnClick(PointerButton button) {
    if (button != PointerButton::Primary || !interactable || blockInput) return;
    blockInput = true;
    Press();
    StartCoroutine(UnblockRoutine());
}

void AnimatedButton::Press() {
    if (!gameObject->ActiveInHierarchy()) return;
    if (!animator) animator = gameObject->GetComponent<Engine::Animator>();  // pressed before its first frame
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Pressed");
    StartCoroutine(ClickRoutine());
}

Engine::Routine AnimatedButton::ClickRoutine() {
    co_await Engine::WaitForSeconds{kClickDelay};
    onClick.Invoke();
}

Engine::Routine AnimatedButton::UnblockRoutine() {
    co_await Engine::WaitForSeconds{kBlockSeconds};
    blockInput = false;
}

} // namespace Tavrel::Core
