#pragma once

#include <array>

#include "game/common/Enums.h"

namespace Tavrel::Game::Popups {

// The three packs the booster shop offers for one booster: option i gives Amount[i] boosters
// for cost[i] coins. The shop keeps one record per booster, in BoosterType order.
struct BoostersInfo {
    Common::BoosterType type = Common::BoosterType::Bomb;
    std::array<int, 3> Amount{};
    std::array<int, 3> cost{};
};

} // namespace Tavrel::Game::Popups
