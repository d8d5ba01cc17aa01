#pragma once

#include <memory>

#include "engine/Fwd.h"
#include "game/common/Enums.h"

// The pictures of the three shops, kept per world and size: files, assets/UI/Shop/<name>.svg.
// Lives (full and spent), the coin pile of each pack size, the coin and the discount burst
// are fixed drawings; the pack banners (Banner.svg in the "shopBannerPink" or
// "shopBannerGreen" colours, unless BannerPink or BannerGreen ships), the offer cards (Card,
// CardGold) and the greyed-out button (GreyButton) are drawn for their size.
namespace Tavrel::Content::ShopArt {

std::shared_ptr<Engine::Texture> LifePicture(Engine::World& world, int size, bool full);
// From a few coins (VerySmall) to an overflowing chest (VeryLarge).
std::shared_ptr<Engine::Texture> CoinPilePicture(Engine::World& world, Game::Common::CoinIcon icon, int size);
// One coin, for showers of coins.
std::shared_ptr<Engine::Texture> CoinPicture(Engine::World& world, int size);
// A round starburst for the discount.
std::shared_ptr<Engine::Texture> BurstPicture(Engine::World& world, int size);
// A banner with notched ends: pink for "most popular", green for "best value".
std::shared_ptr<Engine::Texture> BannerPicture(Engine::World& world, int width, int height, bool pink);
// A card behind one offer; `gold` gives it a golden rim (the pack that stands out).
std::shared_ptr<Engine::Texture> CardPicture(Engine::World& world, int width, int height, bool gold);
// A button of the kit's shape, in grey: one that does not take taps now.
std::shared_ptr<Engine::Texture> GreyButtonPicture(Engine::World& world, int width, int height);

} // namespace Tavrel::Content::ShopArt
