/*
 * Puts the enabled or disabled texture on the image and remembers the choice, even when no image
 * is attached.
 */
#include "game/popups/SpriteSwapper.h"

#include "engine/UIImage.h"

namespace Tavrel::Game::Popups {

void SpriteSwapper::SetEnabled(bool enabled) {
    showingEnabled = enabled;
    if (Engine::Image* target = image.Get()) target->texture = enabled ? enabledSprite : disabledSprite;
}

} // namespace Tavrel::Game::Popups
