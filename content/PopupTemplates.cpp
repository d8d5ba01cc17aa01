/*
 * Builds the alert popup's objects under a given root and hands AlertPopup the ones it works with,
 * then connects the buttons to its methods. The reward count, its sparkles and the second button
 * start inactive. RegisterPopupTemplates ties the builder to the popup's path.
 */
#include "content/PopupTemplates.h"

#include "content/PopupParticles.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/AnimatedButton.h"
#include "core/Theme.h"
#include "engine/GameObject.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/UIText.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Content {

using Game::Popups::AlertPopup;

void BuildAlertPopup(Engine::GameObject& root) {
    const Engine::Vec2 size{860.0f, 700.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Alert", size, {0.0f, 40.0f});
    auto* alert = root.AddComponent<AlertPopup>();
    alert->titleText = frame.title;
    alert->bodyText = UiKit::BodyLabel(frame.frame, "Body", "", {700.0f, 260.0f}, {0.0f, 40.0f});

    UiKit::CoinCounter reward = UiKit::CoinCounterChip(frame.frame, "Reward", "+0", {0.0f, -118.0f}, 280.0f);
    reward.root->SetActive(false);
    alert->rewardGroup = reward.root;
    alert->rewardedCountText = reward.amount;
    // Golden stars burst around the coins of a reward.
    Engine::ParticleSettings burst = Engine::ParticlePresets::Sparkle(Core::Theme::Of(root.GetWorld()).Colour("popupRewardSparkle"));
    // Activating the particle object must not set off the burst by itself; it takes a call to
    // Play.
    burst.playOnEnable = false;
    // Placed at the same point as the reward chip, so the two must be moved together.
    Engine::ParticleSystem* coins = CreatePopupParticles(frame.frame, "CoinsParticles", burst, {0.0f, -118.0f}, 160.0f,
                                                         UiKit::StarPicture(root.GetWorld(), 64, true));
    coins->gameObject->SetActive(false);
    alert->coinsParticles = coins;

    // Measured from the frame's centre: -350 + 95 = -255, which leaves 30 units between the
    // 130-high buttons and the frame's lower edge.
    const float buttonsY = -size.y * 0.5f + 95.0f;
    Core::AnimatedButton* ok = UiKit::PrimaryButton(frame.frame, "OkButton", "OK", {340.0f, 130.0f}, {0.0f, buttonsY});
    alert->okBtn = ok;
    alert->btnText = UiKit::ButtonLabel(*ok);
    // The object and the field are called NoButton, but the label reads "Yes" and a press runs
    // QuitBtn.
    Core::AnimatedButton* yes = UiKit::SecondaryButton(frame.frame, "NoButton", "Yes", {320.0f, 130.0f}, {-190.0f, buttonsY});
    yes->gameObject->SetActive(false);
    alert->noButton = yes->gameObject;

    Widgets::OnClick(ok, alert, &AlertPopup::OnButtonPressed);
    Widgets::OnClick(yes, alert, &AlertPopup::QuitBtn);
    Widgets::OnClick(frame.closeButton, alert, &AlertPopup::OnCloseButtonPressed);
}

void RegisterPopupTemplates(Engine::Resources& resources) {
    resources.RegisterTemplate(Game::Popups::kAlertPopupPath, BuildAlertPopup);
}

} // namespace Tavrel::Content
