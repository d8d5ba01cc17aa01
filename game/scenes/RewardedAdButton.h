#pragma once

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::Scenes {

// The map's rewarded-video button: a video watched to the end pays rewardedAdCoins and shows
// the "Reward" alert on the map; one closed early pays nothing. The behaviour sits on an
// object that stays active and shows `button` only while a video is ready.
class RewardedAdButton : public Engine::Behaviour {
public:
    // The button itself; shown while the ads service has a rewarded video ready.
    Engine::Handle<Engine::GameObject> button;
    // A video of the second ad network is on screen: its completion pays once.
    bool canGiveReward = false;

    // The last one started in the current world.
    static RewardedAdButton* Instance();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowRewardedAd();
    void ShowRewardedAdSecondNetwork();
    // The second network's completion: pays only while canGiveReward is set.
    void GiveReward();

    // rewardedAdCoins to the player and, when the map is there, the "Reward" alert.
    static void PayReward(Engine::World& world);

private:
    void RefreshButton();
};

} // namespace Tavrel::Game::Scenes
