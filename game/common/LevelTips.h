#pragma once

#include <string>
#include <vector>

#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// The things a level can teach, in the order the levels introduce them. The goals of a kind
// are taught with what they ask for (the ice tip also explains the ice goal).
enum class TipTopic {
    ScoreGoal,
    CandyGoal,
    StripedCandy,
    WrappedCandy,
    ColorBombCandy,
    Ice,
    LollipopBooster,
    TimeLimit,
    Honey,
    BombBooster,
    Syrup,
    DoubleSyrup,
    Marshmallow,
    SwitchBooster,
    Unbreakable,
    Chocolate,
    Cherry,
    Watermelon,
    ColorBombBooster,
};

// A short tip shown after the goals popup on the first level where its topic appears, once
// per profile: the preference key is set as the tip opens.
struct LevelTip {
    TipTopic topic;
    const char* key;      // preference key, "tip_seen_..."
    const char* title;    // on the popup's ribbon
    const char* picture;  // texture resource
    const char* text;     // one sentence
};

// Every tip, in teaching order.
const std::vector<LevelTip>& AllLevelTips();
const LevelTip& TipFor(TipTopic topic);

// The topics a level shows the player, in teaching order: its goal kinds, cell layers,
// blocks, fruit and special candies, a time limit, and the boosters it offers.
std::vector<TipTopic> TopicsOf(const Level& level);

// Whether a level has fruit to bring down (on the board or among its goals), so the board
// marks where fruit leaves it.
bool HasFruit(const Level& level);

} // namespace Tavrel::Game::Common
