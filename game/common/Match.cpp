/*
 * Compares pieces by the object their handles resolve to, in linear scans.
 */
#include "game/common/Match.h"

#include <algorithm>

namespace Tavrel::Game::Common {

void Match::AddTile(Engine::GameObject* tile) { tiles.emplace_back(tile); }

bool Match::Contains(const Engine::GameObject* tile) const {
    // A gone piece's handle resolves to null; without this, Overlaps could count two gone pieces
    // as shared.
    if (!tile) return false;
    return std::any_of(tiles.begin(), tiles.end(), [tile](const auto& t) { return t.Get() == tile; });
}

bool Match::Overlaps(const Match& other) const {
    return std::any_of(tiles.begin(), tiles.end(), [&other](const auto& t) { return other.Contains(t.Get()); });
}

} // namespace Tavrel::Game::Common
