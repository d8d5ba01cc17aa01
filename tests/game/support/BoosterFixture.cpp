/*
 * Plays boosters and the end of a level on the move-cycle board. The constructor replaces the base
 * fixture's scene, event recorder and input driver with its own, and adds one button per booster
 * with stock kept in a temporary profile. The scene's boosterMode flag decides each frame whether
 * the pointer goes to ordinary moves or to the armed booster, and gameFinished stops both.
 */
#include "game/support/BoosterFixture.h"

#include <algorithm>
#include <memory>

#include <unistd.h>

#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "game/common/BoardNotation.h"
#include "game/common/GameBoard.h"
#include "game/common/Goal.h"
#include "game/common/PlayerProfile.h"
#include "game/ui/BoosterButtonLink.h"
#include "game/ui/BuyBoosterButton.h"

namespace Tavrel::Tests {

using namespace Game::Common;

void BoosterScene::CheckEndGame() {
    ++checkEndGameCalls;
    // Calls after the end are counted but do nothing more, so the award or the win popup is
    // started only once from here.
    if (gameFinished || !board) return;
    const auto& goals = board->level.goals;
    // With no goals this is true at once, and the default goalsJson is an empty list, so such a
    // level is won at its first check.
    const bool allComplete =
        std::all_of(goals.begin(), goals.end(), [this](const auto& goal) { return goal->IsComplete(board->gameState); });
    // Limit 0 with goals unmet ends the level without a popup; limit 3 with goals met ends it and
    // starts the award; limit 0 with goals met opens the win popup.
    if (board->currentLimit == 0 || allComplete) {
        gameFinished = true;
        board->EndGame();
    }
    if (!allComplete) return;
    if (board->currentLimit >= 1) {
        board->AwardSpecialCandies();
    } else {
        OpenWinPopup();
    }
}

void BoosterScene::DisableBoosterMode() {
    ++disableCalls;
    // currentBoosterButton keeps its last value; boosterMode alone decides the routing in
    // BoosterInputDriver.
    boosterMode = false;
    if (board) board->OnBoosterModeDisabled();
}

void BoosterScene::OpenSpecialCandiesAwardPopup() { awardNoticeTime = world ? world->clock.time : 0.0; }

void BoosterScene::OpenWinPopup() {
    ++winPopups;
    winPopupTime = world ? world->clock.time : 0.0;
    winPopupScore = board ? board->gameState.score : -1;
}

// Without a board nothing is blocked.
bool BoosterScene::IsBoosterInputBlocked() const { return board && (board->CurrentlyAwarding() || board->isBlock); }

void BoosterScene::EnableBoosterMode(Game::UI::BuyBoosterButton& button) {
    // The button and the flag are set before the board is told, so the scene already reads as
    // armed during that call.
    currentBoosterButton = &button;
    boosterMode = true;
    if (board) board->OnBoosterModeEnabled();
}

void BoosterInputDriver::Update() {
    if (!board || !scene || scene->gameFinished) return;
    if (!scene->boosterMode) {
        board->HandleInput();
        return;
    }
    // If the button no longer exists while the mode is on, this frame's input goes to neither
    // handler.
    Game::UI::BuyBoosterButton* button = scene->currentBoosterButton.Get();
    if (button) board->HandleArmedBoosterInput(Game::UI::BoosterButtonRefOf(*button));
}

void BoosterEvents::OnEvent(const BoardEvent& e) {
    MoveCycleEvents::OnEvent(e);
    const double now = world ? world->clock.time : 0.0;
    switch (e.kind) {
    // The picture is taken during the event because the board goes on changing afterwards.
    case BoardEventKind::Booster: uses.push_back({e.booster, e.cells, board ? BoardPicture(*board) : std::string()}); break;
    case BoardEventKind::Award:
        awards.push_back({e.awarded, e.cell.x, e.cell.y, now, board ? board->currentLimit : 0});
        break;
    case BoardEventKind::Pass: passTimes.push_back(now); break;
    default: break;
    }
}

BoosterFixture::BoosterFixture() {
    char pattern[] = "/tmp/m3_boosters_XXXXXX";
    // mkdtemp fills in the X characters of the pattern in place. If it fails, profileDir stays
    // empty and the destructor skips the removal.
    if (mkdtemp(pattern)) profileDir = pattern;
    world.SetPreferences(std::make_unique<Engine::PreferenceStore>(profileDir));

    // From here the board answers to boosterScene and boosterEvents, so tests read those instead
    // of the base's scene and moves.
    boosterScene.board = board;
    boosterScene.world = &world;
    board->gameScene = &boosterScene;
    boosterEvents.board = board;
    boosterEvents.world = &world;
    board->events = &boosterEvents;
    // The scene's routing replaces the plain one.
    boardObject->GetComponent<BoardInputDriver>()->SetEnabled(false);
    auto* driver = boardObject->AddComponent<BoosterInputDriver>();
    driver->board = board;
    driver->scene = &boosterScene;

    Engine::GameObject* bar = world.CreateObject("BoosterBar");
    for (BoosterType type : {BoosterType::Bomb, BoosterType::Lollipop, BoosterType::Switch, BoosterType::ColorBomb}) {
        auto* button = world.CreateObject("BoosterButton", bar)->AddComponent<Game::UI::BuyBoosterButton>();
        button->boosterType = type;
        button->gameScene = &boosterScene;
        // The enum value is the index, so these four types must have values 0 to 3.
        buttons[static_cast<std::size_t>(type)] = button;
        SetStock(type, 1);
    }
}

BoosterFixture::~BoosterFixture() {
    // The store is detached before its folder is deleted. The error_code form of remove_all
    // reports failure without throwing from the destructor.
    world.SetPreferences(nullptr);
    std::error_code ec;
    if (!profileDir.empty()) std::filesystem::remove_all(profileDir, ec);
}

void BoosterFixture::SetStock(BoosterType type, int amount) { PlayerProfile(world.Prefs()).SetBoosterStock(type, amount); }

int BoosterFixture::Stock(BoosterType type) const { return PlayerProfile(world.Prefs()).BoosterStock(type); }

void BoosterFixture::Arm(BoosterType type) { buttons[static_cast<std::size_t>(type)]->OnButtonPressed(); }

void BoosterFixture::Tap(int x, int y) {
    Press(x, y);
    Release(x, y);
}

void BoosterFixture::TapBesideBoard() {
    const Engine::Vec2 corner{1.0f, 1.0f};
    // Down and up get a frame each, as in Tap.
    world.input.QueuePointerDown(corner);
    Frame();
    world.input.QueuePointerUp(corner);
    Frame();
}

} // namespace Tavrel::Tests
