/*
 * Builds two popups, the prize wheel and the one that shows a reward, and registers each builder
 * under its path. Both builders start from UiKit::BuildPopupFrame, add their component to the
 * root, lay out content under the frame, and hand the pieces and clicks to that component, which
 * runs the behaviour. The kSectors table ties the wheel together: an entry's index sets its angle,
 * the wedge it lies on and its place in rewardWheels.
 */
#include "content/WheelTemplates.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/GamePopupParts.h"
#include "content/HudArt.h"
#include "content/PictureCache.h"
#include "content/PopupParticles.h"
#include "content/ShapeFile.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/AnimatedButton.h"
#include "core/Theme.h"
#include "engine/GameObject.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/popups/FortuneWheelManager.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/RewardWheel.h"
#include "game/popups/RewardedPopup.h"

namespace Tavrel::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Text;
using Engine::Vec2;
using Game::Popups::FortuneWheelManager;
using Game::Popups::RewardedPopup;
using Game::Popups::RewardWheel;
using Widgets::OnClick;

namespace {

// The eight sectors, clockwise from the top (where the pointer is) at rest.
struct Sector {
    // Passed on to the RewardWheel; the text on the wheel itself is the caption.
    const char* title;
    ::RewardType type;
    // For coins this is also part of the picture's name, "Coins200" for 200, so a new amount needs
    // a picture to match.
    int count;
    const char* caption;
};
// The order must follow the wedges drawn in the wheel's picture: entry 1, the jackpot, lies at 45
// degrees. Another number of entries would need another angle step and another picture.
constexpr std::array<Sector, 8> kSectors = {{
    {"A colour bomb!", ::RewardType::ColorBomb, 1, "x1"},
    {"The jackpot: 2000 coins!", ::RewardType::Coin2000, 2000, "2000"},
    {"A switch booster!", ::RewardType::Switch, 1, "x1"},
    {"200 coins!", ::RewardType::Coin200, 200, "200"},
    {"A bomb booster!", ::RewardType::Bomb, 1, "x1"},
    {"50 coins!", ::RewardType::Coin50, 50, "50"},
    {"A lollipop!", ::RewardType::Lollipop, 1, "x1"},
    {"20 coins!", ::RewardType::Coin20, 20, "20"},
}};

// In canvas units. It is also the size the wheel's picture is asked for at, and it places the
// pointer.
constexpr float kWheelSize = 780.0f;

// The wheel, its pointer and the coin piles are files under assets/Wheel/ ("Wheel/Wheel"
// has the eight wedges, sector k centred k * 45 degrees clockwise from the top).
std::shared_ptr<Engine::Texture> WheelPicture(Engine::World& world, const std::string& name, int size) {
    return PictureCache::Of(world).GetFile("Wheel/" + name, size, size);
}

// Boosters share the HUD's pictures, and whatever has no case is taken for coins. A new booster
// therefore needs a case of its own, or with a count of 1 it would ask for "Wheel/Coins1".
std::shared_ptr<Engine::Texture> SectorPicture(Engine::World& world, const Sector& sector) {
    switch (sector.type) {
        case ::RewardType::Switch: return world.resources.LoadTexture(HudPicturePath("Switch"));
        case ::RewardType::ColorBomb: return world.resources.LoadTexture(HudPicturePath("ColorBomb"));
        case ::RewardType::Bomb: return world.resources.LoadTexture(HudPicturePath("Bomb"));
        case ::RewardType::Lollipop: return world.resources.LoadTexture(HudPicturePath("Lollipop"));
        default: break;
    }
    return WheelPicture(world, "Coins" + std::to_string(sector.count), 160);
}

// The component's fields are filled as the pieces are made, and the clicks are wired last, once
// the buttons exist.
void BuildSpinWheel(GameObject& root) {
    const Vec2 size{980.0f, 1380.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Lucky Wheel", size, {0.0f, 0.0f});
    auto* wheel = root.AddComponent<FortuneWheelManager>();
    GameObject* f = frame.frame;
    UiKit::BodyLabel(f, "Hint", "One free spin every day!", {800.0f, 70.0f}, {0.0f, 490.0f}, TypeScale::kBody.size);

    // The disc and the sectors are children of this one object, so turning it moves them together.
    // The pointer goes on the frame instead and stays still.
    GameObject* turning = Engine::UIFactory::CreateElement(f, "Wheel", {kWheelSize, kWheelSize}, {0.0f, -10.0f});
    const int px = static_cast<int>(kWheelSize);
    Image* circle = Widgets::Picture(turning, "Circle", {kWheelSize, kWheelSize}, {},
                                     WheelPicture(root.GetWorld(), "Wheel", px));
    wheel->wheel = turning;
    wheel->Circle = circle->gameObject;
    Engine::World& world = root.GetWorld();
    for (std::size_t k = 0; k < kSectors.size(); ++k) {
        const Sector& s = kSectors[k];
        const float clockwise = 45.0f * static_cast<float>(k);
        const float a = clockwise * std::numbers::pi_v<float> / 180.0f;
        // The angle runs clockwise from the top, so sine gives x and cosine gives y: k = 2 is 90
        // degrees and lands at (245, 0), to the right of the centre.
        GameObject* slot = Engine::UIFactory::CreateElement(turning, "Sector" + std::to_string(k), {170.0f, 240.0f},
                                                           {std::sin(a) * 245.0f, std::cos(a) * 245.0f});
        // Positive rotation is anticlockwise, hence the minus. Each slot's top then points
        // outwards, which puts the picture 275 units from the wheel's centre and the caption,
        // nearer the hub, 183.
        slot->transform.localRotation = -clockwise;
        auto* reward = slot->AddComponent<RewardWheel>();
        reward->title = s.title;
        reward->type = s.type;
        reward->count = s.count;
        reward->sprite = SectorPicture(world, s);
        Image* picture = Widgets::Picture(slot, "Picture", {130.0f, 130.0f}, {0.0f, 30.0f}, reward->sprite);
        picture->preserveAspect = true;
        Text* caption = Engine::UIFactory::CreateText(slot, "Caption", s.caption, 46.0f, {160.0f, 60.0f}, {0.0f, -62.0f});
        caption->shrinkToFit = true;
        caption->outlineColor = UiKit::TextOutline(world);
        caption->outlineWidth = 4.0f;
        // Must be the same k that set the angle, so that an index stands for a place on the wheel.
        wheel->rewardWheels[k] = reward;
    }
    // The wheel's top edge is at -10 + 390 = 380 and the pointer's centre at 370, so its 120 units
    // run from 310 to 430, across the rim.
    Widgets::Picture(f, "Pointer", {120.0f, 120.0f}, {0.0f, -10.0f + kWheelSize * 0.5f - 10.0f},
                     WheelPicture(world, "Pointer", 120));

    Core::AnimatedButton* spin = UiKit::CoinButton(f, "SpinButton", "Free", {420.0f, 140.0f}, {0.0f, -520.0f});
    // One button fills both fields, and its label serves as the price text.
    wheel->priceButton = spin;
    wheel->TurnButton = spin;
    wheel->priceButtonText = UiKit::ButtonLabel(*spin);
    // CoinButton names its icon "Coin"; renaming it there would leave this field unset.
    if (Engine::Transform* coin = spin->gameObject->transform.Find("Coin")) wheel->coins = coin->gameObject;
    wheel->spinPrice = {0, 100, 200};
    OnClick(spin, wheel, &FortuneWheelManager::TurnWheel);
    // Not null here, because BuildPopupFrame makes a close button unless told otherwise.
    OnClick(frame.closeButton, wheel, &FortuneWheelManager::OnCloseButtonPressed);
}

// Lays out the popup with no reward in it: the picture has no texture and the count and body are
// empty. RewardedPopup gets pointers to them, and to the ribbon's title, so that it can set them.
void BuildRewardedPopup(GameObject& root) {
    const Vec2 size{860.0f, 900.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "You won!", size, {0.0f, 40.0f});
    auto* popup = root.AddComponent<RewardedPopup>();
    GameObject* f = frame.frame;
    popup->titleText = frame.title;
    Core::Theme& theme = Core::Theme::Of(root.GetWorld());
    Widgets::Picture(f, "Glow", {460.0f, 460.0f}, {0.0f, 150.0f}, ShapePicture(root.GetWorld(), "Wheel", "RewardGlow"));
    Image* picture = Widgets::Picture(f, "RewardImage", {240.0f, 240.0f}, {0.0f, 150.0f});
    picture->preserveAspect = true;
    popup->rewardImage = picture;
    popup->rewardedCountText = UiKit::NumberLabel(f, "Count", "", {300.0f, 90.0f}, {0.0f, -50.0f}, TypeScale::kHero.size);
    popup->bodyText = UiKit::BodyLabel(f, "Body", "", {740.0f, 100.0f}, {0.0f, -150.0f}, TypeScale::kBody.size);
    // 100 units above the frame's bottom edge, here -450 + 100 = -350. Buttons 130 high then end
    // 35 units above that edge.
    const float buttonsY = -size.y * 0.5f + 100.0f;
    Core::AnimatedButton* ok = UiKit::PrimaryButton(f, "OkButton", "Collect", {380.0f, 130.0f}, {0.0f, buttonsY});
    popup->okBtn = ok;
    popup->btnText = UiKit::ButtonLabel(*ok);
    Core::AnimatedButton* yes = UiKit::SecondaryButton(f, "NoButton", "Yes", {320.0f, 130.0f}, {-190.0f, buttonsY});
    // Hidden at first. At these places it spans x from -350 to -30 and the OkButton from -190 to
    // 190, so the two would overlap if both showed.
    yes->gameObject->SetActive(false);
    popup->noButton = yes->gameObject;
    Engine::ParticleSettings coinsBurst = Engine::ParticlePresets::Sparkle(theme.Colour("wheelCoinsBurst"), false);
    // Keeps the burst from starting as soon as its object is enabled; it has to be played through
    // coinsParticles.
    coinsBurst.playOnEnable = false;
    popup->coinsParticles = CreatePopupParticles(f, "CoinsParticles", coinsBurst, {0.0f, 120.0f}, 150.0f);
    OnClick(ok, popup, &RewardedPopup::OnButtonPressed);
    OnClick(yes, popup, &RewardedPopup::QuitBtn);
    OnClick(frame.closeButton, popup, &RewardedPopup::OnCloseButtonPressed);
}

} // namespace

// Hands over the functions only; no popup is built by this call.
void RegisterWheelTemplates(Engine::Resources& resources) {
    resources.RegisterTemplate(Game::Popups::kSpinWheelPath, BuildSpinWheel);
    resources.RegisterTemplate(Game::Popups::kRewardedPopupPath, BuildRewardedPopup);
}

} // namespace Tavrel::Content
