/*
 * Switches between two scenes in both ways the transition code offers, and follows each by the
 * clock. PerformTransition hands the job to a loading bar if the world has one, and otherwise
 * fades an overlay canvas of its own in and out around the switch. Transition::Loader is also run
 * directly, with the bar's first child as the cover while it waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ILoadingBar.h"
#include "core/SceneTransition.h"
#include "core/Transition.h"
#include "engine/UIImage.h"
#include "engine/World.h"

namespace Tavrel::Tests {
namespace {

using namespace Engine;
using Core::SceneTransition;
using Core::Transition;

// Stands in for the level map's loading bar: its first child is the overlay.
class FakeLoadingBar : public Behaviour, public Core::ILoadingBar {
public:
    std::vector<std::pair<std::string, float>> requests;
    void StartLoadingBar(std::string level, float duration) override { requests.emplace_back(level, duration); }
};

class SceneTransitionTest : public ::testing::Test {
protected:
    SceneTransitionTest() : scope(world) {
        // Both scenes hold just a trigger, so the active scene's name is what tells them apart.
        for (const char* name : {"First", "Second"}) {
            world.RegisterScene(name, [](World& w) { w.CreateObject("Root")->AddComponent<SceneTransition>(); });
        }
        world.LoadScene("First");
        world.Step(dt);
    }
    SceneTransition* Trigger() { return world.FindObjectOfType<SceneTransition>(); }
    FakeLoadingBar* AddLoadingBar() {
        GameObject* bar = world.CreateObject("LoadingBar");
        // Carries the bar and its overlay child over the scene switch, so the overlay can still be
        // read in the second scene.
        world.DontDestroyOnLoad(bar);
        overlay = world.CreateObject("Overlay", bar);
        overlay->SetActive(false);
        return bar->AddComponent<FakeLoadingBar>();
    }
    void RunFor(float seconds) {
        // The small margin stops rounding in the sum of 0.05 steps from adding a frame: 0.25 s is
        // five steps, not six.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }

    const float dt = 0.05f;
    World world;
    World::Scope scope;
    GameObject* overlay = nullptr;
};

TEST_F(SceneTransitionTest, WithoutALoadingBarTheSceneSwitchesBehindAFade) {
    ASSERT_EQ(world.ActiveSceneName(), "First");
    SceneTransition* trigger = Trigger();
    trigger->scene = "Second";
    trigger->duration = 1.0f;
    trigger->PerformTransition();
    GameObject* overlayCanvas = Transition::CanvasObject(world);
    ASSERT_NE(overlayCanvas, nullptr);
    EXPECT_EQ(overlayCanvas->name, "TransitionCanvas");
    Handle<GameObject> canvasHandle = overlayCanvas;
    Handle<Image> fade = overlayCanvas->GetComponentInChildren<Image>();
    ASSERT_TRUE(fade);

    // Of the 1 s, the first half darkens and the second clears: about 0.5 opacity at 0.25 s,
    // switched and nearly opaque at 0.55 s, all gone by 1.15 s.
    RunFor(0.25f);
    EXPECT_EQ(world.ActiveSceneName(), "First");
    EXPECT_GT(fade->color.a, 0.3f);
    EXPECT_LT(fade->color.a, 0.7f);
    RunFor(0.3f);
    EXPECT_EQ(world.ActiveSceneName(), "Second");
    EXPECT_TRUE(canvasHandle);  // the overlay survives the switch and fades back
    EXPECT_GT(fade->color.a, 0.8f);
    RunFor(0.6f);
    EXPECT_FALSE(canvasHandle);
    EXPECT_EQ(Transition::CanvasObject(world), nullptr);
}

TEST_F(SceneTransitionTest, WithALoadingBarTheBarIsAskedToSwitch) {
    FakeLoadingBar* bar = AddLoadingBar();
    SceneTransition* trigger = Trigger();
    trigger->scene = "Second";
    trigger->duration = 0.75f;
    trigger->PerformTransition();
    ASSERT_EQ(bar->requests.size(), 1u);
    EXPECT_EQ(bar->requests[0].first, "Second");
    EXPECT_FLOAT_EQ(bar->requests[0].second, 0.75f);
    EXPECT_EQ(Transition::CanvasObject(world), nullptr);
}

TEST_F(SceneTransitionTest, TheLoaderShowsTheBarsOverlayWhileItWaitsThenSwitches) {
    AddLoadingBar();
    Handle<GameObject> shown = overlay;
    Transition::Loader("Second", 0.5f);
    EXPECT_TRUE(overlay->ActiveSelf());
    RunFor(0.4f);
    EXPECT_EQ(world.ActiveSceneName(), "First");
    EXPECT_TRUE(overlay->ActiveSelf());
    // 0.4 + 0.15 = 0.55 s passes the 0.5 s wait, so the switch and the hiding of the overlay both
    // fall in this stretch.
    RunFor(0.15f);
    EXPECT_EQ(world.ActiveSceneName(), "Second");
    ASSERT_TRUE(shown);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(Transition::CanvasObject(world), nullptr);
}

} // namespace
} // namespace Tavrel::Tests
