/*
 * Sets up the local ads, store and game services, with two environment variables to steer them.
 * RegisterPlatformServices checks both before it registers anything, so a bad value returns false
 * with `error` filled in and the world untouched.
 */
#include "app/PlatformServices.h"

#include <cstdlib>

#include "content/ServiceSettings.h"
#include "engine/World.h"
#include "services/LocalProviders.h"

namespace Tavrel::App {

namespace {

std::string Env(const char* name) {
    // getenv gives null for an unset variable; it is treated like an empty one, and both keep the
    // default settings.
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

bool RegisterPlatformServices(Engine::World& world, std::string& error) {
    Services::LocalProviderSettings settings;
    const std::string ads = Env("MATCH3_ADS");
    if (ads == "always") {
        settings.ads.fill = Services::AdFill::AlwaysReady;
    } else if (ads == "never") {
        settings.ads.fill = Services::AdFill::NeverReady;
    } else if (!ads.empty() && ads != "fill") {
        error = "MATCH3_ADS must be always, never or fill, not '" + ads + "'";
        return false;
    }
    const std::string store = Env("MATCH3_STORE");
    if (store == "fail") {
        settings.store.failPurchases = true;
    } else if (!store.empty() && store != "ok") {
        error = "MATCH3_STORE must be fail or ok, not '" + store + "'";
        return false;
    }
    // The local store shows the coin shop's own words for a pack.
    Engine::World* w = &world;
    // The callback keeps a pointer to the world, so the world must still exist whenever a pack is
    // described.
    settings.store.describe = [w](const std::string& productId) { return Content::DescribeCoinPack(*w, productId); };
    settings.gameServices = Content::LocalGameServicesCatalogue();
    Services::RegisterLocalProviders(world, std::move(settings));
    return true;
}

} // namespace Tavrel::App
