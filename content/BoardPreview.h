#pragma once

#include <string>

#include "engine/Fwd.h"
#include "game/common/Fwd.h"

namespace Tavrel::Content {

// A scene with nothing but a level's board, framed by the camera: what level makers see
// with `match3 screenshot --level FILE`. Returns the board, or nullptr with `error` set when
// the level or the configuration cannot be read.
Game::Common::GameBoard* BuildBoardPreview(Engine::World& world, const std::string& levelText, std::string& error);

// Points the main camera at the board's cells with a margin, keeping the window's shape.
void FrameBoard(Engine::World& world, const Game::Common::GameBoard& board);

} // namespace Tavrel::Content
