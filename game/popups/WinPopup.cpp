/*
 * Dims the stars a win did not earn and runs an endless round of celebration effects. The stars
 * start lit, so SetStars takes looks away and StarsShown counts what is left by comparing
 * textures. SetStars also starts ActivateParticles; starting that separately as well would give
 * two loops sharing `index`.
 */
#include "game/popups/WinPopup.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/popups/PopupHelpers.h"

namespace Tavrel::Game::Popups {

void WinPopup::SetStars(int stars) {
    switch (stars) {
    case 2:
        DisableStar(star3, star3Particles, star3WhiteParticles);
        break;
    case 1:
        DisableStar(star2, star2Particles, star2WhiteParticles);
        DisableStar(star3, star3Particles, star3WhiteParticles);
        break;
    case 0:
        DisableStar(star1, star1Particles, star1WhiteParticles);
        DisableStar(star2, star2Particles, star2WhiteParticles);
        DisableStar(star3, star3Particles, star3WhiteParticles);
        break;
    default:
        break;
    }
    StartCoroutine(ActivateParticles());
}

void WinPopup::DisableStar(const Engine::Handle<Engine::Image>& star,
                           const Engine::Handle<Engine::ParticleSystem>& sparkle,
                           const Engine::Handle<Engine::ParticleSystem>& white) {
    if (Engine::Image* image = star.Get()) {
        image->texture = disabledStarSprite;
    }
    // The star's own effects are switched off as whole objects, so they do not sparkle over a
    // dimmed star.
    if (Engine::ParticleSystem* p = sparkle.Get()) p->gameObject->SetActive(false);
    if (Engine::ParticleSystem* p = white.Get()) p->gameObject->SetActive(false);
}

int WinPopup::StarsShown() const {
    int shown = 0;
    for (const auto* star : {&star1, &star2, &star3}) {
        const Engine::Image* image = star->Get();
        if (image && image->texture && image->texture != disabledStarSprite) ++shown;
    }
    return shown;
}

Engine::Routine WinPopup::ActivateParticles() {
    while (true) {
        // Waiting comes first in the loop, so the `continue` below cannot spin without a pause
        // when a list is empty.
        co_await Engine::WaitForSeconds{kParticlesInterval};
        if (particles.empty() || spawnPoints.empty()) continue;
        const int spot = GetWorld().cosmeticRandom.Range(0, static_cast<int>(spawnPoints.size()));
        // `index` is public and the list may have shrunk, so it is brought back into range before
        // use.
        if (index < 0 || index >= static_cast<int>(particles.size())) index = 0;
        if (Engine::ParticleSystem* effect = particles[static_cast<std::size_t>(index)].Get()) {
            effect->gameObject->SetActive(true);
            effect->GetTransform().localPosition = spawnPoints[static_cast<std::size_t>(spot)];
            effect->Play();
        }
        // Advances even past a missing effect; with three effects the order is 0, 1, 2, 0.
        index = index + 1 >= static_cast<int>(particles.size()) ? 0 : index + 1;
    }
}

void WinPopup::SetAvatar() { ShowSelectedAvatar(GetWorld(), avatars); }

} // namespace Tavrel::Game::Popups
