#pragma once

#include <string>

#include "core/Fwd.h"
#include "core/Multicast.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::UI {

// The coin balance on the map (and wherever else it is placed), with a "+" to the coin shop.
class BuyCoinsBar : public Engine::Behaviour {
public:

    Engine::Handle<Core::BaseScene> levelScene;
    Engine::Handle<Engine::Text> numCoinsText;

    void Start() override;
    void OnDestroy() override;

    void OnCoinsChanged(int balance);
    void OnBuyButtonPressed();

    // A whole number with thousands separators: 12,345.
    static std::string FormatN0(long long amount);

private:
    Engine::Handle<Common::CoinsSystem> subscribedTo;
    Core::ListenerId listener{};
};

} // namespace Tavrel::Game::UI
