#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/Enums.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// A picture that is not a board: the message names the row, the column and the token.
class LevelPictureError : public std::invalid_argument {
public:
    using invalid_argument::invalid_argument;
};

// What a level made from a picture carries besides its cells.
struct LevelPictureOptions {
    int id = 1;
    LimitType limitType = LimitType::Moves;
    int limit = 20;
    std::vector<std::string> colors = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
    // The goals as the level file writes them (a JSON array).
    std::string goalsJson = "[]";
    int score1 = 1000;
    int score2 = 2000;
    int score3 = 3000;
    int collectableChance = 0;
    bool awardSpecialCandies = true;
    std::string awardedSpecialCandyType = "Striped";
    // The four boosters are offered on the level, or none is.
    bool boostersAvailable = true;
};

// The cells of a picture in the board notation (BoardNotation.h), one token per cell, one row
// per line; blank lines and lines starting with ';' are skipped. "??" is a candy the board
// draws at random, ".." a playable cell that starts empty.
std::vector<std::vector<std::string>> PictureTokens(std::string_view picture);

// A level file's text from a picture of its cells and, optionally, a picture of the same size
// of its cell elements (. H I S1 S2). Throws LevelPictureError.
std::string LevelJsonFromPicture(std::string_view cells, std::string_view elements, const LevelPictureOptions& options);

// A picture file holds the cells, then, after a blank line, optionally the elements.
void SplitPictureFile(std::string_view text, std::string& cells, std::string& elements);

// A level's starting cells and elements in the same notation, one string per row.
std::vector<std::string> LevelCellRows(const Level& level);
std::vector<std::string> LevelElementRows(const Level& level);

} // namespace Tavrel::Game::Common
