#pragma once

// Levels for tests and benchmarks, drawn as pictures in the board notation (BoardNotation.h)
// and turned into level files by the same code as `match3 level new`.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/common/LevelPicture.h"

namespace Tavrel::Tests {

using Game::Common::LevelPictureOptions;

// The goals of a level won by reaching `score`, as the level file writes them.
inline std::string ScoreGoalJson(int score) {
    return R"([{"$type": "Tavrel.Game.Common.ReachScoreGoal", "score": )" + std::to_string(score) + "}]";
}

// A picture of `width` x `height` cells all drawing a random candy ("??"), for benchmarks
// and tests that need a board of a size rather than a particular board.
inline std::string RandomCandiesPicture(int width, int height) {
    std::string picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture += x == 0 ? "??" : " ??";
        picture += "\n";
    }
    return picture;
}

// Writes the level drawn in `cells` (and, when given, its `elements`) to `file`; returns the
// path as a string for a command line.
inline std::string WriteLevelFile(const std::filesystem::path& file, std::string_view cells,
                                  const LevelPictureOptions& options, std::string_view elements = {}) {
    std::ofstream(file) << Game::Common::LevelJsonFromPicture(cells, elements, options);
    return file.string();
}

} // namespace Tavrel::Tests
