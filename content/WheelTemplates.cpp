#include "content/WheelTemplates.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/GamePopupParts.h"
#include "content/HudArt.h"
#include "content/PopupParticles.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "core/AnimatedButton.h"
#include "engine/GameObject.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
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
using GamePopupParts::OnClick;

namespace {

// The eight sectors, clockwise from the top (where the pointer is) at rest.
struct Sector {
    const char* title;
    ::RewardType type;
    int count;
    const char* caption;
    const char* colour;
};
constexpr std::array<Sector, 8> kSectors = {{
    {"A colour bomb!", ::RewardType::ColorBomb, 1, "x1", "#ff6f91"},
    {"The jackpot: 2000 coins!", ::RewardType::Coin2000, 2000, "2000", "#ffc83d"},
    {"A switch booster!", ::RewardType::Switch, 1, "x1", "#5ec8ff"},
    {"200 coins!", ::RewardType::Coin200, 200, "200", "#8be36a"},
    {"A bomb booster!", ::RewardType::Bomb, 1, "x1", "#c78bff"},
    {"50 coins!", ::RewardType::Coin50, 50, "50", "#ff9a4d"},
    {"A lollipop!", ::RewardType::Lollipop, 1, "x1", "#4fe0c2"},
    {"20 coins!", ::RewardType::Coin20, 20, "20", "#ffe46b"},
}};

constexpr float kWheelSize = 780.0f;

// The wheel: eight wedges with a gold rim and studs, sector k centred k * 45 degrees
// clockwise from the top.
std::string WheelSvg(int size) {
    const double c = 50.0, r = 46.0;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
                      std::to_string(size) + "\" viewBox=\"0 0 100 100\">";
    svg += "<circle cx=\"50\" cy=\"51.5\" r=\"49\" fill=\"#000000\" fill-opacity=\"0.25\"/>";
    svg += "<circle cx=\"50\" cy=\"50\" r=\"49\" fill=\"#ffcf4a\" stroke=\"#8a4a00\" stroke-width=\"1.5\"/>";
    auto point = [&](double degreesClockwise, double radius) {
        const double a = degreesClockwise * std::numbers::pi / 180.0;
        char text[48];
        std::snprintf(text, sizeof text, "%.3f %.3f", c + radius * std::sin(a), c - radius * std::cos(a));
        return std::string(text);
    };
    for (std::size_t k = 0; k < kSectors.size(); ++k) {
        const double mid = 45.0 * static_cast<double>(k);
        svg += "<path d=\"M50 50 L" + point(mid - 22.5, r) + " A46 46 0 0 1 " + point(mid + 22.5, r) + " Z\" fill=\"" +
               kSectors[k].colour + "\" stroke=\"#ffffff\" stroke-width=\"0.8\"/>";
    }
    svg += "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"none\" stroke=\"#8a4a00\" stroke-width=\"1.2\"/>";
    for (int k = 0; k < 16; ++k) {
        const std::string at = point(22.5 * k + 11.25, 47.6);
        const auto space = at.find(' ');
        svg += "<circle cx=\"" + at.substr(0, space) + "\" cy=\"" + at.substr(space + 1) +
               "\" r=\"1.1\" fill=\"#fff6c8\" stroke=\"#b36b00\" stroke-width=\"0.3\"/>";
    }
    svg += "<circle cx=\"50\" cy=\"50\" r=\"9\" fill=\"#ffe07a\" stroke=\"#8a4a00\" stroke-width=\"1.2\"/>";
    svg += "<circle cx=\"50\" cy=\"48.5\" r=\"5\" fill=\"#fff4c0\" fill-opacity=\"0.8\"/>";
    svg += "</svg>";
    return svg;
}

std::string PointerSvg(int size) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
           std::to_string(size) +
           "\" viewBox=\"0 0 100 100\"><path d=\"M50 96 L18 22 Q50 0 82 22 Z\" fill=\"#e0243f\" stroke=\"#5e0a18\" "
           "stroke-width=\"5\" stroke-linejoin=\"round\"/><circle cx=\"50\" cy=\"28\" r=\"10\" fill=\"#ffffff\" "
           "fill-opacity=\"0.8\"/></svg>";
}

