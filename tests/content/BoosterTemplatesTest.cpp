/*
 * Checks that the booster effects are added to an existing effect pool set, hang under the same
 * object as the board's effects, contain particles and switch themselves off when they have
 * played.
 */
#include <gtest/gtest.h>

#include "content/BoardTemplates.h"
#include "content/BoosterTemplates.h"
#include "core/ObjectPool.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "game/common/FxPool.h"

namespace Tavrel::Tests {
namespace {

TEST(BoosterTemplates, TheBoosterCuesComeFromTheBoardsEffectPoolsAndGoBackByThemselves) {
    Engine::World world;
    Engine::World::Scope scope(world);
    Content::RegisterBoardTemplates(world.resources);
    Game::Common::FxPool* fxPool = Content::MakeFxPool(world, world.CreateObject("Pools"));
    // MakeFxPool leaves this pool empty, so finding it set later is the work of AddBoosterFxPools.
    ASSERT_EQ(fxPool->lollipopAnimationPool, nullptr);
    Content::AddBoosterFxPools(world, *fxPool);
    for (Core::ObjectPool* pool : {fxPool->lollipopAnimationPool, fxPool->boosterBombAnimationPool}) {
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->gameObject->transform.Parent(), &fxPool->gameObject->transform);
        Engine::GameObject* cue = pool->GetObject();
        ASSERT_NE(cue, nullptr);
        EXPECT_FALSE(cue->GetComponentsInChildren<Engine::ParticleSystem>(false).empty());
        world.RunUntilIdle(5.0);
        // An inactive cue is one its pool can hand out again; nothing in the test returns it by
        // hand.
        EXPECT_FALSE(cue->ActiveSelf());
    }
}

} // namespace
} // namespace Tavrel::Tests
