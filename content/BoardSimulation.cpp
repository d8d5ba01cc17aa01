#include "content/BoardSimulation.h"

#include <algorithm>

#include "content/BoardTemplates.h"
#include "content/BoosterTemplates.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/Enums.h"
#include "game/common/GameBoard.h"
#include "game/common/GameplayConstants.h"
#include "game/common/Goal.h"
#include "game/common/PlayerProfile.h"
#include "game/ui/BoosterBar.h"
#include "game/ui/BoosterButtonLink.h"
#include "game/ui/BuyBoosterButton.h"

namespace Tavrel::Content {

using Engine::GameObject;
using Engine::Vec2;
using Game::Common::BoosterType;

namespace {

// The game scene hands the pointer to the board every frame while play is on, or to the
// booster handlers while a booster is armed; so does this.
class SimBoardInput : public Engine::Behaviour {
public:
    Game::Common::GameBoard* board = nullptr;
    SimBoardScene* scene = nullptr;
    void Update() override {
        if (!board || !scene) return;
        if (scene->endsTheLevel && scene->gameFinished) return;
        // The reshuffle notice closes input in the game; here nothing is shown, so the board
        // is kept from the touches instead.
        if (board->WaitsToReshuffle()) return;
        if (!scene->boosterMode) {
            board->HandleInput();
            return;
        }
        Game::UI::BuyBoosterButton* button = scene->currentBoosterButton.Get();
        // While a booster is armed, touches go to its handler alone; if the button's handle is
        // empty they are dropped and don't fall back to ordinary play.
        if (button) board->HandleArmedBoosterInput(Game::UI::BoosterButtonRefOf(*button));
    }
};

// Room around the board, in cells.
constexpr float kMargin = 0.5f;

} // namespace

// As the game scene decides it, without the profile writes and popups.
void SimBoardScene::CheckEndGame() {
    // Counted before the guards, so calls that decide nothing are included.
    ++checkEndGameCalls;
    if (!endsTheLevel || gameFinished || !board) return;
    const auto& goals = board->level.goals;
    // An empty goal list counts as complete, since all_of is true for no elements.
    const bool allComplete = std::all_of(goals.begin(), goals.end(),
                                         [this](const auto& goal) { return goal->IsComplete(board->gameState); });
    if (board->currentLimit == 0 || allComplete) {
        // Set before EndGame so that any further check stops at the guard above. A spent limit
        // with goals still open finishes the level but leaves `won` false.
        gameFinished = true;
        board->EndGame();
    }
    if (!allComplete) return;
    won = true;
    // With 3 left on the limit the award runs first; with 0 there is nothing to pay out and the
    // popup follows after a delay. The delayed call captures this scene, which must still exist
    // when it fires.
    if (board->currentLimit >= 1) {
        board->AwardSpecialCandies();
    } else {
        board->GetWorld().tweens.DelayedCall(Game::Common::GameplayConstants::EndGamePopupDelay,
                                             [this] { OpenWinPopup(); }, board->gameObject);
    }
}

void SimBoardScene::OpenWinPopup() {
    // Set before the callback, so a listener that asks Settled already gets true for a won level.
    winPopupOpened = true;
    if (onWinPopup) onWinPopup();
}

bool SimBoardScene::IsBoosterInputBlocked() const { return board && (board->CurrentlyAwarding() || board->isBlock); }

void SimBoardScene::EnableBoosterMode(Game::UI::BuyBoosterButton& button) {
    // The button and the mode are in place before the board is told, so a query back to the scene
    // sees booster mode on.
    currentBoosterButton = &button;
    boosterMode = true;
    if (board) board->OnBoosterModeEnabled();
}

void SimBoardScene::DisableBoosterMode() {
    // currentBoosterButton keeps its last value; the input behaviour reads it only while
    // boosterMode is true.
    boosterMode = false;
    if (board) board->OnBoosterModeDisabled();
}

// The board, the input behaviour and the buttons receive the address of the `scene` member, so
// this object must stay in place and outlive the world's last step with them.
BoardSimulation::BoardSimulation(Engine::World& w, int level) : world(w) {
    scene.level = level;
    GameObject* eye = world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Engine::Camera>();
    GameObject* pools = world.CreateObject("Pools");
    GameObject* boardObject = world.CreateObject("GameBoard");
    board = boardObject->AddComponent<Game::Common::GameBoard>();
    board->gameScene = &scene;
    board->tilePool = MakeTilePool(world, pools);
    board->fxPool = MakeFxPool(world, pools);
    AddBoosterFxPools(world, *board->fxPool);
    scene.board = board;
    auto* input = boardObject->AddComponent<SimBoardInput>();
    input->board = board;
    input->scene = &scene;

    // The booster buttons under the board, without pictures: only their presses count here.
    GameObject* bar = world.CreateObject("BoosterBar");
    boosterBar = bar->AddComponent<Game::UI::BoosterBar>();
    for (BoosterType type : Core::EnumValues<BoosterType>()) {
        GameObject* object = world.CreateObject("BoosterButton", bar);
        auto* button = object->AddComponent<Game::UI::BuyBoosterButton>();
        button->boosterType = type;
        button->gameScene = &scene;
        // Indexed by the enum's value without a bounds check: the array has four places, so
        // BoosterType's values must stay within 0 to 3.
        buttons[static_cast<std::size_t>(type)] = button;
    }
    boosterBar->button1 = buttons[static_cast<std::size_t>(BoosterType::Lollipop)];
    boosterBar->button2 = buttons[static_cast<std::size_t>(BoosterType::Bomb)];
    boosterBar->button3 = buttons[static_cast<std::size_t>(BoosterType::Switch)];
    boosterBar->button4 = buttons[static_cast<std::size_t>(BoosterType::ColorBomb)];
    board->boosterBar = boosterBar;
}

void BoardSimulation::Load() {
    // Loaded first, because the framing below reads the tile size, the level's dimensions and the
    // board's centre.
    board->LoadLevel();
    // The whole board in view, whatever the window's shape.
    const Vec2 screen{static_cast<float>(std::max(1, world.platform.screenWidth)),
                      static_cast<float>(std::max(1, world.platform.screenHeight))};
    const float aspect = screen.x / screen.y;
    const float cell = std::max({board->tileW, board->tileH, kBoardCellSize});
    const float halfHeight = (static_cast<float>(board->level.height) * 0.5f + kMargin) * cell;
    const float halfWidth = (static_cast<float>(board->level.width) * 0.5f + kMargin) * cell;
    // For a level 8 wide and 6 high, the halves are 4.5 and 3.5 cells; at an aspect of 0.75 the
    // width needs 4.5 / 0.75 = 6, so 6 cells wins over 3.5.
    camera->orthographicSize = std::max(halfHeight, halfWidth / aspect);
    const float centerY = board->boardCenter ? board->boardCenter->Position().y : 0.0f;
    camera->GetTransform().SetPosition({0.0f, centerY});
}

void BoardSimulation::StartGame() { board->StartGame(); }

bool BoardSimulation::Settled() const {
    // After a win the board's own state no longer counts, only the popup flag. Before that, a
    // pending reshuffle counts as unsettled, because SimBoardInput ignores touches during it.
    if (scene.won) return scene.winPopupOpened;
    return board->AcceptsInput() && !board->WaitsToReshuffle();
}

bool BoardSimulation::RunUntilSettled(double maxSeconds) {
    return world.RunUntil([this] { return Settled(); }, maxSeconds);
}

Vec2 BoardSimulation::CellOnScreen(int x, int y) const {
    // Cells are stored row by row: (2, 3) on a board 9 wide is 2 + 3 * 9 = 29. An index outside
    // the list throws, but x = 9 in row 0 quietly means (0, 1), so x must stay below the width.
    const auto index = static_cast<std::size_t>(x + y * board->level.width);
    return camera->WorldToScreen(board->tilePositions.at(index));
}

void BoardSimulation::Frame() { world.Step(static_cast<float>(world.clock.TargetFrameTime())); }

void BoardSimulation::Drag(int x1, int y1, int x2, int y2) {
    // Each pointer event gets its own frame, so the press, the slide and the release are seen by
    // separate updates.
    world.input.QueuePointerDown(CellOnScreen(x1, y1));
    Frame();
    world.input.QueuePointerMove(CellOnScreen(x2, y2));
    Frame();
    world.input.QueuePointerUp(CellOnScreen(x2, y2));
    Frame();
}

void BoardSimulation::Tap(int x, int y) {
    world.input.QueuePointerDown(CellOnScreen(x, y));
    Frame();
    world.input.QueuePointerUp(CellOnScreen(x, y));
    Frame();
}

// The window's top-left corner lies in the margin the camera leaves around the board.
void BoardSimulation::TapBesideBoard() {
    const Vec2 corner{1.0f, 1.0f};
    world.input.QueuePointerDown(corner);
    Frame();
    world.input.QueuePointerUp(corner);
    Frame();
}

Game::UI::BuyBoosterButton& BoardSimulation::BoosterButton(BoosterType type) const {
    // The handle is dereferenced unchecked, so the button must still exist.
    return *buttons.at(static_cast<std::size_t>(type));
}

void BoardSimulation::PressBoosterButton(BoosterType type) { BoosterButton(type).OnButtonPressed(); }

void BoardSimulation::GiveOneOfEachBooster() {
    if (!world.HasPreferences()) return;
    Game::Common::PlayerProfile profile(world.Prefs());
    for (BoosterType type : Core::EnumValues<BoosterType>()) {
        // Asks whether a stock is recorded, not how large it is, so a booster used down to zero is
        // not topped up.
        if (!profile.HasBoosterStock(type)) profile.SetBoosterStock(type, 1);
    }
}

int BoardSimulation::BoosterStock(BoosterType type) const {
    return world.HasPreferences() ? Game::Common::PlayerProfile(world.Prefs()).BoosterStock(type) : 0;
}

} // namespace Tavrel::Content
