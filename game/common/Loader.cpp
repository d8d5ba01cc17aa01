/*
 * Awake builds the manager from a replaceable template under a fixed object name; an empty
 * template or an existing manager makes it do nothing.
 */
#include "game/common/Loader.h"

#include <string>

#include "engine/World.h"
#include "game/common/PuzzleMatchManager.h"

namespace Tavrel::Game::Common {

Loader::Loader() : gameManager(&PuzzleMatchManager::BuildObject) {}

void Loader::Awake() {
    if (!gameManager || PuzzleMatchManager::Instance(GetWorld())) return;
    GetWorld().Instantiate(gameManager, std::string(PuzzleMatchManager::kObjectName));
}

} // namespace Tavrel::Game::Common
