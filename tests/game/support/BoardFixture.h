#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fwd.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/common/BoardEventSink.h"
#include "game/common/Fwd.h"
#include "game/common/GameBoard.h"
#include "game/common/GameState.h"
#include "game/common/IBoardDisplay.h"
#include "game/common/IBoardEvents.h"
#include "game/common/IBoardScene.h"

namespace Tavrel::Tests {

// A picture of a given size, so the board can measure its pieces.
class TestPicture : public Engine::Renderer {
public:
    Engine::Vec2 size{1.0f, 1.0f};
    Engine::Rect WorldBounds() const override;
};

class FakeBoardScene : public Game::Common::IBoardScene {
public:
    int checkEndGameCalls = 0;
    double lastCheckEndGameTime = -1.0;
    bool boosterMode = false;
    int selectedLevel = 1;
    int background = -1;
    Engine::World* world = nullptr;

    void CheckEndGame() override;
    bool IsBoosterMode() const override { return boosterMode; }
    int SelectedLevel() const override { return selectedLevel; }
    void SetBg(int levelId) override { background = levelId; }
};

class FakeBoardDisplay : public Game::Common::IBoardDisplay {
public:
    Game::Common::LimitType limitType = Game::Common::LimitType::Moves;
    int movesShown = -1;
    std::string timeShown;
    bool timeRed = false;
    int score = -1;
    int progress = -1;
    int stars[3] = {0, 0, 0};
    int goalsShown = -1;
    int updateGoalsCalls = 0;

    void SetLimitType(Game::Common::LimitType type) override { limitType = type; }
    void SetLimit(int amount) override { movesShown = amount; }
    void SetLimit(const std::string& amount, bool showRed) override {
        timeShown = amount;
        timeRed = showRed;
    }
    void SetScore(int value) override { score = value; }
    void InitializeProgressBar(int s1, int s2, int s3) override {
        stars[0] = s1;
        stars[1] = s2;
        stars[2] = s3;
    }
    void SetProgressBar(int value) override { progress = value; }
    void SetGoals(const std::vector<std::unique_ptr<Game::Common::Goal>>& goals, bool) override {
        goalsShown = static_cast<int>(goals.size());
    }
    void UpdateGoals(const Game::Common::GameState&) override { ++updateGoalsCalls; }
};

// Keeps every record the board reports (BoardEvent), the sounds it asks for and how many
// pieces left through explosions. Recorders built on it read the records in OnEvent.
class RecordingBoardEvents : public Game::Common::BoardEventSink {
public:
    std::vector<Game::Common::BoardEvent> records;
    std::vector<std::string> sounds;
    int tilesExploded = 0;

    void OnSound(const std::string& name) override { sounds.push_back(name); }
    void OnTileExploded(const Engine::GameObject&, int, int) override { ++tilesExploded; }
    int Count(std::string_view sound) const;
    int Count(Game::Common::BoardEventKind kind) const;

protected:
    void OnEvent(const Game::Common::BoardEvent& event) override { records.push_back(event); }
};

// What a level made from pictures carries besides its cells.
struct BoardLevelOptions {
    int id = 1;
    Game::Common::LimitType limitType = Game::Common::LimitType::Moves;
    int limit = 20;
    std::vector<std::string> colors = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
    int collectableChance = 0;
    std::string goalsJson = "[]";
};

// A board with every pool, a fake scene and display, on a manual clock.
//
// Cells are drawn one token per cell, separated by spaces, one row per line:
//   B G O P R Y   plain candies           R- R| R@   horizontal / vertical striped, wrapped
//   **            colour bomb             MM CH UB   marshmallow, chocolate, unbreakable
//   ch wm         cherry, watermelon      ??         a candy the board draws
//   ..            empty playable cell     ##         a hole
// Elements, optionally, in a second picture of the same size: . H I S1 S2.
class BoardFixture {
public:
    explicit BoardFixture(float cellSize = 1.0f);
    ~BoardFixture();

    Engine::World world;
    Engine::World::Scope scope{world};
    FakeBoardScene scene;
    FakeBoardDisplay display;
    RecordingBoardEvents events;
    Engine::GameObject* boardObject = nullptr;
    Engine::GameObject* boardCenter = nullptr;
    Game::Common::GameBoard* board = nullptr;
    Game::Common::TilePool* tilePool = nullptr;
    Game::Common::FxPool* fxPool = nullptr;

    // Loads the pictured level through the board's own loading (configuration included).
    void Load(std::string_view cells, std::string_view elements = {}, const BoardLevelOptions& options = {});
    static std::string LevelJson(std::string_view cells, std::string_view elements, const BoardLevelOptions& options);

    // The board and its elements drawn back in the same notation, normalised.
    std::string Picture() const;
    std::string ElementsPicture() const;
    // One space between tokens, one line per row, no blank lines or indentation.
    static std::string Normalize(std::string_view picture);

    Engine::GameObject* At(int x, int y) const { return board->GetTile(x, y); }
    // Copies of a pool that are out (shown) right now.
    static int ActiveCopies(const Core::ObjectPool* pool);

private:
    void MakePools(float cellSize);
};

} // namespace Tavrel::Tests
