/*
 * Shows the packs of one booster and sells them through a single path. SetBooster or ShowBooster
 * has to come first, because both buy handlers do nothing until shownType is set. Each handler
 * then finds an amount and a price, one in the popup's own records and the other in the game
 * configuration, and passes them to Purchase. Purchase closes the shop before it decides whether
 * to sell, and updates the coins, the saved stock and the HUD button afterwards.
 */
#include "game/popups/BuyBoostersPopup.h"

#include <string>

#include "core/BaseScene.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/CoinShopDetour.h"
#include "game/popups/PopupHelpers.h"
#include "game/popups/PopupPaths.h"
#include "game/ui/BuyBoosterButton.h"

namespace Tavrel::Game::Popups {

using Common::BoosterType;

namespace {

// Gives null both without a manager and without a coins system, so callers have one pointer to
// test.
Common::CoinsSystem* Coins(const Engine::World& world) {
    auto* manager = Common::PuzzleMatchManager::Instance(world);
    return manager ? manager->coinsSystem : nullptr;
}

void SetText(const Engine::Handle<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->text = text;
}

} // namespace

const char* BuyBoostersPopup::BoosterName(BoosterType type) {
    switch (type) {
        case BoosterType::Bomb: return "Bomb";
        case BoosterType::Lollipop: return "Lollipop";
        case BoosterType::Switch: return "Switch Booster";
        case BoosterType::ColorBomb: return "ColorBomb Booster";
    }
    return "";
}

const char* BuyBoostersPopup::BoosterDescription(BoosterType type) {
    switch (type) {
        case BoosterType::Bomb: return "Destroy all the adjacent candies.";
        case BoosterType::Lollipop: return "Destroy one candy of your choice";
        case BoosterType::Switch: return "Switch two candies.";
        case BoosterType::ColorBomb: return "Destroy all the candies of the same random color.";
    }
    return "";
}

std::shared_ptr<Engine::Texture> BuyBoostersPopup::SpriteFor(BoosterType type) const {
    switch (type) {
        case BoosterType::Bomb: return bombSprite;
        case BoosterType::Lollipop: return lollipopSprite;
        case BoosterType::Switch: return switchSprite;
        case BoosterType::ColorBomb: return colorBombSprite;
    }
    // Reached only by a value outside the four cases; ShowBooster then clears the pictures.
    return nullptr;
}

const BoostersInfo* BuyBoostersPopup::InfoFor(BoosterType type) const {
    // The enumeration value itself is the index, so the records must stand in BoosterType order.
    // The type stored inside a record is not compared.
    const auto index = static_cast<std::size_t>(type);
    return index < boostersInfo.size() ? &boostersInfo[index] : nullptr;
}

void BuyBoostersPopup::Start() {
    Popup::Start();
    const Common::CoinsSystem* coins = Coins(GetWorld());
    SetText(numCoinsText, std::to_string(coins ? coins->Coins() : 0));
}

void BuyBoostersPopup::SetBooster(UI::BuyBoosterButton& button) {
    // Kept for two later uses: showing the new stock after a sale, and reopening the shop for the
    // same button after a visit to the coin shop.
    buyButton = &button;
    ShowBooster(button.boosterType);
}

void BuyBoostersPopup::ShowBooster(BoosterType type) {
    shownType = type;
    const std::shared_ptr<Engine::Texture> picture = SpriteFor(type);
    const BoostersInfo* info = InfoFor(type);
    // The picture and label lists may hold fewer than kOptions entries. Each has its own bounds
    // check, so a short list leaves out only its own part of an option.
    for (int i = 0; i < kOptions; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < boosterImages.size()) {
            if (Engine::Image* image = boosterImages[at].Get()) image->texture = picture;
        }
        // Without a record the pictures are still set, while the amounts and prices keep the text
        // they had.
        if (!info) continue;
        if (at < boosterAmountTexts.size()) SetText(boosterAmountTexts[at], "X " + std::to_string(info->Amount[at]));
        if (at < boosterCostTexts.size()) SetText(boosterCostTexts[at], std::to_string(info->cost[at]));
    }
    if (Engine::Image* image = boosterImage.Get()) image->texture = picture;
    SetText(boosterNameText, BoosterName(type));
    SetText(boosterDescriptionText, BoosterDescription(type));
}

