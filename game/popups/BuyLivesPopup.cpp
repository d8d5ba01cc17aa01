/*
 * Shows the player's lives and sells a full refill. Start subscribes to the lives system, whose
 * two callbacks keep the timer, the labels and the pictures current until OnDestroy cancels the
 * subscription. The refill button goes one way only: it starts enabled, and DisableRefillButton
 * switches it off when lives are full at the start, fill up while the popup is open, or have just
 * been bought.
 */
#include "game/popups/BuyLivesPopup.h"

#include <algorithm>
#include <string>

#include "core/AnimatedButton.h"
#include "core/BaseScene.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/CoinShopDetour.h"
#include "game/popups/NoMovesOrTimePopup.h"
#include "game/popups/PopupHelpers.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Game::Popups {

void BuyLivesPopup::Start() {
    Popup::Start();
    auto* manager = Common::PuzzleMatchManager::Instance(GetWorld());
    Common::LivesSystem* lives = manager ? manager->livesSystem : nullptr;
    // Without a manager both numbers are 0, which counts as full below and switches the refill
    // button off.
    const int maxLives = manager ? manager->gameConfig.maxLives : 0;
    const int now = lives ? lives->Lives() : 0;
    if (lives) {
        Engine::Handle<BuyLivesPopup> self(this);
        subscription = lives->Subscribe(
            [self](Common::LivesSystem::TimeSpan left, int n) {
                if (BuyLivesPopup* p = self.Get()) p->OnCountdownUpdated(left, n);
            },
            [self](int n) {
                if (BuyLivesPopup* p = self.Get()) p->OnCountdownFinished(n);
            });
        // OnDestroy relies on this flag to know whether there is a subscription to cancel.
        subscribed = true;
    }
    // A game with fewer lives than pictures shows only the lives it has.
    for (std::size_t i = 0; i < lifeImages.size(); ++i) {
        if (Engine::Image* image = lifeImages[i].Get(); image && maxLives > 0) {
            // With a maximum of 3, the pictures at 0 to 2 stay on and those at 3 and 4 are hidden.
            image->gameObject->SetActive(static_cast<int>(i) < maxLives);
        }
    }
    // UpdateLifeImages tests for equality with a count limited to 5, so it does not cover lives
    // above the maximum. Here 4 lives with a maximum of 3 also disable the button.
    if (now >= maxLives) DisableRefillButton();
    UpdateLifeImages(now);
    if (Engine::Text* text = refillCostText.Get()) {
        text->text = std::to_string(manager ? manager->gameConfig.livesRefillCost : 0);
    }
    ShowCoins();
}

void BuyLivesPopup::ShowCoins() {
    const auto* manager = Common::PuzzleMatchManager::Instance(GetWorld());
    if (Engine::Text* text = numCoinsText.Get()) {
        text->text = NoMovesOrTimePopup::FormatCoins(manager && manager->coinsSystem ? manager->coinsSystem->Coins() : 0);
    }
}

void BuyLivesPopup::OnDestroy() {
    if (!subscribed) return;
    subscribed = false;
    if (auto* manager = Common::PuzzleMatchManager::Instance(GetWorld())) {
        if (manager->livesSystem) manager->livesSystem->Unsubscribe(subscription);
    }
}

int BuyLivesPopup::LivesShown() const {
    int shown = 0;
    for (const auto& image : lifeImages) {
        // Counts what is on screen, not what the lives system holds. The test for lifeSprite keeps
        // a picture without a texture from matching a sprite that was never set.
        if (const Engine::Image* i = image.Get(); i && i->gameObject->ActiveSelf() && lifeSprite && i->texture == lifeSprite) {
            ++shown;
        }
    }
    return shown;
}

void BuyLivesPopup::UpdateLifeImages(int lives) {
    // There are five pictures, so 7 lives fill all of them and a negative number fills none.
    const int filled = std::clamp(lives, 0, 5);
    // Pictures are only ever filled here: a life never disappears while the shop is open.
    for (int i = 0; i < filled && i < static_cast<int>(lifeImages.size()); ++i) {
        Engine::Image* image = lifeImages[static_cast<std::size_t>(i)].Get();
        // Pictures already filled are passed over, so repeated countdown updates do not restart
        // their animation.
        if (!image || image->texture == lifeSprite) continue;
        image->texture = lifeSprite;
        // A life that arrives while the shop is open pops in.
        if (lifeImagesShown) {
            if (auto* pop = image->GetComponent<Engine::Animator>()) pop->SetTrigger("Pop");
        }
    }
    // Set even if nothing was filled: after an opening with 0 lives, the first one to arrive still
    // pops in.
    lifeImagesShown = true;
    const auto* manager = Common::PuzzleMatchManager::Instance(GetWorld());
    if (manager && filled == manager->gameConfig.maxLives) DisableRefillButton();
}

void BuyLivesPopup::DisableRefillButton() {
    // OnRefillButtonPressed checks this flag itself, so a refill is refused even when the button
    // or its image is missing.
    refillEnabled = false;
    if (Engine::Image* image = refillButtonImage.Get(); image && refillButtonDisabledSprite) {
        image->texture = refillButtonDisabledSprite;
    }
    if (Core::AnimatedButton* button = refillButton.Get()) button->interactable = false;
}

void BuyLivesPopup::OnCountdownUpdated(Common::LivesSystem::TimeSpan left, int lives) {
    SetShown(nextToFileText, true);
    SetShown(livesFullText, false);
    if (Engine::Text* text = timeToNextLifeText.Get()) text->text = Common::LivesSystem::CountdownText(left);
    UpdateLifeImages(lives);
}

// The reverse of OnCountdownUpdated: the two labels swap, and the timer text is emptied so that no
// old time stays visible.
void BuyLivesPopup::OnCountdownFinished(int lives) {
    SetShown(nextToFileText, false);
    SetShown(livesFullText, true);
    if (Engine::Text* text = timeToNextLifeText.Get()) text->text.clear();
    UpdateLifeImages(lives);
}

void BuyLivesPopup::OnRefillButtonPressed() {
    // A second press during closing is ignored, and a player whose button is already disabled
    // cannot start another refill.
    if (IsClosing() || !refillEnabled) return;
    Engine::World& world = GetWorld();
    auto* manager = Common::PuzzleMatchManager::Instance(world);
    if (!manager || !manager->coinsSystem || !manager->livesSystem) return;
    const int cost = manager->gameConfig.livesRefillCost;
    if (manager->coinsSystem->Coins() < cost) {
        // The scene is fetched before Close because it has to open the coin shop afterwards.
        Core::BaseScene* scene = parentScene.Get();
        Close();
        PlayPopupSound(world, Core::Sounds::Button);
        if (!scene) return;
        // The callback captures nothing: a newly opened lives popup reads the lives and coins
        // again in its own Start.
        OpenCoinShopAndComeBack(*scene, [](Core::BaseScene& back) { back.OpenPopup(kBuyLivesPopupPath); });
        return;
    }
    manager->livesSystem->RefillLives();
    // Follows the refill so that the text shows the balance as it stands afterwards; this popup
    // does not subscribe to coin changes.
    ShowCoins();
    if (Engine::ParticleSystem* particles = lifeParticles.Get()) {
        particles->gameObject->SetActive(true);
        particles->Play();
    }
    PlayPopupSound(world, Core::Sounds::BuyPopButton);
    // Repeating this changes nothing, so it does not matter whether a lives callback has already
    // switched the button off.
    DisableRefillButton();
}

void BuyLivesPopup::OnCloseButtonPressed() { Close(); }

} // namespace Tavrel::Game::Popups
