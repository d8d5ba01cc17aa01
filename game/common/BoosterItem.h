#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Fwd.h"

namespace Tavrel::Game::Common {

// Accepted in the configuration file and kept; nothing in the game consults it.
struct BoosterItem {
    std::string description;
    std::vector<int> count;
    std::vector<int> GemPrices;
};

constexpr std::string_view JsonTypeName(const BoosterItem*) { return "Tavrel.Game.Common.BoosterItem"; }
void ReadJson(Core::JsonReader& reader, BoosterItem& item);

} // namespace Tavrel::Game::Common
