/*
 * Shows the lives and the wait for the next one, fed by the lives system. Start fills in the count
 * and the button picture and then subscribes with two callbacks, one for a running countdown and
 * one for its end, which also set the life picture and the time text. The callbacks hold a handle
 * to the bar, and OnDestroy ends the subscription.
 */
#include "game/ui/BuyLivesBar.h"

#include <string>

#include "core/BaseScene.h"
#include "core/Popup.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/ui/PopupPaths.h"

namespace Tavrel::Game::UI {

int BuyLivesBar::MaxLives() const {
    const Common::PuzzleMatchManager* manager = Common::PuzzleMatchManager::Instance(GetWorld());
    // A cap of 0 without a manager makes the bar act as if lives were full: the count is then 0
    // too, so the button looks disabled and a press does nothing.
    return manager ? manager->gameConfig.maxLives : 0;
}

void BuyLivesBar::ShowLives(int lives) {
    if (Engine::Text* text = numLivesText.Get()) text->text = std::to_string(lives);
    if (Engine::Image* life = lifeImage.Get()) life->texture = lives == 0 ? disabledLifeSprite : enabledLifeSprite;
}

void BuyLivesBar::Start() {
    Common::PuzzleMatchManager* manager = Common::PuzzleMatchManager::Instance(GetWorld());
    Common::LivesSystem* lives = manager ? manager->livesSystem : nullptr;
    const int count = lives ? lives->Lives() : 0;
    // Only the number is set here and not the life picture, which stays as the scene set it until
    // a callback reaches ShowLives.
    if (Engine::Text* text = numLivesText.Get()) text->text = std::to_string(count);
    if (Engine::Image* button = buttonImage.Get())
        button->texture = count == MaxLives() ? disabledButtonSprite : enabledButtonSprite;
    if (!lives) return;
    Engine::Handle<BuyLivesBar> self(this);
    subscribedTo = lives;
    subscription = lives->Subscribe(
        [self](Common::LivesSystem::TimeSpan left, int n) {
            if (BuyLivesBar* bar = self.Get()) bar->OnCountdownUpdated(left, n);
        },
        [self](int n) {
            if (BuyLivesBar* bar = self.Get()) bar->OnCountdownFinished(n);
        });
}

void BuyLivesBar::OnDestroy() {
    // The subscription is used only while the lives system still exists; the handle comes back
    // empty otherwise.
    if (Common::LivesSystem* lives = subscribedTo.Get()) lives->Unsubscribe(subscription);
    subscribedTo = nullptr;
}

void BuyLivesBar::OnCountdownUpdated(Common::LivesSystem::TimeSpan left, int lives) {
    if (Engine::Text* text = timeToNextLifeText.Get()) text->text = Common::LivesSystem::CountdownText(left);
    // The count arrives with the callback, so the number and the picture are set from the same
    // value.
    ShowLives(lives);
    if (Engine::Image* button = buttonImage.Get())
        button->texture = lives == MaxLives() ? disabledButtonSprite : enabledButtonSprite;
}

void BuyLivesBar::OnCountdownFinished(int lives) {
    if (Engine::Text* text = timeToNextLifeText.Get()) text->text = kFullText;
    ShowLives(lives);
    // The end of the countdown is taken to mean full lives, so the button is disabled without
    // comparing against the cap.
    if (Engine::Image* button = buttonImage.Get()) button->texture = disabledButtonSprite;
}

void BuyLivesBar::OnBuyButtonPressed() {
    Common::PuzzleMatchManager* manager = Common::PuzzleMatchManager::Instance(GetWorld());
    const int lives = manager && manager->livesSystem ? manager->livesSystem->Lives() : 0;
    // Reads the live count at the press instead of trusting the button's picture, and a count
    // above the cap is refused as well.
    if (lives >= MaxLives()) return;
    if (Core::BaseScene* scene = levelScene.Get()) scene->OpenPopup(kBuyLivesPopupPath);
}

} // namespace Tavrel::Game::UI