// A little pile of coins, bigger for bigger amounts.
std::string CoinsSvg(int size, int coins) {
    const int n = coins >= 2000 ? 5 : coins >= 200 ? 4 : coins >= 50 ? 3 : 2;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
                      std::to_string(size) + "\" viewBox=\"0 0 100 100\">";
    for (int i = 0; i < n; ++i) {
        const int y = 78 - i * 12;
        svg += "<ellipse cx=\"50\" cy=\"" + std::to_string(y) +
               "\" rx=\"34\" ry=\"12\" fill=\"#ffd23a\" stroke=\"#8a4a00\" stroke-width=\"4\"/>";
    }
    const int top = 78 - (n - 1) * 12;
    svg += "<ellipse cx=\"50\" cy=\"" + std::to_string(top - 1) + "\" rx=\"20\" ry=\"6\" fill=\"#fff3a0\"/>";
    svg += "</svg>";
    return svg;
}

std::shared_ptr<Engine::Texture> SectorPicture(Engine::World& world, const Sector& sector) {
    switch (sector.type) {
        case ::RewardType::Switch: return world.resources.LoadTexture(HudPicturePath("Switch"));
        case ::RewardType::ColorBomb: return world.resources.LoadTexture(HudPicturePath("ColorBomb"));
        case ::RewardType::Bomb: return world.resources.LoadTexture(HudPicturePath("Bomb"));
        case ::RewardType::Lollipop: return world.resources.LoadTexture(HudPicturePath("Lollipop"));
        default: break;
    }
    return Engine::Texture::FromSvgText(CoinsSvg(160, sector.count), 160, 160, "UI/WheelCoins" + std::to_string(sector.count));
}

