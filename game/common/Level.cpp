/*
 * Fills a Level from its JSON object and finds single cells in it. ReadJson first makes sure that
 * the object looks like a level, then settles the board size, since the size decides how many cell
 * records are taken from the list. The remaining fields follow, and the checks for colours and
 * boosters run last on the values just read. TileAt later relies on the row by row layout that
 * this reading leaves in the tiles list.
 */
#include "game/common/Level.h"

#include <cstdint>

#include "core/JsonReader.h"
#include "game/common/LevelValidator.h"

namespace Tavrel::Game::Common {

// Coordinates outside the board give null, so callers can probe neighbours without their own
// bounds checks. The index is computed in std::size_t: on a board 9 wide, cell (2, 1) is 2 + 1 * 9
// = 11. The second check, against the list itself, covers a Level whose width and height promise
// more records than it holds.
LevelTile* Level::TileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    const auto index = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    return index < tiles.size() ? tiles[index].get() : nullptr;
}

std::string LevelResourcePath(int number) { return "Levels/" + std::to_string(number); }

void ReadJson(Core::JsonReader& reader, Level& level) {
    // Tested before the single fields, so that a JSON object of some other kind gets one message
    // about the whole file and not a complaint about its first absent field. One known key is
    // enough to pass.
    if (reader.CountFields({"id", "width", "height", "tiles", "limitType", "limit", "goals", "availableColors",
                            "score1", "score2", "score3", "awardSpecialCandies", "awardedSpecialCandyType",
                            "collectableChance", "availableBoosters"}) == 0)
        reader.Fail("this is not a level: it has none of its keys (id, width, height, tiles, limitType, limit, "
                    "goals, availableColors, ...)");
    reader.Field("id", level.id);
    reader.Field("width", level.width);
    reader.Field("height", level.height);
    // Negative sizes have to be refused before the cell count below: cast to an unsigned 64-bit
    // number, -1 would become an enormous width.
    if (level.width < 0) reader.FailAt("width", "a board cannot be " + std::to_string(level.width) + " cells wide");
    if (level.height < 0)
        reader.FailAt("height", "a board cannot be " + std::to_string(level.height) + " cells high");
    // Checked before any cell is read, so a huge size costs nothing.
    if (level.width > kMaxBoardSide)
        reader.FailAt("width", "a board can be at most " + std::to_string(kMaxBoardSide) + " cells wide, not " +
                                   std::to_string(level.width));
    if (level.height > kMaxBoardSide)
        reader.FailAt("height", "a board can be at most " + std::to_string(kMaxBoardSide) + " cells high, not " +
                                    std::to_string(level.height));

    // Only the board's cells are read; records past width x height are not part of the level.
    const std::uint64_t cells = static_cast<std::uint64_t>(level.width) * static_cast<std::uint64_t>(level.height);
    // The returned count is compared with the cells needed: a 9 x 9 board needs 81, so 80 records
    // are refused and 90 are accepted.
    const std::size_t records = reader.FieldListPrefix("tiles", level.tiles, static_cast<std::size_t>(cells));
    if (records < cells) {
        const std::string size = std::to_string(level.width) + " x " + std::to_string(level.height);
        reader.FailAt("tiles", (!reader.HasField("tiles") ? std::string("no cell records")
                                   : records == 1 ? std::string("1 cell record")
                                                  : std::to_string(records) + " cell records") +
                                   " for a " + size + " board, which needs " + std::to_string(cells) +
                                   " (one per cell, row by row from the top left)");
    }

    reader.Field("limitType", level.limitType);
    reader.Field("limit", level.limit);
    reader.Field("goals", level.goals);
    reader.Field("availableColors", level.availableColors);
    reader.FieldAtLeast("score1", level.score1, 0, "a star threshold");
    reader.FieldAtLeast("score2", level.score2, 0, "a star threshold");
    reader.FieldAtLeast("score3", level.score3, 0, "a star threshold");
    reader.Field("awardSpecialCandies", level.awardSpecialCandies);
    reader.Field("awardedSpecialCandyType", level.awardedSpecialCandyType);
    reader.Field("collectableChance", level.collectableChance);
    reader.Field("availableBoosters", level.availableBoosters);

    // Random candies and every refill draw from these.
    if (level.availableColors.empty())
        reader.FailAt("availableColors", "a level needs at least one candy colour for its random candies and refills");

    std::string missing;
    // Looks for the presence of an entry, not its value: a booster set to false counts as given.
    // The names are gathered first so that one message lists all the absent boosters.
    for (BoosterType booster : Core::EnumValues<BoosterType>()) {
        if (level.availableBoosters.count(booster) > 0) continue;
        if (!missing.empty()) missing += ", ";
        missing += Core::EnumName(booster);
    }
    if (!missing.empty())
        reader.FailAt("availableBoosters", "missing " + missing +
                                               ": every level says for each booster (Bomb, Lollipop, Switch, "
                                               "ColorBomb) whether it is offered, with true or false");
}

} // namespace Tavrel::Game::Common
