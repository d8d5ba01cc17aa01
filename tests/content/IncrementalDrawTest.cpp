#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Screenshot.h"
#include "engine/World.h"

namespace Tavrel::Tests {
namespace {

// The window draws only where a frame differs from the last one. Frame after frame of the
// level's scene (the goals popup flying in and out with its sparkles, then the hint
// wiggling candies), that must give exactly the pixels of drawing every frame whole.
// Two copies of the same game (same seed, same clock): one drawn whole every frame, the other
// only where its frame changed. Labels remember the frames they were drawn in, so each world
// has its own target.
struct GameCopy {
    GameCopy(const std::filesystem::path& profile, const char* scene) {
        Engine::World::Scope scope(world);
        world.SetPreferences(std::make_unique<Engine::PreferenceStore>(profile));
        world.resources.AddRoot(M3_SOURCE_ASSETS);
        world.resources.AddRoot(M3_BUILD_ASSETS);
        Content::RegisterAll(world);
        world.LoadScene(scene);
    }
    Engine::World world;
};

// The window draws only where a frame differs from the last one. Frame after frame of a
// level (the goals popup flying in and out with its sparkles, then the hint wiggling
// candies) and of the home scene, that must give exactly the pixels of drawing every frame
// whole.
TEST(IncrementalDraw, DrawingOnlyTheChangesGivesTheSamePixelsAsDrawingEverything) {
  for (const char* scene : {"GameScene", Content::kFirstScene}) {
    SCOPED_TRACE(scene);
    char pattern[] = "/tmp/m3_incremental_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::filesystem::path dir = pattern;
    {
        GameCopy a(dir / "a", scene), b(dir / "b", scene);
        constexpr int kWidth = 270, kHeight = 480;
        Engine::OffscreenTarget whole(kWidth, kHeight), changes(kWidth, kHeight);
        ASSERT_TRUE(whole.IsValid() && changes.IsValid());
        changes.Renderer().incremental = true;
        int partial = 0, untouched = 0;
        for (int frame = 0; frame < 7 * 30; ++frame) {
            for (GameCopy* copy : {&a, &b}) {
                Engine::World::Scope scope(copy->world);
                copy->world.Step(1.0f / 30.0f);
                (copy == &a ? whole : changes).Render(copy->world);
            }
            const auto& r = changes.Renderer();
            if (!r.LastFrameChanged()) ++untouched;
            else if (r.LastDamagedPixels() < kWidth * kHeight) ++partial;
            SDL_Surface* sa = whole.Surface();
            SDL_Surface* sb = changes.Surface();
            bool same = true;
            for (int y = 0; y < kHeight && same; ++y) {
                same = std::memcmp(static_cast<const char*>(sa->pixels) + y * sa->pitch,
                                   static_cast<const char*>(sb->pixels) + y * sb->pitch, std::size_t(kWidth) * 4) == 0;
            }
            ASSERT_TRUE(same) << "frame " << frame << " at " << a.world.clock.time << " s";
        }
        if (std::string(scene) == "GameScene") {
            EXPECT_GT(partial, 5) << "small motions redraw only themselves";
            EXPECT_GT(untouched, 5) << "still moments draw nothing";
        }
    }
    std::filesystem::remove_all(dir);
  }
}

} // namespace
} // namespace Tavrel::Tests

namespace Tavrel::Tests {
namespace {

// The window sleeps until the clock's next wake-up while a screen only breathes, bobs and
// shines: that holds only if whatever changes the picture said when beforehand. Stepped as
// the window steps a still home screen, map and board (from one wake-up to the next, never
// sooner than a sixtieth of a second), every frame that changes the picture was due.
TEST(IncrementalDraw, WhatMovesOnAStillScreenIsDueByTheClock) {
    for (const char* scene : {Content::kFirstScene, "LevelScene", "GameScene"}) {
        SCOPED_TRACE(scene);
        char pattern[] = "/tmp/m3_announced_XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        const std::filesystem::path dir = pattern;
        {
            GameCopy game(dir, scene);
            Engine::World::Scope scope(game.world);
            Engine::OffscreenTarget target(270, 480);
            ASSERT_TRUE(target.IsValid());
            target.Renderer().incremental = true;
            constexpr double kFrame = 1.0 / 60.0;
            for (int frame = 0; frame < 60 * 8; ++frame) {
                game.world.Step(float(kFrame));
                target.Render(game.world);
            }
            int frames = 0, changed = 0;
            const double end = game.world.clock.time + 3.0;
            while (game.world.clock.time < end) {
                const auto due = game.world.NextFrameTime();
                const double wait = due ? std::clamp(*due - game.world.clock.time, kFrame, 0.5) : 0.5;
                game.world.Step(float(wait));
                target.Render(game.world);
                ++frames;
                if (!target.Renderer().LastFrameChanged()) continue;
                ++changed;
                EXPECT_TRUE(due && *due <= game.world.clock.time + 1e-6)
                    << "frame " << frames << " at " << game.world.clock.time << " s changed unannounced";
            }
            EXPECT_GT(changed, 0) << "something moves on it";
        }
        std::filesystem::remove_all(dir);
    }
}

} // namespace
} // namespace Tavrel::Tests
