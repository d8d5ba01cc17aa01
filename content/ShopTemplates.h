#pragma once

#include <vector>

#include "engine/Fwd.h"
#include "game/popups/BoostersInfo.h"

namespace Tavrel::Content {

// Registers the shops: "Popups/BuyBoostersPopup", "Popups/BuyLivesPopup" and
// "Popups/BuyCoinsPopup". The booster pictures are the HUD's ("Game/Hud/Bomb", ...).
void RegisterShopTemplates(Engine::Resources& resources);

// What the booster shop sells: for each booster (in BoosterType order) 1, 3 or 5 of them, the
// bigger packs cheaper per booster.
std::vector<Game::Popups::BoostersInfo> ShopBoostersInfo();

void BuildBuyBoostersPopup(Engine::GameObject& root);
void BuildBuyLivesPopup(Engine::GameObject& root);
void BuildBuyCoinsPopup(Engine::GameObject& root);
// One coin pack row of the coin shop.
void BuildIapRow(Engine::GameObject& root);

} // namespace Tavrel::Content
