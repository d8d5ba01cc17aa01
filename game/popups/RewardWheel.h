#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Popups {

// One sector of the fortune wheel and the reward it holds.
class RewardWheel : public Engine::Behaviour {
public:
    // What a sector pays, kept apart from the sector so the reward popup can show it after the
    // wheel is gone.
    struct Reward {
        std::string title;
        std::shared_ptr<Engine::Texture> sprite;
        ::RewardType type = ::RewardType::Coin20;
        int count = 0;  // coins for a coin sector; 1 or less for a booster
    };

    std::string title;
    std::shared_ptr<Engine::Texture> sprite;
    ::RewardType type = ::RewardType::Coin20;
    int count = 0;

    Reward GetReward() const { return {title, sprite, type, count}; }
};

} // namespace Tavrel::Game::Popups
