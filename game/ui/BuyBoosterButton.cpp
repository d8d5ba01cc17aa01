/*
 * Shows a booster's stock and turns a press into a request to the scene. The badge shows what
 * UpdateAmount was last given, while a press reads the stored stock, so the choice between arming
 * and shopping does not depend on the badge being current.
 */
#include "game/ui/BuyBoosterButton.h"

#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/UIButton.h"
#include "engine/UIClick.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/PlayerProfile.h"
#include "game/ui/IBoosterScene.h"

namespace Tavrel::Game::UI {

std::string BuyBoosterButton::StockKey(Common::BoosterType type) {
    return Common::PlayerProfile::NumBoostersKey(type);
}

void BuyBoosterButton::Awake() {
    Engine::OnClick(GetComponent<Engine::Button>(), this, &BuyBoosterButton::OnButtonPressed);
}

void BuyBoosterButton::UpdateAmount(int amount) {
    const bool inStock = amount != 0;
    if (amountGroup) amountGroup->SetActive(inStock);
    if (moreGroup) moreGroup->SetActive(!inStock);
    // At 0 the old number stays in the text, which is hidden along with its group.
    if (inStock && amountText) amountText->text = std::to_string(amount);
}

void BuyBoosterButton::OnButtonPressed() {
    if (!gameScene || gameScene->IsBoosterInputBlocked()) return;
    const Engine::World& world = GetWorld();
    // Without preferences the stock counts as 0, so a press opens the shop.
    const int stock = world.HasPreferences() ? world.Prefs().GetInt(StockKey(boosterType)) : 0;
    if (stock == 0) {
        gameScene->OpenBuyBoostersPopup(*this);
    } else {
        gameScene->EnableBoosterMode(*this);
    }
}

} // namespace Tavrel::Game::UI
