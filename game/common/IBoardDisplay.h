#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/common/Enums.h"
#include "game/common/Fwd.h"

namespace Tavrel::Game::Common {

// The heads-up display as the board drives it: limit, score, stars and goals.
class IBoardDisplay {
public:
    virtual ~IBoardDisplay() = default;

    virtual void SetLimitType(LimitType type) = 0;
    // Moves left.
    virtual void SetLimit(int amount) = 0;
    // Time left as "mm:ss", red when it is running short.
    virtual void SetLimit(const std::string& amount, bool showRed) = 0;
    virtual void SetScore(int score) = 0;
    virtual void InitializeProgressBar(int score1, int score2, int score3) = 0;
    virtual void SetProgressBar(int score) = 0;
    virtual void SetGoals(const std::vector<std::unique_ptr<Goal>>& goals, bool scaleImages) = 0;
    virtual void UpdateGoals(const GameState& state) = 0;
    // Before the win popup that follows the end-of-level award.
    virtual void HideAvatar() {}
};

// The booster buttons under the board; they show what the level offers.
class IBoardBoosterBar {
public:
    virtual ~IBoardBoosterBar() = default;
    virtual void SetData(const Level& level) = 0;
};

} // namespace Tavrel::Game::Common
