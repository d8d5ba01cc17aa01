/*
 * Switches scenes through a LoadingBar in a world built by hand and checks the music, the overlay
 * and the scene that result. The fixture registers the scenes, fills the music player and makes
 * the bar. A test then asks for a scene, through StartLoadingBar or a SceneTransition, and steps
 * the world until IsSwitching turns false or the scene name changes. Waits are measured on
 * world.clock, so they depend on the steps taken and not on real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BackgroundMusic.h"
#include "core/ILoadingBar.h"
#include "core/SceneTransition.h"
#include "core/Transition.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIFactory.h"
#include "engine/World.h"
#include "game/ui/LoadingBar.h"

namespace Tavrel::Tests {
namespace {

using namespace Engine;
using Game::UI::LoadingBar;

// Four scenes that each leave a marker object, a music player with the three pieces of the
// game, and a loading bar made by hand (its overlay first), on a manual clock.
class LoadingBarTest : public ::testing::Test {
protected:
    static constexpr float dt = 1.0f / 30.0f;

    LoadingBarTest() : scope(world) {
        for (const char* name : {"HomeScene", "LevelScene", "GameScene", "BonusScene"}) {
            world.RegisterScene(name, [name](World& w) {
                w.CreateObject(std::string("In") + name);
                // Every scene carries a loading bar of its own, as the game's scenes do.
                MakeBar(w);
            });
        }
        GameObject* musicObject = world.CreateObject("BackgroundMusic");
        musicObject->AddComponent<AudioSource>()->loop = true;
        auto* music = musicObject->AddComponent<Core::BackgroundMusic>();
        // The order of the names matters: MusicIndexFor gives 0, 1 or 2, and the tests expect
        // Home, Map and Game in that order. Swapping two names here would make MusicPlaying report
        // the wrong clip.
        for (const char* name : {"Music_Home", "Music_Map", "Music_Game"}) {
            music->audios.push_back(AudioClip::FromSamples(name, std::vector<std::int16_t>(2000), 1, 1000));
        }
        bar = MakeBar(world);
        // One step runs before the body of a test; the overlay test counts on finding the overlay
        // hidden already.
        world.Step(dt);
    }

    static LoadingBar* MakeBar(World& w) {
        World::ConstructionScope construction(w);
        GameObject* root = w.CreateObject("LoadingBar");
        GameObject* overlay = w.CreateObject("Overlay", root);
        auto* group = overlay->AddComponent<CanvasGroup>();
        auto* made = root->AddComponent<LoadingBar>();
        // The group is set while the construction scope is still open and before the caller can
        // step the world.
        made->overlayGroup = group;
        return made;
    }

    std::string MusicPlaying() const {
        const auto* music = Core::BackgroundMusic::Instance(world);
        // A missing player, source or clip gives an empty name, so a test fails on the comparison
        // instead of on a null pointer.
        return music && music->audioSource && music->audioSource->clip ? music->audioSource->clip->Name() : "";
    }
    void RunFor(float seconds) {
        // The small margin absorbs the rounding of the summed dt. RunFor(0.1f) takes three steps;
        // without the margin a sum just under 0.1 would add a fourth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }

    // Members are built in this order and destroyed in reverse, so the scope gets a finished world
    // and ends before it.
    World world;
    World::Scope scope;
    LoadingBar* bar = nullptr;
};

TEST_F(LoadingBarTest, EachSceneGetsItsMusicHomeMapOrGame) {
    EXPECT_EQ(LoadingBar::MusicIndexFor("HomeScene"), 0);
    EXPECT_EQ(LoadingBar::MusicIndexFor("LevelScene"), 1);
    EXPECT_EQ(LoadingBar::MusicIndexFor("GameScene"), 2);
    EXPECT_EQ(LoadingBar::MusicIndexFor("BonusScene"), 2);

    const struct {
        const char* scene;
        const char* music;
    } cases[] = {{"LevelScene", "Music_Map"}, {"GameScene", "Music_Game"}, {"HomeScene", "Music_Home"},
                 {"BonusScene", "Music_Game"}, {"LevelScene", "Music_Map"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The instance is fetched again for each switch, since the scene just loaded brought a bar
        // of its own.
        LoadingBar* current = LoadingBar::Instance(world);
        ASSERT_NE(current, nullptr);
        current->StartLoadingBar(c.scene, 0.5f);
        ASSERT_TRUE(world.RunUntil([&] { return !current->IsSwitching(); }, 10.0));
        EXPECT_EQ(world.ActiveSceneName(), c.scene);
        EXPECT_NE(world.Find(std::string("In") + c.scene), nullptr);
        EXPECT_EQ(MusicPlaying(), c.music);
    }
    // The first bar made it through every switch; each scene's own copy removed itself.
    EXPECT_EQ(LoadingBar::Instance(world), bar);
    RunFor(0.1f);
    EXPECT_EQ(world.FindObjectsOfType<LoadingBar>(true).size(), 1u);
}

TEST_F(LoadingBarTest, TheOverlayCoversTheWaitTheLoadAndHalfASecondAfter) {
    GameObject* overlay = bar->Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->ActiveSelf());

    const double start = world.clock.time;
    bar->StartLoadingBar("LevelScene", 1.0f);
    world.Step(dt);
    EXPECT_TRUE(overlay->ActiveSelf());
    // With the step above this makes 28 steps, about 0.93 s, which is still short of the one
    // second wait.
    RunFor(0.9f);
    EXPECT_NE(world.ActiveSceneName(), "LevelScene");  // still waiting
    ASSERT_TRUE(world.RunUntil([&] { return world.ActiveSceneName() == "LevelScene"; }, 5.0, dt));
    const double switched = world.clock.time;
    EXPECT_GE(switched - start, 1.0);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);

    ASSERT_TRUE(world.RunUntil([&] { return !overlay->ActiveSelf(); }, 5.0, dt));
    // The margin of two steps, about 0.07 s, allows for both moments being seen only at the end of
    // a step.
    EXPECT_NEAR(world.clock.time - switched, LoadingBar::kHoldSeconds, 2 * dt);
    EXPECT_FALSE(bar->IsSwitching());
}

TEST_F(LoadingBarTest, ASecondRequestOrAnUnknownSceneIsTurnedAway) {
    bar->StartLoadingBar("NoSuchScene", 0.2f);
    EXPECT_FALSE(bar->IsSwitching());

    bar->StartLoadingBar("GameScene", 0.2f);
    bar->StartLoadingBar("HomeScene", 0.2f);  // a double tap on another button
    ASSERT_TRUE(world.RunUntil([&] { return !bar->IsSwitching(); }, 10.0));
    EXPECT_EQ(world.ActiveSceneName(), "GameScene");
    // Far longer than the 0.2 s delay of the refused request, so a request that had been queued
    // instead of dropped would show here as HomeScene.
    RunFor(2.0f);
    EXPECT_EQ(world.ActiveSceneName(), "GameScene");
}

TEST_F(LoadingBarTest, SceneTransitionsGoThroughTheBar) {
    EXPECT_EQ(Core::Transition::FindLoadingBar(world), static_cast<Core::ILoadingBar*>(bar));
    auto* transition = world.CreateObject("Button")->AddComponent<Core::SceneTransition>();
    transition->scene = "HomeScene";
    transition->duration = 0.3f;
    transition->PerformTransition();
    // No step lies between the call and this check, so PerformTransition has to reach the bar at
    // once.
    EXPECT_TRUE(bar->IsSwitching());
    ASSERT_TRUE(world.RunUntil([&] { return !bar->IsSwitching(); }, 10.0));
    EXPECT_EQ(world.ActiveSceneName(), "HomeScene");
    EXPECT_EQ(MusicPlaying(), "Music_Home");
}

} // namespace
} // namespace Tavrel::Tests
