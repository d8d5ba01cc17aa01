#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// One group of equally coloured candies found on the board, with the pieces in the order
// the detector met them. It lives for one resolution pass.
class Match {
public:
    MatchType type = MatchType::Horizontal;
    std::vector<Engine::Handle<Engine::GameObject>> tiles;

    Match() = default;

    // Appends without looking for duplicates.
    void AddTile(Engine::GameObject* tile);
    bool Contains(const Engine::GameObject* tile) const;
    // Some piece is in both.
    bool Overlaps(const Match& other) const;
};

} // namespace Tavrel::Game::Common
