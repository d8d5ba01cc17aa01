// The polymorphic families of the game's data files, built together the first time any of
// them is needed, so every family knows the names of all the others when it reports a "$type"
// that belongs elsewhere.
#include "core/JsonReader.h"
#include "game/common/Goal.h"
#include "game/common/LevelTile.h"
#include "game/common/ScoreOverride.h"

namespace Tavrel::Game::Common {

namespace {

using TileKinds = Core::JsonSubtypes<LevelTile>;
using GoalKinds = Core::JsonSubtypes<Goal>;
using ScoreKinds = Core::JsonSubtypes<ScoreOverride>;

struct GameJsonTypes {
    // A tile without "$type", or null, is an empty playable cell.
    TileKinds tiles{std::string(JsonTypeName(static_cast<const LevelTile*>(nullptr))),
                    {TileKinds::Of<LevelTile>(), TileKinds::Of<CandyTile>(), TileKinds::Of<SpecialCandyTile>(),
                     TileKinds::Of<SpecialBlockTile>(), TileKinds::Of<CollectableTile>(), TileKinds::Of<HoleTile>()},
                    {.baseIsAbstract = false, .untaggedKind = 0, .nullIsUntagged = true}};
    GoalKinds goals{std::string(JsonTypeName(static_cast<const Goal*>(nullptr))),
                    {GoalKinds::Of<ReachScoreGoal>(), GoalKinds::Of<CollectCandyGoal>(),
                     GoalKinds::Of<CollectElementGoal>(), GoalKinds::Of<CollectSpecialBlockGoal>(),
                     GoalKinds::Of<CollectCollectableGoal>(), GoalKinds::Of<DestroyAllChocolateGoal>()},
                    {.baseIsAbstract = true, .untaggedKind = std::nullopt, .nullIsUntagged = false}};
    ScoreKinds scores{std::string(JsonTypeName(static_cast<const ScoreOverride*>(nullptr))),
                      {ScoreKinds::Of<TileScore>(), ScoreKinds::Of<ElementScore>()},
                      {.baseIsAbstract = true, .untaggedKind = std::nullopt, .nullIsUntagged = false}};
};

const GameJsonTypes& Types() {
    static const GameJsonTypes types;
    return types;
}

} // namespace

const Core::JsonSubtypes<LevelTile>& JsonSubtypesOf(const LevelTile*) { return Types().tiles; }
const Core::JsonSubtypes<Goal>& JsonSubtypesOf(const Goal*) { return Types().goals; }
const Core::JsonSubtypes<ScoreOverride>& JsonSubtypesOf(const ScoreOverride*) { return Types().scores; }

} // namespace Tavrel::Game::Common
