/*
 * Reacts to trigger exits by activating the linked next segment; other tags and an empty link do
 * nothing.
 */
#include "game/ui/NextMapEcript.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"

namespace Tavrel::Game::UI {

void NextMapEcript::OnTriggerExit2D(Engine::Collider2D& other) {
    if (other.gameObject->tag != kScrollTag) return;
    if (Engine::GameObject* segment = next.Get()) segment->SetActive(true);
}

} // namespace Tavrel::Game::UI
