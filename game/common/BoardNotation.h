#pragma once

#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "game/common/CellTokens.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// The board written as text, one token per cell, the way tests draw boards and the
// simulation prints them:
//   B G O P R Y   plain candies           R- R| R@   horizontal / vertical striped, wrapped
//   **            colour bomb             MM CH UB   marshmallow, chocolate, unbreakable
//   ch wm         cherry, watermelon      ..         empty cell          ##   hole
// Cell elements: . H I S1 S2. Each kind's token is its row's in the piece table
// (PieceKinds.h); CellTokens.h reads and writes them for level records.
std::string PieceToken(const Engine::GameObject* tile);

// One string per row from the top, tokens separated by single spaces.
std::vector<std::string> BoardRows(const GameBoard& board);
std::vector<std::string> ElementRows(const GameBoard& board);
// The rows joined by newlines.
std::string BoardPicture(const GameBoard& board);
std::string ElementsPicture(const GameBoard& board);

} // namespace Tavrel::Game::Common
