#pragma once

namespace Tavrel::Game::Common {

// Timings shared by the board, the end-of-level award and the game scene, in seconds.
struct GameplayConstants {
    // Idle time before the board shows a hint.
    static constexpr float TimeBetweenRandomMatchSuggestions = 2.0f;
    // End-of-level award: between two awarded candies appearing, and between two exploding.
    static constexpr float TimeBetweenRewardedCandiesCreation = 0.5f;
    static constexpr float TimeBetweenRewardedCandiesExplosion = 1.0f;
    // Before the win, lose or continue popup opens.
    static constexpr float EndGamePopupDelay = 0.75f;
};

} // namespace Tavrel::Game::Common
