/*
 * Checks the registered board templates in two ways. The first test instantiates one piece of
 * several kinds and compares its tag, components and size with a table. The second builds a tiny
 * board from the made tile and effect pools, explodes one piece and checks the chain, the goal
 * count and the return of the effects to their pools.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BoardTemplates.h"
#include "core/ObjectPool.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "game/common/PieceKinds.h"
#include "game/common/SpecialBlock.h"
#include "game/common/Tile.h"
#include "game/common/TilePool.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;

TEST(BoardTemplates, EveryPieceIsATaggedPictureWithACollider) {
    Engine::World world;
    Engine::World::Scope scope(world);
    Content::RegisterBoardTemplates(world.resources);
    // What a template should yield: pressable pieces carry an Animator, and destructable is
    // compared with the tile's own flag. The two are independent: a marshmallow is destructable
    // without being pressable, a watermelon the reverse.
    struct Case {
        std::string path;
        bool pressable;
        bool destructable;
    };
    std::vector<Case> cases = {
        {Content::CandyTemplatePath(CandyColor::Red), true, true},
        {Content::StripedCandyTemplatePath(StripeDirection::Vertical, CandyColor::Blue), true, true},
        {Content::WrappedCandyTemplatePath(CandyColor::Yellow), true, true},
        {FindTileRow(TileKind::ColorBomb, 0)->templatePath, true, true},
        {Content::SpecialBlockTemplatePath(SpecialBlockType::Marshmallow), false, true},
        {Content::SpecialBlockTemplatePath(SpecialBlockType::Chocolate), false, true},
        {Content::SpecialBlockTemplatePath(SpecialBlockType::Unbreakable), false, false},
        {Content::CollectableTemplatePath(CollectableType::Watermelon), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Engine::GameObject* piece = world.Instantiate(c.path); // no pictures exist here
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->tag, "Tile");
        ASSERT_NE(piece->GetComponent<Tile>(), nullptr);
        EXPECT_EQ(piece->GetComponent<Tile>()->destructable, c.destructable);
        ASSERT_NE(piece->GetComponent<Engine::Sprite>(), nullptr);
        // The size has to be one board cell even though no picture is there to take it from.
        EXPECT_EQ(piece->GetComponent<Engine::Sprite>()->WorldBounds().Size(),
                  (Engine::Vec2{Content::kBoardCellSize, Content::kBoardCellSize}));
        EXPECT_NE(piece->GetComponent<Engine::BoxCollider2D>(), nullptr);
        // Compares presence with the flag, so an Animator on a piece that should have none fails
        // as well.
        EXPECT_EQ(piece->GetComponent<Engine::Animator>() != nullptr, c.pressable);
    }
    auto* striped = world.Instantiate(Content::StripedCandyTemplatePath(StripeDirection::Vertical, CandyColor::Blue));
    EXPECT_EQ(striped->GetComponent<StripedCandy>()->direction, StripeDirection::Vertical);
    EXPECT_EQ(striped->GetComponent<StripedCandy>()->color, CandyColor::Blue);
}

TEST(BoardTemplates, TheMadePoolsBuildAndExplodeABoard) {
    Engine::World world;
    Engine::World::Scope scope(world);
    Content::RegisterBoardTemplates(world.resources);
    // The configuration, the level text and both pools are all in place before LoadLevel, which
    // builds the board from them.
    world.resources.SetText("game_configuration", R"({"defaultTileScore": 60})");
    Game::Common::LevelPictureOptions level;
    level.limit = 10;
    level.colors = {"Red", "Blue"};
    world.resources.SetText("Levels/1", Game::Common::LevelJsonFromPicture("R- R CH", "H . .", level));
    Engine::GameObject* root = world.CreateObject("Board");
    auto* board = root->AddComponent<GameBoard>();
    board->tilePool = Content::MakeTilePool(world, root);
    board->fxPool = Content::MakeFxPool(world, root);
    board->refuseLevelsThatCannotEnd = false;  // a strip of three cells is enough here
    board->LoadLevel();
    EXPECT_FLOAT_EQ(board->tileW, Content::kBoardCellSize);
    ASSERT_NE(board->GetTile(0, 0), nullptr);
    EXPECT_TRUE(board->honeys[0]);

    // The striped red candy at the left end takes its whole row with it, so the cell two columns
    // away is empty too, and the honey under the first cell counts once.
    board->ExplodeTile(board->GetTile(0, 0));
    EXPECT_EQ(board->GetTile(0, 0), nullptr);
    EXPECT_EQ(board->GetTile(2, 0), nullptr);
    EXPECT_EQ(board->gameState.CollectedElements(ElementType::Honey), 1);
    // Effects give themselves back.
    world.RunUntilIdle(5.0);
    for (auto* pool : board->fxPool->AllPools()) {
        // A pool can be null here; the booster pools, for one, are not filled by MakeFxPool.
        if (!pool) continue;
        for (auto* child : pool->gameObject->transform.Children()) EXPECT_FALSE(child->gameObject->ActiveSelf());
    }
}

} // namespace
} // namespace Tavrel::Tests