void BuyBoostersPopup::OnBuyButtonPressed1(int index) {
    // The type is dereferenced and the index used on three-element arrays below, so both are
    // checked first.
    if (!shownType || index < 0 || index >= kOptions) return;
    const BoostersInfo* info = InfoFor(*shownType);
    if (!info) return;
    const auto at = static_cast<std::size_t>(index);
    Purchase(info->Amount[at], info->cost[at]);
}

void BuyBoostersPopup::OnBuyButtonPressed() {
    const auto* manager = Common::PuzzleMatchManager::Instance(GetWorld());
    if (!shownType || !manager) return;
    const auto& config = manager->gameConfig;
    const auto amount = config.ingameBoosterAmount.find(*shownType);
    const auto cost = config.ingameBoosterCost.find(*shownType);
    // A booster the configuration does not price cannot be sold singly.
    if (amount == config.ingameBoosterAmount.end() || cost == config.ingameBoosterCost.end()) return;
    Purchase(amount->second, cost->second);
}

void BuyBoostersPopup::Purchase(int amount, int cost) {
    // A second option pressed while the shop is already going must not buy again.
    if (IsClosing() || !shownType) return;
    const BoosterType type = *shownType;
    Engine::World& world = GetWorld();
    // The stock, the scene and the kind of scene are read before Close, and the decisions after it
    // rest on these copies.
    const bool hasProfile = world.HasPreferences();
    const int stock = hasProfile ? Common::PlayerProfile(world).BoosterStock(type) : 0;
    Core::BaseScene* scene = parentScene.Get();
    const bool inGame = GameSceneOf(*this) != nullptr;
    Close();
    // Outside the game scene a press therefore just closes the shop, and nothing is charged.
    if (!inGame || !scene) return;

    Common::CoinsSystem* coins = Coins(world);
    // Both are required before any coins are spent: without preferences there would be nowhere to
    // save the boosters paid for.
    if (!coins || !hasProfile) return;
    // A balance equal to the price is enough: with 100 coins a pack at 100 is sold, while one at
    // 101 leads to the coin shop.
    if (coins->Coins() < cost) {
        PlayPopupSound(world, Core::Sounds::Button);
        // The callback runs after this popup has closed, so it captures a handle and the type by
        // value instead of using this.
        Engine::Handle<UI::BuyBoosterButton> button = buyButton;
        OpenCoinShopAndComeBack(*scene, [button, type](Core::BaseScene& back) {
            back.OpenPopup<BuyBoostersPopup>(kBuyBoostersPopupPath, [button, type](BuyBoostersPopup& shop) {
                if (UI::BuyBoosterButton* b = button.Get()) {
                    shop.SetBooster(*b);
                } else {
                    // The HUD button is gone, but the type is enough to show the same packs. A
                    // sale then changes only the saved stock, with no button to refresh.
                    shop.ShowBooster(type);
                }
            });
        });
        return;
    }
    coins->SpendCoins(cost);
    // The counter ticks down as the coins fly off, while the shop fades out.
    SetText(numCoinsText, std::to_string(coins->Coins()));
    if (Engine::ParticleSystem* particles = coinParticles.Get()) {
        particles->gameObject->SetActive(true);
        particles->Play();
    }
    PlayPopupSound(world, Core::Sounds::CoinsPopButton);
    // The pack is added to the stock read before closing: 2 in stock and a pack of 3 save 5. The
    // button below gets the same sum, so the display and the profile agree.
    Common::PlayerProfile(world).SetBoosterStock(type, stock + amount);
    if (UI::BuyBoosterButton* button = buyButton.Get()) {
        button->UpdateAmount(stock + amount);
        if (Engine::GameObject* badge = button->amountGroup.Get()) {
            if (auto* pop = badge->GetComponent<Engine::Animator>()) pop->SetTrigger("Pop");
        }
    }
}

} // namespace Tavrel::Game::Popups
