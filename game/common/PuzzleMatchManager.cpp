#include "game/common/PuzzleMatchManager.h"

#include <exception>
#include <utility>

#include "core/FileUtils.h"
#include "core/JsonLoadError.h"
#include "core/JsonReader.h"
#include "core/SingleInstance.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/GameServicesScript.h"
#include "game/common/LivesSystem.h"
#include "game/common/PlayerProfile.h"

namespace Tavrel::Game::Common {

using Core::SingleInstance;

namespace {

// The purchase layer every manager of a world gets unless it brings its own factory.
class DefaultIapManagerFactory : public Engine::WorldSystem {
public:
    explicit DefaultIapManagerFactory(Engine::World&) {}
    PuzzleMatchManager::IapManagerFactory factory;
};

} // namespace

void PuzzleMatchManager::SetDefaultIapManagerFactory(Engine::World& world, IapManagerFactory factory) {
    world.System<DefaultIapManagerFactory>().factory = std::move(factory);
}

PuzzleMatchManager* PuzzleMatchManager::Instance() { return SingleInstance<PuzzleMatchManager>::OfCurrentWorld(); }

PuzzleMatchManager* PuzzleMatchManager::Instance(const Engine::World& world) {
    return SingleInstance<PuzzleMatchManager>::Of(&world);
}

void PuzzleMatchManager::BuildObject(Engine::GameObject& root) {
    root.AddComponent<PuzzleMatchManager>();
    root.AddComponent<LivesSystem>();
    root.AddComponent<CoinsSystem>();
    // The game-services layer lives as long as the manager: made once, signing in once.
    root.AddComponent<gameServicesScript>();
}

void PuzzleMatchManager::Awake() {
    // 1. A scene that brings its own manager keeps the one that survived.
    if (!SingleInstance<PuzzleMatchManager>::Claim(this)) {
        duplicate = true;
        Core::RemoveDuplicate(*gameObject);
        return;
    }
    // 2.
    GetWorld().DontDestroyOnLoad(gameObject);
    // 3.
    livesSystem = GetComponent<LivesSystem>();
    coinsSystem = GetComponent<CoinsSystem>();
    shippedLevels = ShippedLevels::Of(GetWorld().resources);
    // 4. Without a configuration nothing below may happen: the game cannot be played.
    try {
        Core::JsonReader reader;
        gameConfig = Core::FileUtils::LoadJsonFile<GameConfiguration>(reader, GetWorld().resources,
                                                                      kGameConfigurationResource);
        configurationLoaded = true;
    } catch (const Core::JsonLoadError& e) {
        configurationError = e.what();
    } catch (const std::exception& e) {
        configurationError = std::string(kGameConfigurationResource) + ": " + e.what();
    }
    if (!configurationLoaded) return;
    // 5. Only for keys that are absent: a stored 0 coins or 0 lives is the player's own.
    if (GetWorld().HasPreferences()) {
        PlayerProfile(GetWorld()).WriteFirstRunDefaults(gameConfig.maxLives, gameConfig.initialCoins);
    }
    // 6.
    if (!iapManagerFactory) {
        if (auto* fallback = GetWorld().FindSystem<DefaultIapManagerFactory>()) iapManagerFactory = fallback->factory;
    }
    if (iapManagerFactory) iapManager = iapManagerFactory(*this);
}

void PuzzleMatchManager::OnDestroy() {
    if (!duplicate) SingleInstance<PuzzleMatchManager>::Release(this);
}

} // namespace Tavrel::Game::Common
