#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameSceneLayout.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelTips.h"
#include "game/scenes/GameScene.h"

namespace Tavrel::Tests {

// The real game scene, headless, on a manual clock, with a profile of its own (thrown away
// after the test) of a player who has had every lesson: the tips have tests of their own.
// The test registers the content it needs and enters the scene.
class GameSceneFixture : public ::testing::Test {
protected:
    explicit GameSceneFixture(const std::string& profilePrefix) : scope(world) {
        profileDir = std::filesystem::temp_directory_path() /
                     (profilePrefix + "_" + std::to_string(::getpid()) + "_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(profileDir);
        world.SetPreferences(std::make_unique<Engine::PreferenceStore>(profileDir));
        for (const auto& tip : Game::Common::AllLevelTips()) world.Prefs().SetInt(tip.key, 1);
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
    }
    ~GameSceneFixture() override { std::filesystem::remove_all(profileDir); }

    // Loads the game scene and steps the frame it is built in; `board` and `scene` are then
    // its board and controller.
    void LoadGameScene() {
        world.LoadScene(Content::kGameSceneName);
        world.Step(dt);
        board = world.FindObjectOfType<Game::Common::GameBoard>();
        scene = world.FindObjectOfType<Game::Scenes::GameScene>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(scene, nullptr);
    }
    void RunFor(double seconds) {
        const double end = world.clock.time + seconds;
        while (world.clock.time < end - 1e-6) world.Step(dt);
    }
    // Where the cell is on screen.
    Engine::Vec2 Cell(int x, int y) {
        Engine::Camera* camera = Engine::Camera::Main(world);
        return camera->WorldToScreen(board->tilePositions.at(static_cast<std::size_t>(x + y * board->level.width)));
    }
    // The player's finger slides from one cell onto its neighbour.
    void Drag(int x1, int y1, int x2, int y2) {
        world.input.QueuePointerDown(Cell(x1, y1));
        world.Step(dt);
        world.input.QueuePointerMove(Cell(x2, y2));
        world.Step(dt);
        world.input.QueuePointerUp(Cell(x2, y2));
        world.Step(dt);
    }

    const float dt = 1.0f / 60.0f;
    Engine::World world;
    Engine::World::Scope scope;
    std::filesystem::path profileDir;
    Game::Common::GameBoard* board = nullptr;
    Game::Scenes::GameScene* scene = nullptr;
};

} // namespace Tavrel::Tests
