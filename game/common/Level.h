#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fwd.h"
#include "game/common/Enums.h"
#include "game/common/Goal.h"
#include "game/common/LevelTile.h"

namespace Tavrel::Game::Common {

// One level, as read from "Levels/<number>". The board owns the loaded record for the whole
// level; its cell records double as the live map of cell elements.
class Level {
public:
    int id = 0;
    int width = 0;
    int height = 0;
    // One record per cell, row-major from the top-left: cell (x, y) is tiles[x + y * width].
    // Never null after loading (a null element in the file is an empty LevelTile).
    std::vector<std::unique_ptr<LevelTile>> tiles;
    LimitType limitType = LimitType::Moves;
    int limit = 0; // moves or seconds
    std::vector<std::unique_ptr<Goal>> goals;
    std::vector<CandyColor> availableColors;
    int score1 = 0;
    int score2 = 0;
    int score3 = 0;
    bool awardSpecialCandies = false;
    AwardedSpecialCandyType awardedSpecialCandyType = AwardedSpecialCandyType::Striped;
    int collectableChance = 0;
    std::map<BoosterType, bool> availableBoosters;

    // The record of cell (x, y), or null outside the board.
    LevelTile* TileAt(int x, int y) const;
};

// "Levels/7": the number in plain decimal, no leading zeros, no extension.
std::string LevelResourcePath(int number);

constexpr std::string_view JsonTypeName(const Level*) { return "Tavrel.Game.Common.Level"; }

// Reads a level and refuses what the board cannot play: a negative size, fewer cell records
// than width x height (only that many are read), no candy colours, or a missing entry of
// availableBoosters.
void ReadJson(Core::JsonReader& reader, Level& level);

} // namespace Tavrel::Game::Common
