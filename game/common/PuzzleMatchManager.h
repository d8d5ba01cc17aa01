#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "game/common/Fwd.h"
#include "game/common/GameConfiguration.h"
#include "game/common/IIapManager.h"
#include "game/common/ShippedLevels.h"

namespace Tavrel::Game::Common {

// The game manager: the one object that lives across every scene. It reads the game
// configuration once, fills in the first-run profile, and gives every scene the lives and
// coins systems, the purchase layer and the level the player picked on the map.
//
// A configuration that cannot be read stops the manager where it stands: no first-run values
// are written and no purchase layer is made. The game cannot be played then; the reason is
// kept in ConfigurationError() for the scene to show, and gameConfig keeps its empty values
// (no lives to regenerate, nothing to buy).
class PuzzleMatchManager : public Engine::Behaviour {
public:
    // The name the manager's object gets when a Loader makes it.
    static constexpr std::string_view kObjectName = "PuzzleMatchManager";

    GameConfiguration gameConfig;
    // On the manager's own object, so they live exactly as long as the manager.
    LivesSystem* livesSystem = nullptr;
    CoinsSystem* coinsSystem = nullptr;
    // The level last started from the start popup; the game scene plays it. 0 after a reset.
    int lastSelectedLevel = 0;
    // Set by the win check: the win just unlocked the next level (the map walks the avatar).
    bool unlockedNextLevel = false;
    // The levels that have a file, listed once when the manager is made.
    ShippedLevels shippedLevels;

    // The purchase layer. It opens popups, so it lives above this layer: the manager makes it
    // with `iapManagerFactory`, or else with the world's default (SetDefaultIapManagerFactory,
    // which the game's content sets); with neither, `iapManager` stays null and the coin
    // shop's buttons do nothing.
    using IapManagerFactory = std::function<std::unique_ptr<IIapManager>(PuzzleMatchManager&)>;
    std::unique_ptr<IIapManager> iapManager;
    IapManagerFactory iapManagerFactory;
    static void SetDefaultIapManagerFactory(Engine::World& world, IapManagerFactory factory);

    // The manager of the current world (or of `world`); nullptr before the first one is made.
    static PuzzleMatchManager* Instance();
    static PuzzleMatchManager* Instance(const Engine::World& world);

    // The manager's object template: the manager with its lives and coins systems.
    static void BuildObject(Engine::GameObject& root);

    void Awake() override;
    void OnDestroy() override;

    bool HasConfiguration() const { return configurationLoaded; }
    // Why "game_configuration" could not be read, naming the resource and the fault; empty
    // when it was read.
    const std::string& ConfigurationError() const { return configurationError; }

private:
    bool duplicate = false;
    bool configurationLoaded = false;
    std::string configurationError;
};

} // namespace Tavrel::Game::Common
