/*
 * Builds a real level's board and the game HUD in one world, links them, puts the board into a
 * mid-game state and saves the result as a picture. The order matters: the board needs its HUD
 * pointers before ResetLevelData sets the HUD up, and the mid-game values come after that reset so
 * they are not overwritten. Besides the picture, the test checks the move counter and the free
 * booster.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/BoardPreview.h"
#include "content/Content.h"
#include "content/HudLayout.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/PreferenceStore.h"
#include "engine/Screenshot.h"
#include "engine/UIFactory.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/ui/BoosterBar.h"
#include "game/ui/ComplimentText.h"
#include "game/ui/GameUi.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using namespace Game::UI;

// The HUD over a real level's board, mid-game, saved as a picture to look at:
// build-*/screenshots/hud.png.
TEST(HudScreenshot, TheHudFramesABoardInPlay) {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/m3_hudshot_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::filesystem::path dir = pattern;
    {
        // Lives in an inner block so that the world and its preference store are gone before the
        // folder beneath them is removed.
        Engine::World world;
        Engine::World::Scope scope(world);
        world.SetPreferences(std::make_unique<Engine::PreferenceStore>(dir / "profile"));
        world.Prefs().SetInt("num_boosters_1", 3);
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
        Content::RegisterHudContent(world);

        const std::optional<std::string> level = world.resources.LoadText("Levels/50");  // honey, marshmallow, watermelon, every booster
        ASSERT_TRUE(level);
        std::string error;
        GameBoard* board = Content::BuildBoardPreview(world, *level, error);
        ASSERT_NE(board, nullptr) << error;

        Engine::Canvas* canvas = Engine::UIFactory::CreateCanvas(world, "Canvas");
        Engine::GameObject* hud = Content::BuildGameHud(world, canvas->gameObject);
        auto* ui = hud->GetComponent<GameUi>();
        ASSERT_NE(ui, nullptr);
        // Both links have to be in place before ResetLevelData, which fills the HUD through them.
        board->gameUi = ui;
        board->boosterBar = hud->GetComponentInChildren<BoosterBar>();
        ASSERT_NE(board->boosterBar, nullptr);
        board->ResetLevelData();  // the board sets the HUD up as it does when a level starts
        Content::FrameBoardInHud(world, *board);

        // A few moves in: one star, part of the honey and a watermelon collected.
        board->currentLimit = 17;
        board->UpdateLimitText();
        board->gameState.collectedElements[ElementType::Honey] = 4;
        board->gameState.collectedCollectables[CollectableType::Watermelon] = 2;
        board->UpdateScore(6200);
        // The collected amounts were written straight into the state, so the goal displays are
        // refreshed by hand.
        ui->UpdateGoals(board->gameState);
        Engine::GameObject* compliment = world.Instantiate(Content::kComplimentTextTemplate, canvas->gameObject);
        ASSERT_NE(compliment, nullptr);
        compliment->GetComponent<ComplimentText>()->SetComplimentType(ComplimentType::Super);
        // Half a second of frames, so the compliment is caught during its animation and not at its
        // first frame.
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);

        EXPECT_EQ(ui->limitText->text, "17");
        EXPECT_EQ(world.Prefs().GetInt("num_boosters_0"), 1);  // the free first bomb

        const std::filesystem::path shots = std::filesystem::path(M3_BUILD_ASSETS).parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        // Receives the reason when saving fails, and the expectation prints it.
        std::string saveError;
        EXPECT_TRUE(Engine::SaveScreenshot(world, (shots / "hud.png").string(), 1080, 1920, &saveError)) << saveError;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Tavrel::Tests
