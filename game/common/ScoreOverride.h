#pragma once

#include <string>
#include <string_view>

#include "core/Fwd.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// A per-kind score of the configuration's scoring table. Tile scores answer only piece
// lookups and element scores only element lookups.
class ScoreOverride {
public:
    virtual ~ScoreOverride() = default;
    virtual std::string ToString() const = 0; // "{type}: {score}"

    int score = 0;
};

// Points for a destroyed piece of a score class.
class TileScore : public ScoreOverride {
public:
    TileScoreType type = TileScoreType::NormalCandy;
    std::string ToString() const override;
};

// Points for one destroyed layer of a cell element.
class ElementScore : public ScoreOverride {
public:
    ElementType type = ElementType::None;
    std::string ToString() const override;
};

constexpr std::string_view JsonTypeName(const ScoreOverride*) { return "Tavrel.Game.Common.ScoreOverride"; }
constexpr std::string_view JsonTypeName(const TileScore*) { return "Tavrel.Game.Common.TileScore"; }
constexpr std::string_view JsonTypeName(const ElementScore*) { return "Tavrel.Game.Common.ElementScore"; }

void ReadJson(Core::JsonReader& reader, TileScore& item);
void ReadJson(Core::JsonReader& reader, ElementScore& item);

// The kinds of score override; every element names its kind with "$type".
const Core::JsonSubtypes<ScoreOverride>& JsonSubtypesOf(const ScoreOverride*);

} // namespace Tavrel::Game::Common
