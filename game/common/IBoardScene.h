#pragma once

#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// What the board asks of the game scene that owns it. The scene implements it and hands
// itself to the board; a board without a scene (tests, tools) simply skips these calls.
class IBoardScene {
public:
    virtual ~IBoardScene() = default;

    // The limit ran out or a move ended: the scene decides whether the level is won or lost.
    virtual void CheckEndGame() = 0;
    // A booster is armed: explosions then leave the blocks next to them alone.
    virtual bool IsBoosterMode() const = 0;
    // The level the player picked on the map (the game manager's lastSelectedLevel).
    virtual int SelectedLevel() const = 0;
    // The scene's background picture follows the level number.
    virtual void SetBg(int levelId) = 0;

    // Move cycle
    // A cascade earned praise; on time levels also extra seconds, which the board adds to
    // its limit itself (the scene only shows them).
    virtual void ShowComplimentText(UI::ComplimentType /*type*/) {}
    virtual void GiveBonusTime(int /*seconds*/) {}
    // The end-of-level award has exploded its last special candy.
    virtual void OpenWinPopup() {}
    // End of move cycle

    // Boosters and award
    // A booster was used, or a touch beside the board cancelled it: leave booster mode.
    virtual void DisableBoosterMode() {}
    // The end-of-level award begins: open its notice, which closes itself.
    virtual void OpenSpecialCandiesAwardPopup() {}
    // End of boosters and award

    // Combos, chocolate and hints
    // The board has no move left and is about to replace its candies: the scene opens the
    // "board regenerated" notice (it closes itself). A scene without one shows nothing.
    virtual void OpenRegenerateNotice() {}
    // End of combos, chocolate and hints
};

} // namespace Tavrel::Game::Common
