/*
 * Gives blocks their explosion behaviour: no other piece is taken, and the block's type selects
 * both effect and count.
 */
#include "game/common/SpecialBlock.h"

#include "game/common/FxPool.h"
#include "game/common/GameState.h"

namespace Tavrel::Game::Common {

std::vector<Engine::GameObject*> SpecialBlock::Explode() { return {}; }

void SpecialBlock::ShowExplosionFx(FxPool& pool) { ShowEffect(pool.GetSpecialBlockExplosion(type)); }

void SpecialBlock::UpdateGameState(GameState& state) { state.AddSpecialBlock(type); }

} // namespace Tavrel::Game::Common
