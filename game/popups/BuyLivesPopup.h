#pragma once

#include <memory>
#include <vector>

#include "core/Fwd.h"
#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/LivesSystem.h"

namespace Tavrel::Game::Popups {

// Every life back at once for coins. It shows the lives as five pictures filled from the left
// and the time to the next life while one is regenerating; short of coins, the player goes to
// the coin shop and comes back here when it closes.
class BuyLivesPopup : public Core::Popup {
public:

    std::shared_ptr<Engine::Texture> lifeSprite;
    // Five, filled from the left.
    std::vector<Engine::Handle<Engine::Image>> lifeImages;
    Engine::Handle<Engine::Text> refillCostText;
    Engine::Handle<Engine::Text> timeToNextLifeText;
    Engine::Handle<Engine::ParticleSystem> lifeParticles;
    Engine::Handle<Core::AnimatedButton> refillButton;
    Engine::Handle<Engine::Image> refillButtonImage;
    std::shared_ptr<Engine::Texture> refillButtonDisabledSprite;
    // The label beside the timer ("Next life in").
    Engine::Handle<Engine::GameObject> nextToFileText;
    // Shown in the timer's place once no life is regenerating (optional).
    Engine::Handle<Engine::GameObject> livesFullText;
    // The player's coins, as they stand when the shop opens and after a refill (optional).
    Engine::Handle<Engine::Text> numCoinsText;

    void Start() override;
    void OnDestroy() override;

    void OnRefillButtonPressed();
    void OnCloseButtonPressed();

    // The lives system's two calls.
    void OnCountdownUpdated(Common::LivesSystem::TimeSpan left, int lives);
    void OnCountdownFinished(int lives);

    bool RefillEnabled() const { return refillEnabled; }
    // How many life pictures show a life.
    int LivesShown() const;

private:
    void UpdateLifeImages(int lives);
    void ShowCoins();
    void DisableRefillButton();

    Common::LivesSystem::Subscription subscription{};
    bool subscribed = false;
    bool refillEnabled = true;
    bool lifeImagesShown = false;  // the first fill shows the lives as they are, without popping
};

} // namespace Tavrel::Game::Popups
