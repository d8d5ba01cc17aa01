#pragma once

#include <string>
#include <string_view>

#include "game/common/Level.h"

namespace Tavrel::Game::Common {

// A level's cells written as a picture in the board notation (game/common/BoardNotation.h),
// one token per cell, rows from the top:
//   B G O P R Y   plain candies           R- R| R@   horizontal / vertical striped, wrapped
//   **            colour bomb             MM CH UB   marshmallow, chocolate, unbreakable
//   ch wm         cherry, watermelon      ??         a candy the board draws
//   ..            empty playable cell     ##         a hole
// and, optionally, a second picture of the same size with the elements: . H I S1 S2.
// Tokens are separated by blanks; blank lines and indentation do not count.

// Fills `level`'s width, height and tiles from the pictures; the rest of the level is left
// as it was. On a fault (an unknown token, rows of different lengths, pictures of different
// sizes, a board larger than kMaxBoardSide) returns false and says where in `error`
// ("row 2, column 3: unknown token 'Q'"); `level` is then unchanged.
bool ReadBoardPicture(std::string_view cells, std::string_view elements, Level& level, std::string& error);

// The cells and the elements of a level in the same notation, tokens separated by one space,
// rows by a newline.
std::string CellsPicture(const Level& level);
std::string LevelElementsPicture(const Level& level);

} // namespace Tavrel::Game::Common
