#pragma once

#include <memory>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/popups/EndGamePopup.h"

namespace Tavrel::Game::Popups {

// The level is won: up to three stars, the score and the goals, and fireworks going off.
//
// The game scene fills it once it is open: SetAvatar, then SetStars with 0 to 2 stars, or, for
// three stars, `popup.StartCoroutine(popup.ActivateParticles())` (all stars stay lit), then
// SetLevel, SetScore and SetGoals.
class WinPopup : public EndGamePopup {
public:
    // Between two celebration effects.
    static constexpr float kParticlesInterval = 0.8f;

    Engine::Handle<Engine::Image> star1;
    Engine::Handle<Engine::Image> star2;
    Engine::Handle<Engine::Image> star3;
    Engine::Handle<Engine::ParticleSystem> star1Particles;
    Engine::Handle<Engine::ParticleSystem> star1WhiteParticles;
    Engine::Handle<Engine::ParticleSystem> star2Particles;
    Engine::Handle<Engine::ParticleSystem> star2WhiteParticles;
    Engine::Handle<Engine::ParticleSystem> star3Particles;
    Engine::Handle<Engine::ParticleSystem> star3WhiteParticles;
    // The look of a star not earned.
    std::shared_ptr<Engine::Texture> disabledStarSprite;
    // The characters by "avatar_selected": 0 girl, 1 boy.
    std::vector<Engine::Handle<Engine::GameObject>> avatars;
    // Celebration effects, played in turn at a random one of the spawn points (local
    // positions under the effects' parent).
    std::vector<Engine::Handle<Engine::ParticleSystem>> particles;
    std::vector<Engine::Vec2> spawnPoints;
    // The next celebration effect.
    int index = 0;

    // Dims the stars not earned (0, 1 or 2 earned; any other count changes nothing) and starts
    // the celebration.
    void SetStars(int stars);
    // Every 0.8 s, the next celebration effect at a random spawn point, until the popup goes.
    Engine::Routine ActivateParticles();
    void SetAvatar();

    // The number of stars shown lit (3 unless SetStars dimmed some).
    int StarsShown() const;

private:
    void DisableStar(const Engine::Handle<Engine::Image>& star, const Engine::Handle<Engine::ParticleSystem>& sparkle,
                     const Engine::Handle<Engine::ParticleSystem>& white);
};

} // namespace Tavrel::Game::Popups
