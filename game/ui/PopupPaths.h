#pragma once

namespace Tavrel::Game::UI {

// The template paths of the popups the HUD and map bars open themselves. The rest of the
// popups' paths are in game/popups/PopupPaths.h; each path is written only there.
inline constexpr const char* kBuyCoinsPopupPath = "Popups/BuyCoinsPopup";
inline constexpr const char* kBuyLivesPopupPath = "Popups/BuyLivesPopup";

} // namespace Tavrel::Game::UI
