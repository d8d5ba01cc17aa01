/*
 * Gives the shop its pictures by turning each request into a name under "UI/Shop/" and asking the
 * world's shared PictureCache for it at the wanted size. Most are plain files fetched through
 * File; the banners go through Get with a family that names a common drawing and its colours.
 */
#include "content/ShopArt.h"

#include <string>

#include "content/PictureCache.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content::ShopArt {

using Engine::Texture;

namespace {

// The shop's pictures share the UI's cache: files, assets/UI/Shop/<name>.svg.
struct ShopPictures {
    // Borrowed from the world; the wrapper is made anew for each request and owns nothing.
    PictureCache& cache;
    std::shared_ptr<Texture> Get(const std::string& name, int width, int height, const PictureFamily& family = {}) {
        return cache.Get("UI/Shop/" + name, width, height, family);
    }
    std::shared_ptr<Texture> File(const std::string& name, int width, int height) {
        return cache.GetFile("UI/Shop/" + name, width, height);
    }
};
ShopPictures Cache(Engine::World& world) { return {PictureCache::Of(world)}; }

} // namespace

std::shared_ptr<Texture> LifePicture(Engine::World& world, int size, bool full) {
    return Cache(world).File(full ? "Life" : "LifeSpent", size, size);
}

std::shared_ptr<Texture> CoinPilePicture(Engine::World& world, Game::Common::CoinIcon icon, int size) {
    // The enum's number is part of the file name: value 2 asks for "UI/Shop/CoinPile2", so
    // renumbering CoinIcon changes which picture appears.
    return Cache(world).File("CoinPile" + std::to_string(static_cast<int>(icon)), size, size);
}

std::shared_ptr<Texture> CoinPicture(Engine::World& world, int size) { return Cache(world).File("Coin", size, size); }

std::shared_ptr<Texture> BurstPicture(Engine::World& world, int size) { return Cache(world).File("Burst", size, size); }

std::shared_ptr<Texture> BannerPicture(Engine::World& world, int width, int height, bool pink) {
    const std::string colours = pink ? "shopBannerPink" : "shopBannerGreen";
    // Both banners share the drawing "UI/Shop/Banner" and differ in their colours, for example
    // shopBannerPinkTop against shopBannerGreenTop.
    return Cache(world).Get(pink ? "BannerPink" : "BannerGreen", width, height,
                            {"UI/Shop/Banner", {{"top", colours + "Top"}, {"bottom", colours + "Bottom"}, {"edge", colours + "Edge"}}});
}

std::shared_ptr<Texture> CardPicture(Engine::World& world, int width, int height, bool gold) {
    return Cache(world).File(gold ? "CardGold" : "Card", width, height);
}

std::shared_ptr<Texture> GreyButtonPicture(Engine::World& world, int width, int height) {
    return Cache(world).File("GreyButton", width, height);
}

} // namespace Tavrel::Content::ShopArt
