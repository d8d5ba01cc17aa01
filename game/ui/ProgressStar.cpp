/*
 * Switches a star between its dull and lit looks, starting dull.
 */
#include "game/ui/ProgressStar.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UIImage.h"

namespace Tavrel::Game::UI {

void ProgressStar::Awake() {
    // Handles that are already set are kept; only empty ones are looked up on this object.
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (!image) image = GetComponent<Engine::Image>();
    Deactivate();
}

void ProgressStar::Activate() {
    // The state changes even when the image, sprite or animator is missing.
    lit = true;
    if (image && onSprite) image->texture = onSprite;
    if (animator) animator->SetTrigger("Pop");
}

void ProgressStar::Deactivate() {
    lit = false;
    if (image && offSprite) image->texture = offSprite;
}

} // namespace Tavrel::Game::UI
