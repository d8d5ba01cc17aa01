/*
 * Picks a picture from the level number and puts it on whichever sprite or image component the
 * object has.
 */
#include "game/ui/Background.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/UIImage.h"

namespace Tavrel::Game::UI {

int Background::PictureIndex(int level) { return static_cast<int>(static_cast<double>(level) / 20.0 - 0.01); }

void Background::SetBg(int level) {
    const int index = PictureIndex(level);
    // A level beyond the pictures keeps the one shown.
    if (index < 0 || index >= static_cast<int>(pictures.size())) return;
    const auto& picture = pictures[static_cast<std::size_t>(index)];
    if (auto* sprite = GetComponent<Engine::Sprite>()) {
        sprite->texture = picture;
    } else if (auto* image = GetComponent<Engine::Image>()) {
        image->texture = picture;
    }
}

} // namespace Tavrel::Game::UI
