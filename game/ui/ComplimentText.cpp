/*
 * Puts a random picture of the given type on the label and plays the compliment sound. The
 * pictures of all types share one list, and SpriteRange says which part belongs to which type.
 */
#include "game/ui/ComplimentText.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/ui/HudSound.h"

namespace Tavrel::Game::UI {

bool ComplimentText::SpriteRange(ComplimentType type, int& first, int& last) {
    switch (type) {
    case ComplimentType::Good: first = 0; last = 2; return true;
    case ComplimentType::Super: first = 2; last = 5; return true;
    case ComplimentType::Yummy: first = 5; last = 7; return true;
    }
    return false;
}

void ComplimentText::SetComplimentType(ComplimentType type) {
    Engine::World& world = GetWorld();
    int first = 0;
    int last = 0;
    if (SpriteRange(type, first, last)) {
        // The upper end is left out, so Super draws index 2, 3 or 4.
        const int index = world.cosmeticRandom.Range(first, last);
        // With a short list or an empty slot the label keeps the picture it had, and the sound
        // still plays.
        if (complimentImage && index < static_cast<int>(sprites.size()) && sprites[static_cast<std::size_t>(index)]) {
            complimentImage->texture = sprites[static_cast<std::size_t>(index)];
        }
    }
    PlayHudSound(world, Core::Sounds::ComplimentText);
}

} // namespace Tavrel::Game::UI
