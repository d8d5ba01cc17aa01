#pragma once

#include <memory>

#include "core/Fwd.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/LivesSystem.h"

namespace Tavrel::Game::UI {

// The lives on the map (and wherever else it is placed): the count, the time to the next life
// or "Full", and a "+" that opens the lives shop while lives are below the cap.
class BuyLivesBar : public Engine::Behaviour {
public:
    static constexpr const char* kFullText = "Full";

    // Set with the scene
    Engine::Handle<Core::BaseScene> levelScene;
    std::shared_ptr<Engine::Texture> enabledLifeSprite;
    std::shared_ptr<Engine::Texture> disabledLifeSprite;
    Engine::Handle<Engine::Image> lifeImage;
    Engine::Handle<Engine::Text> numLivesText;
    Engine::Handle<Engine::Text> timeToNextLifeText;
    Engine::Handle<Engine::Image> buttonImage;
    std::shared_ptr<Engine::Texture> enabledButtonSprite;
    std::shared_ptr<Engine::Texture> disabledButtonSprite;

    void Start() override;
    void OnDestroy() override;

    void OnCountdownUpdated(Common::LivesSystem::TimeSpan left, int lives);
    void OnCountdownFinished(int lives);
    // Below the cap: the lives shop. At full lives: nothing.
    void OnBuyButtonPressed();

private:
    int MaxLives() const;
    void ShowLives(int lives);

    Engine::Handle<Common::LivesSystem> subscribedTo;
    Common::LivesSystem::Subscription subscription{};
};

} // namespace Tavrel::Game::UI
