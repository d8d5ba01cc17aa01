#pragma once

#include <array>
#include <functional>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"
#include "game/common/IBoardScene.h"
#include "game/ui/Fwd.h"
#include "game/ui/IBoosterScene.h"

namespace Tavrel::Content {

// The little of the game scene a board needs when it plays on its own: the level to load,
// somewhere to send the end check, and booster mode for the booster buttons. Nothing is
// shown and no popup ever opens. With `endsTheLevel`, the end check decides the level as
// the game does: met goals win (paying out leftover moves or seconds first), a spent limit
// ends the attempt, and after either the board takes no more touches.
class SimBoardScene : public Game::Common::IBoardScene, public Game::UI::IBoosterScene {
public:
    int level = 1;
    int checkEndGameCalls = 0;
    Game::Common::GameBoard* board = nullptr;
    bool endsTheLevel = false;

    // State
    bool gameFinished = false;
    bool won = false;
    bool winPopupOpened = false;
    bool awardNoticeOpened = false;
    bool boosterMode = false;
    Engine::Handle<Game::UI::BuyBoosterButton> currentBoosterButton;
    // Told when the win popup would open.
    std::function<void()> onWinPopup;

    void CheckEndGame() override;
    bool IsBoosterMode() const override { return boosterMode; }
    int SelectedLevel() const override { return level; }
    void SetBg(int /*levelId*/) override {}
    void DisableBoosterMode() override;
    void OpenSpecialCandiesAwardPopup() override { awardNoticeOpened = true; }
    void OpenWinPopup() override;

    bool IsBoosterInputBlocked() const override;
    void EnableBoosterMode(Game::UI::BuyBoosterButton& button) override;
    void OpenBuyBoostersPopup(Game::UI::BuyBoosterButton& /*button*/) override {}
};

// A board with its pools, a camera over it, the booster buttons and the pointer wired to its
// input, without a scene: the simulation, the playtests and the benchmarks play through it
// exactly as the game does, with touches in window pixels. The world needs the board
// templates (RegisterBoardTemplates) and the resources "game_configuration" and
// "Levels/<level>"; the booster stock lives in the world's preference store, if it has one.
class BoardSimulation {
public:
    explicit BoardSimulation(Engine::World& world, int level = 1);
    BoardSimulation(const BoardSimulation&) = delete;
    BoardSimulation& operator=(const BoardSimulation&) = delete;

    Engine::World& world;
    SimBoardScene scene;
    Game::Common::GameBoard* board = nullptr;
    Engine::Camera* camera = nullptr;
    Game::UI::BoosterBar* boosterBar = nullptr;

    // Loads the configuration and the level (throws Core::JsonLoadError when one cannot be
    // read) and frames the camera on the board.
    void Load();
    void StartGame();

    // The board would take a touch now; once the level is won, when the win popup is up.
    bool Settled() const;
    // Runs the world until the board settles; false when `maxSeconds` of game time ran out.
    bool RunUntilSettled(double maxSeconds);

    // The centre of cell (x, y) in window pixels.
    Engine::Vec2 CellOnScreen(int x, int y) const;
    // Presses on the centre of one cell, slides to the centre of another and lets go, one
    // frame each, as a finger would.
    void Drag(int x1, int y1, int x2, int y2);
    // Presses and lets go on the centre of a cell, or beside the board, one frame each.
    void Tap(int x, int y);
    void TapBesideBoard();

    // The HUD button of a booster, and a press on it (which arms the booster when there is
    // one in stock and the board is not busy).
    Game::UI::BuyBoosterButton& BoosterButton(Game::Common::BoosterType type) const;
    void PressBoosterButton(Game::Common::BoosterType type);
    // One of each booster for a profile that has never held that booster.
    void GiveOneOfEachBooster();
    // The stock of a booster; 0 without a preference store.
    int BoosterStock(Game::Common::BoosterType type) const;

private:
    void Frame();
    std::array<Engine::Handle<Game::UI::BuyBoosterButton>, 4> buttons;  // by BoosterType
};

} // namespace Tavrel::Content
