#pragma once

#include <string_view>

#include "core/Fwd.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// The record of one cell of a level. A plain LevelTile is an empty playable cell (background,
// optional element, no piece); each subclass adds the `type` of what the cell starts with.
// The board writes the cell's current element back into `elementType` while playing.
class LevelTile {
public:
    virtual ~LevelTile() = default;
    // A hole (HoleTile): asked of every cell on every fall, so a virtual call rather than a cast.
    virtual bool IsHole() const { return false; }

    ElementType elementType = ElementType::None;
};

// A plain candy of that colour, or of a colour the board draws for RandomCandy.
class CandyTile : public LevelTile {
public:
    CandyType type = CandyType::BlueCandy;
};

// A striped or wrapped candy or the colour bomb.
class SpecialCandyTile : public LevelTile {
public:
    SpecialCandyType type = SpecialCandyType::BlueCandyHorizontalStriped;
};

// A marshmallow, chocolate or unbreakable block.
class SpecialBlockTile : public LevelTile {
public:
    SpecialBlockType type = SpecialBlockType::Marshmallow;
};

// A cherry or watermelon to bring down to the bottom.
class CollectableTile : public LevelTile {
public:
    CollectableType type = CollectableType::Cherry;
};

// Not part of the board: no piece and no background cell.
class HoleTile final : public LevelTile {
public:
    bool IsHole() const override { return true; }
};

constexpr std::string_view JsonTypeName(const LevelTile*) { return "Tavrel.Game.Common.LevelTile"; }
constexpr std::string_view JsonTypeName(const CandyTile*) { return "Tavrel.Game.Common.CandyTile"; }
constexpr std::string_view JsonTypeName(const SpecialCandyTile*) { return "Tavrel.Game.Common.SpecialCandyTile"; }
constexpr std::string_view JsonTypeName(const SpecialBlockTile*) { return "Tavrel.Game.Common.SpecialBlockTile"; }
constexpr std::string_view JsonTypeName(const CollectableTile*) { return "Tavrel.Game.Common.CollectableTile"; }
constexpr std::string_view JsonTypeName(const HoleTile*) { return "Tavrel.Game.Common.HoleTile"; }

void ReadJson(Core::JsonReader& reader, LevelTile& tile);
void ReadJson(Core::JsonReader& reader, CandyTile& tile);
void ReadJson(Core::JsonReader& reader, SpecialCandyTile& tile);
void ReadJson(Core::JsonReader& reader, SpecialBlockTile& tile);
void ReadJson(Core::JsonReader& reader, CollectableTile& tile);
void ReadJson(Core::JsonReader& reader, HoleTile& tile);

// The kinds of cell record; an element without "$type", or a null element, is a LevelTile.
const Core::JsonSubtypes<LevelTile>& JsonSubtypesOf(const LevelTile*);

} // namespace Tavrel::Game::Common
