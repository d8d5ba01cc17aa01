/*
 * Fills in a message box and changes its look for two exact title strings. For a reward, SetTitle
 * and SetText may come in either order: each runs PlaceReward, which works out the layout afresh
 * from what is showing at that moment.
 */
#include "game/popups/AlertPopup.h"

#include "core/AnimatedButton.h"
#include "engine/ParticleSystem.h"
#include "engine/Platform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/PuzzleMatchManager.h"

namespace Tavrel::Game::Popups {

void AlertPopup::SetTitle(const std::string& text) {
    if (text == "Reward") {
        if (Engine::GameObject* group = rewardGroup.Get()) group->SetActive(true);
        PlaceReward();
        if (Engine::ParticleSystem* particles = coinsParticles.Get()) {
            particles->gameObject->SetActive(true);
            particles->Play();
        }
        if (Engine::Text* count = rewardedCountText.Get()) {
            const auto* manager = Common::PuzzleMatchManager::Instance(GetWorld());
            count->text = "+" + std::to_string(manager ? manager->gameConfig.rewardedAdCoins : 0);
        }
    } else if (text == "Quit") {
        if (Engine::GameObject* no = noButton.Get()) {
            no->SetActive(true);
            // The two answers sit side by side: the main button takes the other side.
            if (Core::AnimatedButton* ok = okBtn.Get()) {
                // Mirrored about the parent's origin: with the other button at x = 150, this one
                // goes to x = -150.
                ok->gameObject->transform.localPosition.x = -no->transform.localPosition.x;
            }
        }
        if (Engine::Text* label = btnText.Get()) label->text = "No";
    }
    if (Engine::Text* title = titleText.Get()) title->text = text;
}

void AlertPopup::SetText(const std::string& text) {
    if (Engine::Text* body = bodyText.Get()) body->text = text;
    // The title may have been set first, while the body was still empty, so the layout is decided
    // again.
    PlaceReward();
}

void AlertPopup::PlaceReward() {
    Engine::GameObject* group = rewardGroup.Get();
    const Engine::Text* body = bodyText.Get();
    if (!group || !body) return;
    // The home position is captured once, before the group is first moved. Reading it again later
    // could record the text's position as home, and the group would then never move back.
    if (!rewardHomeKnown) {
        rewardHome = group->transform.localPosition;
        rewardHomeKnown = true;
    }
    const bool alone = group->ActiveSelf() && body->text.empty();
    group->transform.localPosition = alone ? body->gameObject->transform.localPosition : rewardHome;
    group->transform.localScale = alone ? Engine::Vec2{1.5f, 1.5f} : Engine::Vec2{1.0f, 1.0f};
    // The particles take the group's local position, so the coins burst from wherever the reward
    // now sits.
    if (Engine::ParticleSystem* particles = coinsParticles.Get()) particles->gameObject->transform.localPosition = group->transform.localPosition;
}

void AlertPopup::OnButtonPressed() { Close(); }

void AlertPopup::OnCloseButtonPressed() { Close(); }

void AlertPopup::QuitBtn() { GetWorld().platform.Quit(); }

} // namespace Tavrel::Game::Popups
