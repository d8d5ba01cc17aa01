/*
 * Reads the two kinds of score entry from JSON and formats each as its kind's name followed by its
 * points.
 */
#include "game/common/ScoreOverride.h"

#include "core/JsonReader.h"

namespace Tavrel::Game::Common {

std::string TileScore::ToString() const { return std::string(Core::EnumName(type)) + ": " + std::to_string(score); }

std::string ElementScore::ToString() const {
    return std::string(Core::EnumName(type)) + ": " + std::to_string(score);
}

void ReadJson(Core::JsonReader& reader, TileScore& item) {
    // The lower bound of 0 lets a configured kind be worth nothing but not cost points.
    reader.FieldAtLeast("score", item.score, 0, "a score");
    reader.Field("type", item.type);
}

void ReadJson(Core::JsonReader& reader, ElementScore& item) {
    reader.FieldAtLeast("score", item.score, 0, "a score");
    reader.Field("type", item.type);
}

} // namespace Tavrel::Game::Common
