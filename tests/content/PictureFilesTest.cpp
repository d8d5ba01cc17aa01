#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/HudArt.h"
#include "content/PictureCache.h"
#include "content/ShopArt.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "game/common/Enums.h"

namespace Tavrel::Tests {
namespace {

using Engine::Texture;
using Engine::World;

// The fixed pictures of the HUD, the shops and the popups, each as the game asks for it.
struct FixedPicture {
    const char* path;
    int size;  // the size the game draws it at
    std::function<std::shared_ptr<Texture>(World&)> load;
};

std::shared_ptr<Texture> Hud(World& world, const char* name) {
    Content::RegisterHudArt(world);
    return world.resources.LoadTexture(Content::HudPicturePath(name));
}

const FixedPicture kPictures[] = {
    {"Game/Hud/Bomb", 160, [](World& w) { return Hud(w, "Bomb"); }},
    {"Game/Hud/Girl", 160, [](World& w) { return Hud(w, "Girl"); }},
    {"Game/Hud/FruitExit", 160, [](World& w) { return Hud(w, "FruitExit"); }},
    {"UI/Shop/Life", 150, [](World& w) { return Content::ShopArt::LifePicture(w, 150, true); }},
    {"UI/Shop/CoinPile5", 170,
     [](World& w) { return Content::ShopArt::CoinPilePicture(w, Game::Common::CoinIcon::VeryLarge, 170); }},
    {"UI/Shop/Burst", 118, [](World& w) { return Content::ShopArt::BurstPicture(w, 118); }},
    {"UI/Popups/MusicOff", 230, [](World& w) { return Content::PictureCache::Of(w).GetFile("UI/Popups/MusicOff", 230, 230); }},
};

// Each ships as a file and is drawn at the size the game shows it, whatever size the file
// states; without the file the game shows the loud placeholder and names what is missing.
TEST(PictureFiles, FixedPicturesAreFilesAndAMissingOneIsNamed) {
    for (const FixedPicture& picture : kPictures) {
        SCOPED_TRACE(picture.path);
        {
            World world;
            World::Scope scope(world);
            world.resources.AddRoot(M3_SOURCE_ASSETS);
            auto texture = picture.load(world);
            ASSERT_NE(texture, nullptr);
            EXPECT_FALSE(texture->IsPlaceholder());
            EXPECT_EQ(texture->Width(), picture.size);
            EXPECT_TRUE(world.resources.Problems().empty()) << world.resources.Problems().front();
        }
        {
            World world;
            World::Scope scope(world);
            auto texture = picture.load(world);
            ASSERT_NE(texture, nullptr);
            EXPECT_TRUE(texture->IsPlaceholder());
            bool named = false;
            for (const std::string& problem : world.resources.Problems()) named |= problem.find(picture.path) != std::string::npos;
            EXPECT_TRUE(named) << "the problems name the missing picture";
        }
    }
}

} // namespace
} // namespace Tavrel::Tests
