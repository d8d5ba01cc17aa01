#pragma once

#include <string>
#include <vector>

#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/popups/Fwd.h"

namespace Tavrel::Game::Popups {

// The limit ran out with goals still open: more moves (or seconds) for coins, as often as the
// player can pay, or give up. Short of coins, the player goes to the coin shop and comes back
// here with the new balance.
class NoMovesOrTimePopup : public Core::Popup {
public:

    Engine::Handle<Engine::Text> numCoinsText;
    Engine::Handle<Engine::GameObject> movesGroup;
    Engine::Handle<Engine::GameObject> timeGroup;
    Engine::Handle<Engine::Text> title1Text;
    Engine::Handle<Engine::Text> title2Text;
    Engine::Handle<Engine::Text> numExtraMovesText;
    Engine::Handle<Engine::Text> costText;
    Engine::Handle<Engine::ParticleSystem> coinParticles;
    // The game scene that opened the offer (a behaviour that is an IGameScenePopups).
    Engine::Handle<Engine::Behaviour> gameScene;
    // The characters by "avatar_selected": 0 girl, 1 boy.
    std::vector<Engine::Handle<Engine::GameObject>> avatars;

    void Start() override;

    // Remembers the scene and shows the offer for its level's kind of limit.
    void SetGameScene(IGameScenePopups& scene);

    // Continue: pays and resumes play, or, short of coins, goes to the coin shop.
    void OnPlayButtonPressed();
    // Give up: the lose popup.
    void OnExitButtonPressed();
    // To the coin shop and back to this offer when the shop closes. In a world without the coin
    // shop's template the offer simply stays open.
    void OpenCoinsPopup();

    // The price of one continue on the remembered scene's level.
    int ContinueCost() const;
    // A whole number with thousands separators: 12,345.
    static std::string FormatCoins(long long amount);

private:
    IGameScenePopups* Scene() const;
};

} // namespace Tavrel::Game::Popups
