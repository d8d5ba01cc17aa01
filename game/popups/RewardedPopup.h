#pragma once

#include <string>

#include "core/Fwd.h"
#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/popups/RewardWheel.h"

namespace Tavrel::Game::Popups {

// Shows what the fortune wheel gave and pays it: coins for a coin sector, one booster for a
// booster sector.
class RewardedPopup : public Core::Popup {
public:

    Engine::Handle<Engine::Text> titleText;
    Engine::Handle<Engine::Text> bodyText;
    Engine::Handle<Engine::ParticleSystem> coinsParticles;
    Engine::Handle<Core::AnimatedButton> okBtn;
    Engine::Handle<Engine::GameObject> noButton;
    Engine::Handle<Engine::Text> btnText;
    Engine::Handle<Engine::Text> rewardedCountText;
    Engine::Handle<Engine::Image> rewardImage;

    void Set(const RewardWheel& reward) { Set(reward.GetReward()); }
    void Set(const RewardWheel::Reward& reward);
    void SetTitle(const std::string& text);
    void SetText(const std::string& text);

    void OnButtonPressed();
    void OnCloseButtonPressed();
    void QuitBtn();

    // The booster a sector of `type` adds one of, or -1 for a coin sector.
    static int BoosterIndex(::RewardType type);

private:
    void PlayCoins();
};

} // namespace Tavrel::Game::Popups
