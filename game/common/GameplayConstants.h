#pragma once

namespace Tavrel::Game::Common {

// Every timing of a move, of the board's hints and of the end-of-level award, in seconds, in
// the order a move meets them (the map at the top of GameBoard.h shows the steps).
struct GameplayConstants {
    // The swap: both pieces slide into each other's cells. An illegal one goes there in
    // IllegalSwapSeconds and comes back in the same again.
    static constexpr float SwapSeconds = 0.25f;
    static constexpr float IllegalSwapSeconds = 0.2f;
    // A pass that matched a striped or wrapped candy lets its explosion play out before the
    // fall starts.
    static constexpr float SpecialExplosionSeconds = 0.5f;
    // A piece's fall to its cell, and the wait after a fall before the next pass: long enough
    // for every fall of a refill to have landed.
    static constexpr float FallSeconds = 0.3f;
    static constexpr float SettleSeconds = 1.0f;
    // The candies a colour bomb combo made go off this long after it, and their fall
    // follows GeneratedTilesFallDelay later.
    static constexpr float GeneratedTilesSeconds = 1.5f;
    static constexpr float GeneratedTilesFallDelay = 0.5f;
    // Idle time before the board shows a hint.
    static constexpr float TimeBetweenRandomMatchSuggestions = 2.0f;
    // A board with no move is reshuffled this long after the notice opens.
    static constexpr float ReshuffleDelay = 2.0f;
    // End-of-level award: before its notice, how long the notice stays before the first
    // candy turns, between two awarded candies appearing, between two exploding, and before
    // the win popup once nothing is left to explode.
    static constexpr float AwardStartSeconds = 1.0f;
    static constexpr float AwardNoticeSeconds = 1.5f;
    static constexpr float TimeBetweenRewardedCandiesCreation = 0.5f;
    static constexpr float TimeBetweenRewardedCandiesExplosion = 1.0f;
    static constexpr float AwardEndSeconds = 0.7f;
    // Before the win, lose or continue popup opens.
    static constexpr float EndGamePopupDelay = 0.75f;
};

} // namespace Tavrel::Game::Common
