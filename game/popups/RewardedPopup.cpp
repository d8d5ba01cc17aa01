/*
 * Shows a reward and pays it in the same call, or acts as a general message popup through SetTitle
 * and SetText. Set branches on the count: above 1 it pays coins through the coins system,
 * otherwise the type picks a booster for the stored profile. As showing and paying are one step,
 * each call to Set pays again, so call it once for each reward.
 */
#include "game/popups/RewardedPopup.h"

#include "core/AnimatedButton.h"
#include "engine/ParticleSystem.h"
#include "engine/Platform.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/PopupHelpers.h"

namespace Tavrel::Game::Popups {



// Set casts the result to Common::BoosterType, so these numbers must stay in step with that enum's
// values.
int RewardedPopup::BoosterIndex(RewardType type) {
    switch (type) {
        case RewardType::Switch: return 2;
        case RewardType::ColorBomb: return 3;
        case RewardType::Bomb: return 0;
        case RewardType::Lollipop: return 1;
        default: return -1;
    }
}

void RewardedPopup::Set(const RewardWheel::Reward& reward) {
    // 1.
    if (Engine::Text* body = bodyText.Get()) body->text = reward.title;
    if (Engine::Image* image = rewardImage.Get(); image && reward.sprite) image->texture = reward.sprite;
    // Cleared first, so a reward that ends up paying nothing shows no count.
    if (Engine::Text* count = rewardedCountText.Get()) count->text.clear();
    Engine::World& world = GetWorld();
    // 2.
    if (reward.count > 1) {
        if (Engine::Text* count = rewardedCountText.Get()) count->text = "+" + std::to_string(reward.count);
        auto* manager = Common::PuzzleMatchManager::Instance(world);
        if (manager && manager->coinsSystem) manager->coinsSystem->BuyCoins(reward.count);
        PlayCoins();
        return;
    }
    // 3.
    const int booster = BoosterIndex(reward.type);
    // The -1 of a coin type must not reach the cast below, and a booster needs preferences to be
    // stored in.
    if (booster < 0 || !world.HasPreferences()) return;
    Common::PlayerProfile(world).AddBoosterStock(static_cast<Common::BoosterType>(booster), 1);
    if (Engine::Text* count = rewardedCountText.Get()) count->text = "+1";
}

void RewardedPopup::PlayCoins() {
    if (Engine::ParticleSystem* particles = coinsParticles.Get()) {
        particles->gameObject->SetActive(true);
        particles->Play();
    }
    PlayPopupSound(GetWorld(), Core::Sounds::CoinsPopButton);
}

void RewardedPopup::SetTitle(const std::string& text) {
    // The title also selects a mode by exact match: "Reward" plays the coin effect and shows the
    // configured amount without paying it here, "Quit" brings up the second button, and other
    // titles are only displayed.
    if (text == "Reward") {
        PlayCoins();
        if (Engine::Text* count = rewardedCountText.Get()) {
            const auto* manager = Common::PuzzleMatchManager::Instance(GetWorld());
            count->text = "+" + std::to_string(manager ? manager->gameConfig.rewardedAdCoins : 0);
        }
    } else if (text == "Quit") {
        SetShown(noButton, true);
        if (Engine::Text* label = btnText.Get()) label->text = "No";
    }
    if (Engine::Text* title = titleText.Get()) title->text = text;
}

void RewardedPopup::SetText(const std::string& text) {
    if (Engine::Text* body = bodyText.Get()) body->text = text;
}

void RewardedPopup::OnButtonPressed() { Close(); }

void RewardedPopup::OnCloseButtonPressed() { Close(); }

void RewardedPopup::QuitBtn() { GetWorld().platform.Quit(); }

} // namespace Tavrel::Game::Popups
