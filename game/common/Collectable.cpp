#include "game/common/Collectable.h"

namespace Tavrel::Game::Common {

// Fruit never goes with an explosion; it is counted when it leaves at the bottom.
std::vector<Engine::GameObject*> Collectable::Explode() { return {}; }

void Collectable::ShowExplosionFx(FxPool& /*pool*/) {}

void Collectable::UpdateGameState(GameState& /*state*/) {}

} // namespace Tavrel::Game::Common
