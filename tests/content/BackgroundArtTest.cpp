/*
 * Loads the backdrop pictures from the source assets and checks that they are real, distinct
 * files, then walks through the shipped levels and compares the picture SetBg puts on the sprite
 * with the one PictureIndex names.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/HudArt.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "game/common/Level.h"
#include "game/ui/Background.h"

namespace Tavrel::Tests {
namespace {

using Game::UI::Background;

// Every shipped level shows a picture of its own block of twenty, drawn from a real file.
TEST(BackgroundArt, EveryShippedLevelHasAPictureOfItsBlock) {
    Engine::World world;
    Engine::World::Scope scope(world);
    world.resources.AddRoot(M3_SOURCE_ASSETS);
    auto* background = world.CreateObject("Background")->AddComponent<Background>();
    auto* sprite = background->gameObject->AddComponent<Engine::Sprite>();
    background->pictures = Content::BackgroundPictures(world.resources);
    ASSERT_EQ(background->pictures.size(), static_cast<std::size_t>(Content::kBackgroundBlocks));
    // A set of texture addresses: two blocks sharing one texture object would make it smaller than
    // the list.
    std::set<const Engine::Texture*> distinct;
    for (const auto& picture : background->pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->IsPlaceholder()) << "a backdrop file is missing or unreadable";
        EXPECT_GT(picture->Width(), 0);
        distinct.insert(picture.get());
    }
    EXPECT_EQ(distinct.size(), background->pictures.size()) << "each block has its own mood";

    // Probes level ids upward from 1 and stops at the first gap, so a missing level 50 would give
    // 49 and fail the minimum below.
    int shipped = 0;
    while (world.resources.TextExists(Game::Common::LevelResourcePath(shipped + 1))) ++shipped;
    ASSERT_GE(shipped, 100);
    for (int id = 1; id <= shipped; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const int index = Background::PictureIndex(id);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(background->pictures.size()));
        // Cleared so that a SetBg that does nothing can't pass on the previous level's picture.
        sprite->texture = nullptr;
        background->SetBg(id);
        EXPECT_EQ(sprite->texture, background->pictures[static_cast<std::size_t>(index)]);
        // Integer division: level 20 gives 19 / 20 = 0, level 21 gives 20 / 20 = 1.
        EXPECT_EQ(index, (id - 1) / 20);
    }
}

} // namespace
} // namespace Tavrel::Tests
