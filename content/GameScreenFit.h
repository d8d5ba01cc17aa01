#pragma once

#include <vector>

#include "content/GameScreenPlan.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/common/Fwd.h"
#include "game/scenes/Fwd.h"
#include "game/ui/Fwd.h"

namespace Tavrel::Content {

// Fits the game scene to its window, whatever its shape, whenever it changes or the board
// loads another level: the top HUD hangs from the window's top edge and the booster bar sits
// on its bottom one (or both move to side columns in a wide window), the camera scales the
// board to fill the space between them, the background covers the whole window, and new
// pieces are clipped to the board's cells.
//
// While a booster is armed it also guides the player: the screen dims everywhere but on the
// board, the armed button shows lit above the dimming, and the instruction sits clear of the
// board's cells.
class GameScreenFit : public Engine::Behaviour {
public:
    Engine::Handle<Game::Common::GameBoard> board;
    Engine::Handle<Game::Scenes::GameScene> scene;
    Engine::Handle<Engine::Canvas> canvas;
    Engine::Handle<Engine::GameObject> topHud;
    Engine::Handle<Engine::GameObject> boosterBar;
    Engine::Handle<Engine::GameObject> pauseButton;
    Engine::Handle<Engine::GameObject> bonusTime;
    Engine::Handle<Engine::Sprite> backdrop;
    Engine::Handle<Engine::WorldClip> pieceClip;
    // The booster overlay: a clear, window-sized panel (the touch blocker) whose four shades
    // frame the board; the lit copy of the armed button; the instruction line.
    Engine::Handle<Engine::GameObject> overlay;
    std::vector<Engine::Handle<Engine::GameObject>> shades;  // top, bottom, left, right
    Engine::Handle<Engine::GameObject> armedMark;
    Engine::Handle<Engine::Image> armedIcon;
    // The lit copy's stock badge, showing what the armed button's badge shows.
    Engine::Handle<Engine::Image> armedStock;
    Engine::Handle<Engine::Text> armedStockText;
    Engine::Handle<Engine::Text> instruction;

    void Update() override;

    // The plan in force (for tests and the debug overlay).
    const GameScreenPlan& Plan() const { return plan; }
    // Lays everything out again now, whatever changed.
    void Refit();

private:
    void PlaceHud();
    void FrameBoard();
    void CoverWindowWithBackdrop();
    void GuideBooster();
    void CopyStock(const Game::UI::BuyBoosterButton& button);

    GameScreenPlan plan;
    Engine::Vec2 fittedScreen{};
    Engine::Vec2 fittedExtent{};
    Engine::Vec2 fittedCentre{};
    Engine::Vec2 boardOffset{};
    bool fitted = false;
    const void* markedButton = nullptr;
};

} // namespace Tavrel::Content
