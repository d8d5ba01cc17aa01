#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/common/Enums.h"
#include "game/common/IBoardScene.h"
#include "game/support/MoveCycleFixture.h"
#include "game/ui/Fwd.h"
#include "game/ui/IBoosterScene.h"

namespace Tavrel::Tests {

// No three in a line anywhere, so nothing moves until a booster (or the award) acts.
inline constexpr const char* kQuiet = R"(
    B G O P B
    G O P B G
    O P B G O
    P B G O P
    B G O P B
)";

// The game scene as far as boosters and the end of a level go: booster mode armed from the
// HUD buttons, and an end check that wins as the game does (met goals with limit left start
// the award; without, the win popup follows) and stops the touches once the level ended.
class BoosterScene : public Game::Common::IBoardScene, public Game::UI::IBoosterScene {
public:
    Game::Common::GameBoard* board = nullptr;
    Engine::World* world = nullptr;
    bool boosterMode = false;
    bool gameFinished = false;
    Engine::Handle<Game::UI::BuyBoosterButton> currentBoosterButton;
    int checkEndGameCalls = 0;
    int disableCalls = 0;
    int buyPopupCalls = 0;
    double awardNoticeTime = -1.0;
    double winPopupTime = -1.0;
    int winPopupScore = -1;
    int winPopups = 0;

    void CheckEndGame() override;
    bool IsBoosterMode() const override { return boosterMode; }
    int SelectedLevel() const override { return 1; }
    void SetBg(int) override {}
    void DisableBoosterMode() override;
    void OpenSpecialCandiesAwardPopup() override;
    void OpenWinPopup() override;

    bool IsBoosterInputBlocked() const override;
    void EnableBoosterMode(Game::UI::BuyBoosterButton& button) override;
    void OpenBuyBoostersPopup(Game::UI::BuyBoosterButton&) override { ++buyPopupCalls; }
};

// Routes the pointer as the game scene does: to the booster handlers while one is armed.
class BoosterInputDriver : public Engine::Behaviour {
public:
    Game::Common::GameBoard* board = nullptr;
    BoosterScene* scene = nullptr;
    void Update() override;
};

// Everything the booster and award tests look at, besides the move cycle's log.
class BoosterEvents : public MoveCycleEvents {
public:
    struct Use {
        Game::Common::BoosterType type;
        std::vector<Game::Common::BoardCell> cells;
        std::string picture;  // the board when the effect was done, before the fall
    };
    struct Award {
        Game::Common::SpecialPieceKind kind;
        int x, y;
        double time;
        int limit;
    };
    const Engine::World* world = nullptr;
    std::vector<Use> uses;
    std::vector<Award> awards;
    std::vector<int> limits;
    std::vector<double> passTimes;
    int specialsCreated = 0;

    void OnLimitChanged(int limit) override { limits.push_back(limit); }
    void OnSpecialCreated(const Engine::GameObject&, int, int) override { ++specialsCreated; }

protected:
    void OnEvent(const Game::Common::BoardEvent& event) override;
};

// A move-cycle board with the booster buttons, a profile holding the stock, and the scene
// above in place of the fake one.
class BoosterFixture : public MoveCycleFixture {
public:
    BoosterFixture();
    ~BoosterFixture();

    std::filesystem::path profileDir;
    BoosterScene boosterScene;
    BoosterEvents boosterEvents;
    std::array<Game::UI::BuyBoosterButton*, 4> buttons{};  // by BoosterType

    void SetStock(Game::Common::BoosterType type, int amount);
    int Stock(Game::Common::BoosterType type) const;
    // Presses the booster's HUD button.
    void Arm(Game::Common::BoosterType type);
    void Tap(int x, int y);
    void TapBesideBoard();
};

} // namespace Tavrel::Tests
