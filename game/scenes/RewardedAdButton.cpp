/*
 * Shows the map's rewarded-video button while a video is ready and pays the player for watching
 * one. Two routes end in PayReward: the ads service reports its result to a callback, while the
 * second network's completion goes through GiveReward and the canGiveReward flag. Start and
 * OnDestroy keep a per-thread list of started buttons, from which Instance picks the one of the
 * current world.
 */
#include "game/scenes/RewardedAdButton.h"

#include <algorithm>
#include <vector>

#include "core/BaseScene.h"
#include "core/ServiceRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/common/SceneNames.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Game::Scenes {

namespace {

struct Started {
    const Engine::World* world;
    RewardedAdButton* button;
};
std::vector<Started>& StartedButtons() {
    thread_local std::vector<Started> started;
    return started;
}

} // namespace

RewardedAdButton* RewardedAdButton::Instance() {
    const Engine::World* world = Engine::World::CurrentOrNull();
    auto& all = StartedButtons();
    // Walks from the newest entry back, so the last button started in this world wins. Once it is
    // destroyed, an earlier one still listed for the same world takes its place. Without a current
    // world no entry matches and the result is nullptr.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->world == world) return it->button;
    }
    return nullptr;
}

void RewardedAdButton::Start() {
    StartedButtons().push_back({&GetWorld(), this});
    RefreshButton();
}

// A video that becomes ready while the player looks at the map shows the button too.
void RewardedAdButton::Update() { RefreshButton(); }

void RewardedAdButton::OnDestroy() {
    auto& all = StartedButtons();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Started& s) { return s.button == this; }), all.end());
}

void RewardedAdButton::RefreshButton() {
    Engine::GameObject* b = button.Get();
    if (!b) return;
    const bool ready = Core::ServiceRegistry::Of(GetWorld()).Ads().IsReady(Core::IAdsService::kRewardedPlacement);
    // This runs on every Update, so SetActive is called only when the state really changes.
    if (b->ActiveSelf() != ready) b->SetActive(ready);
}

void RewardedAdButton::ShowRewardedAd() {
    Core::IAdsService& ads = Core::ServiceRegistry::Of(GetWorld()).Ads();
    if (!ads.IsReady(Core::IAdsService::kRewardedPlacement)) return;
    // The world outlives the video; this button may not (the player cannot leave the map
    // while the video covers it, but nothing here relies on that).
    Engine::World* world = &GetWorld();
    Core::ShowOptions options;
    options.resultCallback = [world](Core::ShowResult result) {
        if (result == Core::ShowResult::Finished) PayReward(*world);
    };
    ads.Show(Core::IAdsService::kRewardedPlacement, std::move(options));
    // Brings the button in line with the ads service at once instead of at the next Update.
    RefreshButton();
}

void RewardedAdButton::ShowRewardedAdSecondNetwork() {
    Core::ISecondAdNetwork& network = Core::ServiceRegistry::Of(GetWorld()).SecondAdNetwork();
    if (!network.HasRewardedVideo(Core::ISecondAdNetwork::kDefaultLocation)) return;
    network.ShowRewardedVideo(Core::ISecondAdNetwork::kDefaultLocation);
    canGiveReward = true;
}

void RewardedAdButton::GiveReward() {
    if (!canGiveReward) return;
    // Cleared before paying, so a repeated completion pays nothing until another video of the
    // second network has been shown.
    canGiveReward = false;
    PayReward(GetWorld());
}

void RewardedAdButton::PayReward(Engine::World& world) {
    auto* manager = Common::PuzzleMatchManager::Instance(world);
    // The coins are paid before the map is looked up, so a map that is gone costs only the alert
    // and not the reward.
    if (manager && manager->coinsSystem) manager->coinsSystem->BuyCoins(manager->gameConfig.rewardedAdCoins);
    Engine::GameObject* map = world.Find(Common::kLevelScene);
    Core::BaseScene* scene = map ? map->GetComponent<Core::BaseScene>() : nullptr;
    if (!scene) return;
    scene->OpenPopup<Popups::AlertPopup>(
        Popups::kAlertPopupPath,
        [](Popups::AlertPopup& alert) {
            alert.SetTitle("Reward");
            alert.SetText("");
        },
        false);
}

} // namespace Tavrel::Game::Scenes