void BuildSpinWheel(GameObject& root) {
    const Vec2 size{980.0f, 1380.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Lucky Wheel", size, {0.0f, 0.0f});
    auto* wheel = root.AddComponent<FortuneWheelManager>();
    GameObject* f = frame.frame;
    UiKit::BodyLabel(f, "Hint", "One free spin every day!", {800.0f, 70.0f}, {0.0f, 490.0f}, TypeScale::kBody.size);

    GameObject* turning = Engine::UIFactory::CreateElement(f, "Wheel", {kWheelSize, kWheelSize}, {0.0f, -10.0f});
    const int px = static_cast<int>(kWheelSize);
    Image* circle = Engine::UIFactory::CreateImage(turning, "Circle", {kWheelSize, kWheelSize}, {},
                                                   Engine::Texture::FromSvgText(WheelSvg(px), px, px, "UI/Wheel"));
    circle->raycastTarget = false;
    wheel->wheel = turning;
    wheel->Circle = circle->gameObject;
    Engine::World& world = root.GetWorld();
    for (std::size_t k = 0; k < kSectors.size(); ++k) {
        const Sector& s = kSectors[k];
        const float clockwise = 45.0f * static_cast<float>(k);
        const float a = clockwise * std::numbers::pi_v<float> / 180.0f;
        GameObject* slot = Engine::UIFactory::CreateElement(turning, "Sector" + std::to_string(k), {170.0f, 240.0f},
                                                           {std::sin(a) * 245.0f, std::cos(a) * 245.0f});
        slot->transform.localRotation = -clockwise;
        auto* reward = slot->AddComponent<RewardWheel>();
        reward->title = s.title;
        reward->type = s.type;
        reward->count = s.count;
        reward->sprite = SectorPicture(world, s);
        Image* picture = Engine::UIFactory::CreateImage(slot, "Picture", {130.0f, 130.0f}, {0.0f, 30.0f}, reward->sprite);
        picture->raycastTarget = false;
        picture->preserveAspect = true;
        Text* caption = Engine::UIFactory::CreateText(slot, "Caption", s.caption, 46.0f, {160.0f, 60.0f}, {0.0f, -62.0f});
        caption->shrinkToFit = true;
        caption->outlineColor = UiKit::TextOutline(world);
        caption->outlineWidth = 4.0f;
        wheel->rewardWheels[k] = reward;
    }
    Image* pointer = Engine::UIFactory::CreateImage(f, "Pointer", {120.0f, 120.0f}, {0.0f, -10.0f + kWheelSize * 0.5f - 10.0f},
                                                    Engine::Texture::FromSvgText(PointerSvg(120), 120, 120, "UI/WheelPointer"));
    pointer->raycastTarget = false;

    Core::AnimatedButton* spin = UiKit::CoinButton(f, "SpinButton", "Free", {420.0f, 140.0f}, {0.0f, -520.0f});
    wheel->priceButton = spin;
    wheel->TurnButton = spin;
    wheel->priceButtonText = UiKit::ButtonLabel(*spin);
    if (Engine::Transform* coin = spin->gameObject->transform.Find("Coin")) wheel->coins = coin->gameObject;
    wheel->spinPrice = {0, 100, 200};
    OnClick(spin, wheel, &FortuneWheelManager::TurnWheel);
    OnClick(frame.closeButton, wheel, &FortuneWheelManager::OnCloseButtonPressed);
}

void BuildRewardedPopup(GameObject& root) {
    const Vec2 size{860.0f, 900.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "You won!", size, {0.0f, 40.0f});
    auto* popup = root.AddComponent<RewardedPopup>();
    GameObject* f = frame.frame;
    popup->titleText = frame.title;
    Image* glow = Engine::UIFactory::CreateImage(f, "Glow", {460.0f, 460.0f}, {0.0f, 150.0f},
                                                 Engine::TextureArt::RadialGradient(230, Color::Hex(0xFFF6B0),
                                                                                    Color::Hex(0xFFF6B0).WithAlpha(0.0f)));
    glow->raycastTarget = false;
    Image* picture = Engine::UIFactory::CreateImage(f, "RewardImage", {240.0f, 240.0f}, {0.0f, 150.0f});
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    popup->rewardImage = picture;
    popup->rewardedCountText = UiKit::NumberLabel(f, "Count", "", {300.0f, 90.0f}, {0.0f, -50.0f}, TypeScale::kHero.size);
    popup->bodyText = UiKit::BodyLabel(f, "Body", "", {740.0f, 100.0f}, {0.0f, -150.0f}, TypeScale::kBody.size);
    const float buttonsY = -size.y * 0.5f + 100.0f;
    Core::AnimatedButton* ok = UiKit::PrimaryButton(f, "OkButton", "Collect", {380.0f, 130.0f}, {0.0f, buttonsY});
    popup->okBtn = ok;
    popup->btnText = UiKit::ButtonLabel(*ok);
    Core::AnimatedButton* yes = UiKit::SecondaryButton(f, "NoButton", "Yes", {320.0f, 130.0f}, {-190.0f, buttonsY});
    yes->gameObject->SetActive(false);
    popup->noButton = yes->gameObject;
    Engine::ParticleSettings coinsBurst = Engine::ParticlePresets::Sparkle(Color::Hex(0xFFD23A), false);
    coinsBurst.playOnEnable = false;
    popup->coinsParticles = CreatePopupParticles(f, "CoinsParticles", coinsBurst, {0.0f, 120.0f}, 150.0f);
    OnClick(ok, popup, &RewardedPopup::OnButtonPressed);
    OnClick(yes, popup, &RewardedPopup::QuitBtn);
    OnClick(frame.closeButton, popup, &RewardedPopup::OnCloseButtonPressed);
}

} // namespace

void RegisterWheelTemplates(Engine::Resources& resources) {
    resources.RegisterTemplate(Game::Popups::kSpinWheelPath, BuildSpinWheel);
    resources.RegisterTemplate(Game::Popups::kRewardedPopupPath, BuildRewardedPopup);
}

} // namespace Tavrel::Content
