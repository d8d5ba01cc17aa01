#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fwd.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// One condition of winning a level, judged against the attempt's GameState.
class Goal {
public:
    virtual ~Goal() = default;

    virtual bool IsComplete(const GameState& state) const = 0;
    virtual std::string ToString() const = 0;
};

class ReachScoreGoal : public Goal {
public:
    int score = 0;

    bool IsComplete(const GameState& state) const override;
    std::string ToString() const override;
};

class CollectCandyGoal : public Goal {
public:
    CandyColor candyType = CandyColor::Blue; // a colour ("Blue"), not a CandyType
    int amount = 0;

    bool IsComplete(const GameState& state) const override;
    std::string ToString() const override;
};

class CollectElementGoal : public Goal {
public:
    ElementType elementType = ElementType::None;
    int amount = 0;

    bool IsComplete(const GameState& state) const override;
    std::string ToString() const override;
};

class CollectSpecialBlockGoal : public Goal {
public:
    SpecialBlockType specialBlockType = SpecialBlockType::Marshmallow;
    int amount = 0;

    bool IsComplete(const GameState& state) const override;
    std::string ToString() const override;
};

class CollectCollectableGoal : public Goal {
public:
    CollectableType collectableType = CollectableType::Cherry;
    int amount = 0;

    bool IsComplete(const GameState& state) const override;
    std::string ToString() const override;
};

// Complete once its HUD element has seen the board without chocolate; it then stays complete
// for the rest of the attempt even if chocolate could come back. Ignores the state itself.
class DestroyAllChocolateGoal : public Goal {
public:
    bool completed = false;

    bool IsComplete(const GameState& state) const override;
    std::string ToString() const override;
    // Latches `completed` when the state says the last chocolate is gone (the HUD's refresh).
    void Refresh(const GameState& state);
};

// The level's win test: every goal complete, checked in list order up to the first one that
// is not. An empty list is complete.
bool AreAllGoalsComplete(const std::vector<std::unique_ptr<Goal>>& goals, const GameState& state);

constexpr std::string_view JsonTypeName(const Goal*) { return "Tavrel.Game.Common.Goal"; }
constexpr std::string_view JsonTypeName(const ReachScoreGoal*) { return "Tavrel.Game.Common.ReachScoreGoal"; }
constexpr std::string_view JsonTypeName(const CollectCandyGoal*) { return "Tavrel.Game.Common.CollectCandyGoal"; }
constexpr std::string_view JsonTypeName(const CollectElementGoal*) { return "Tavrel.Game.Common.CollectElementGoal"; }
constexpr std::string_view JsonTypeName(const CollectSpecialBlockGoal*) {
    return "Tavrel.Game.Common.CollectSpecialBlockGoal";
}
constexpr std::string_view JsonTypeName(const CollectCollectableGoal*) {
    return "Tavrel.Game.Common.CollectCollectableGoal";
}
constexpr std::string_view JsonTypeName(const DestroyAllChocolateGoal*) {
    return "Tavrel.Game.Common.DestroyAllChocolateGoal";
}

void ReadJson(Core::JsonReader& reader, ReachScoreGoal& goal);
void ReadJson(Core::JsonReader& reader, CollectCandyGoal& goal);
void ReadJson(Core::JsonReader& reader, CollectElementGoal& goal);
void ReadJson(Core::JsonReader& reader, CollectSpecialBlockGoal& goal);
void ReadJson(Core::JsonReader& reader, CollectCollectableGoal& goal);
void ReadJson(Core::JsonReader& reader, DestroyAllChocolateGoal& goal);

// The kinds of goal; every goal element names its kind with "$type".
const Core::JsonSubtypes<Goal>& JsonSubtypesOf(const Goal*);

} // namespace Tavrel::Game::Common
