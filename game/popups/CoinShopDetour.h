#pragma once

#include <functional>

#include "core/Fwd.h"

namespace Tavrel::Game::Popups {

// A shop short of coins sends the player to the coin shop ("Popups/BuyCoinsPopup", darkened)
// on `scene`; once that very coin shop closes, `comeBack` runs with the scene (to reopen the
// shop that sent the player), whether or not coins were bought. If the scene is gone by
// then, nothing reopens.
void OpenCoinShopAndComeBack(Core::BaseScene& scene, std::function<void(Core::BaseScene&)> comeBack);

} // namespace Tavrel::Game::Popups
