#pragma once

#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Game::Common {

// The topmost collider at a world point: always the very one Physics2D::OverlapPoint finds
// (the highest drawing order, then the one enabled last), for far less work. A press asks
// every collider of the board, and working out each one's exact bounds walks all its
// parents; here a collider is first placed roughly through its parent, worked out once per
// parent, and only those that may be under the point (with a wide margin for rounding) get
// the exact test.
Engine::Collider2D* PickCollider(const Engine::Physics2D& physics, Engine::Vec2 world);

} // namespace Tavrel::Game::Common
