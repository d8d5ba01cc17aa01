#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/Enums.h"
#include "game/popups/BoostersInfo.h"
#include "game/ui/Fwd.h"

namespace Tavrel::Game::Popups {

// Packs of one in-game booster for coins, opened by a HUD booster button whose stock ran out.
// A press on an option closes the shop and, in the game scene, either pays and adds the
// boosters to the stock, or, short of coins, goes to the coin shop and comes back here for the
// same booster when the coin shop closes. Nothing is ever bought in part.
class BuyBoostersPopup : public Core::Popup {
public:
    static constexpr int kOptions = 3;

    std::shared_ptr<Engine::Texture> lollipopSprite;
    std::shared_ptr<Engine::Texture> bombSprite;
    std::shared_ptr<Engine::Texture> switchSprite;
    std::shared_ptr<Engine::Texture> colorBombSprite;
    Engine::Handle<Engine::Text> boosterNameText;
    Engine::Handle<Engine::Text> boosterDescriptionText;
    // The big picture at the top of the shop.
    Engine::Handle<Engine::Image> boosterImage;
    // One each per option.
    std::vector<Engine::Handle<Engine::Image>> boosterImages;
    std::vector<Engine::Handle<Engine::Text>> boosterAmountTexts;
    std::vector<Engine::Handle<Engine::Text>> boosterCostTexts;
    Engine::Handle<Engine::Text> numCoinsText;
    Engine::Handle<Engine::ParticleSystem> coinParticles;
    // One record per booster, indexed by BoosterType.
    std::vector<BoostersInfo> boostersInfo;

    // State
    // The HUD button the shop was opened for.
    Engine::Handle<UI::BuyBoosterButton> buyButton;

    void Start() override;

    // Fills the shop for the button's booster and remembers the button.
    void SetBooster(UI::BuyBoosterButton& button);
    // Shows the booster's name, description, picture and options, without any button.
    void ShowBooster(Common::BoosterType type);
    // The booster shown, once one is.
    std::optional<Common::BoosterType> ShownBooster() const { return shownType; }

    // Buys option `index` (0 to 2).
    void OnBuyButtonPressed1(int index);
    // Buys the configuration's single pack of the booster.
    void OnBuyButtonPressed();

    // The record of `type`, or nullptr when the shop has none.
    const BoostersInfo* InfoFor(Common::BoosterType type) const;
    static const char* BoosterName(Common::BoosterType type);
    static const char* BoosterDescription(Common::BoosterType type);

private:
    void Purchase(int amount, int cost);
    std::shared_ptr<Engine::Texture> SpriteFor(Common::BoosterType type) const;

    std::optional<Common::BoosterType> shownType;
};

} // namespace Tavrel::Game::Popups
