/*
 * Drives a scene's popup stack through a World in fixed steps: opening, darkening, closing, and
 * the events around them. OpenPopup asks for a template that arrives in a later frame; the scene
 * then appends to two lists, currentPopups and currentPanels, which the tests expect to stay the
 * same length and in the same order. Closing an open popup takes an entry off both lists at once,
 * while the objects themselves may live on for a fade or a closing animation. Tests therefore
 * check the lists straight away and the objects through handles after a counted number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseScene.h"
#include "core/CanvasGroupTint.h"
#include "core/Popup.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIButton.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/World.h"

namespace Tavrel::Tests {
namespace {

using namespace Engine;
using Core::BaseScene;
using Core::Popup;

// A popup that remembers what its opener wrote into it.
class NotePopup : public Popup {
public:
    std::string note;
};

// Counts back presses that reach the scene with no popup open, so a test can tell whether a press
// was used up by a popup.
class CountingScene : public BaseScene {
public:
    int backWithoutPopup = 0;

protected:
    void OnBackKeyWithoutPopup() override { ++backWithoutPopup; }
};

// A scene with a canvas and two popup templates: one with the popup animator, one without.
class PopupStackTest : public ::testing::Test {
protected:
    // The scope is made from world, so world has to be declared before it. The last step lets the
    // scene start before a test opens anything.
    PopupStackTest() : scope(world) {
        world.resources.RegisterTemplate("Popups/Animated", [](GameObject& root) {
            root.AddComponent<RectTransform>()->size = {800, 600};
            root.AddComponent<Core::CanvasGroupTint>();
            root.AddComponent<NotePopup>();
            Animator::MakePopupAnimator(&root);
        });
        world.resources.RegisterTemplate("Popups/Plain", [](GameObject& root) {
            root.AddComponent<RectTransform>()->size = {800, 600};
            root.AddComponent<NotePopup>();
        });
        canvas = UIFactory::CreateCanvas(world);
        scene = world.CreateObject("Scene")->AddComponent<CountingScene>();
        scene->canvas = canvas;
        world.Step(dt);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Opens a popup and runs the frame in which its template arrives.
    NotePopup* Open(const std::string& path, bool darken = true) {
        // The callback is left empty. One step is enough for the template to arrive, so the
        // topmost entry is the new popup; null comes back if the stack is still empty.
        scene->OpenPopup<NotePopup>(path, {}, darken);
        world.Step(dt);
        return scene->currentPopups.empty() ? nullptr : scene->currentPopups.back()->GetComponent<NotePopup>();
    }
    // Throws through at() for an index past the end, and returns null for an entry whose panel is
    // missing, as when a popup was opened without darkening.
    Image* PanelImage(std::size_t i) const {
        GameObject* panel = scene->currentPanels.at(i).Get();
        return panel ? panel->GetComponent<Image>() : nullptr;
    }
    void PressBack() {
        // Queued input is handled during a step, so the closing frame has already run when this
        // returns.
        world.input.QueueBackKey();
        world.Step(dt);
    }

    // Frame counts in the tests rest on this value: the 0.2 s panel fade takes four frames, for
    // example.
    const float dt = 0.05f;
    World world;
    World::Scope scope;
    Canvas* canvas = nullptr;
    CountingScene* scene = nullptr;
};

TEST_F(PopupStackTest, TheOpenedCallbackFillsThePopupOnceItsTemplateArrives) {
    int calls = 0;
    scene->OpenPopup<NotePopup>("Popups/Animated", [&calls](NotePopup& p) {
        ++calls;
        p.note = "filled";
    });
    EXPECT_EQ(calls, 0);  // the template loads in the background
    EXPECT_TRUE(scene->currentPopups.empty());
    world.Step(dt);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    ASSERT_EQ(scene->currentPanels.size(), 1u);
    GameObject* popup = scene->currentPopups[0].Get();
    EXPECT_EQ(popup->name, "Animated");
    EXPECT_EQ(popup->GetComponent<NotePopup>()->note, "filled");
    EXPECT_EQ(popup->GetComponent<Popup>()->parentScene.Get(), scene);
    EXPECT_EQ(popup->transform.Parent(), &canvas->gameObject->transform);
    // The panel covers the whole canvas, under the popup.
    GameObject* panel = scene->currentPanels[0].Get();
    EXPECT_EQ(panel->name, "Panel");
    EXPECT_EQ(panel->transform.Parent(), &canvas->gameObject->transform);
    EXPECT_LT(panel->transform.GetSiblingIndex(), popup->transform.GetSiblingIndex());
    // The canvas is 1080 by 1920 units with its origin in the middle, hence half of each on either
    // side.
    EXPECT_EQ(panel->GetComponent<RectTransform>()->CanvasBounds().min, Vec2(-540, -960));
    EXPECT_EQ(panel->GetComponent<RectTransform>()->CanvasBounds().max, Vec2(540, 960));
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupStackTest, WithoutATypeTheCallbackGetsThePopupBase) {
    Popup* seen = nullptr;
    scene->OpenPopup("Popups/Plain", [&seen](Popup& p) { seen = &p; });
    world.Step(dt);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->gameObject, scene->currentPopups.back().Get());
}

TEST_F(PopupStackTest, APathWithoutATemplateOpensNothing) {
    bool called = false;
    scene->OpenPopup<NotePopup>("Popups/Nowhere", [&called](NotePopup&) { called = true; });
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_TRUE(scene->currentPanels.empty());
    EXPECT_EQ(world.Find("Panel"), nullptr);
}

TEST_F(PopupStackTest, TheCallbackIsSkippedWhenThePopupHasNoBehaviourOfThatType) {
    class OtherPopup : public Popup {};
    bool called = false;
    scene->OpenPopup<OtherPopup>("Popups/Plain", [&called](OtherPopup&) { called = true; });
    world.Step(dt);
    EXPECT_FALSE(called);
    EXPECT_EQ(scene->currentPopups.size(), 1u);  // still opened
}

TEST_F(PopupStackTest, ThePanelFadesTowardItsTargetWithoutWritingIt) {
    Open("Popups/Animated");
    Image* panel = PanelImage(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->color.r, 0.0f);
    // 0.05 s frames over a 0.2 s fade: t = 0, 0.25, 0.5, 0.75, and at t = 1 it stops.
    const float target = 0.859375f;
    std::vector<float> seen{panel->color.a};
    for (int i = 0; i < 5; ++i) {
        world.Step(dt);
        seen.push_back(panel->color.a);
    }
    // The last written value, 0.75 * 0.859375 = 0.6445, stays: the frame that reaches t = 1 ends
    // the fade without a write.
    const std::vector<float> expected{0.0f, 0.25f * target, 0.5f * target, 0.75f * target, 0.75f * target,
                                      0.75f * target};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], expected[i]) << "frame " << i;
}

TEST_F(PopupStackTest, FadeOutStartsFromTheCurrentOpacityAndReportsItsEnd) {
    Image* picture = UIFactory::CreateImage(canvas->gameObject, "Pic", {10, 10}, {}, nullptr, Color::Black().WithAlpha(0.8f));
    bool done = false;
    // Over 0.1 s there are two frames: t = 0 writes 0.8 as the coroutine starts, t = 0.5 writes
    // 0.4, and t = 1 just calls done.
    scene->StartCoroutine(scene->FadeOut(picture, 0.1f, [&done] { done = true; }));
    EXPECT_FLOAT_EQ(picture->color.a, 0.8f);
    world.Step(dt);
    EXPECT_FLOAT_EQ(picture->color.a, 0.4f);
    EXPECT_FALSE(done);
    world.Step(dt);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(picture->color.a, 0.4f);  // the end is reached, not written
}

TEST_F(PopupStackTest, TheBackKeyClosesPopupsInReverseOrderEachWithItsPanel) {
    NotePopup* first = Open("Popups/Animated");
    Frames(4);
    NotePopup* second = Open("Popups/Plain");
    ASSERT_EQ(scene->currentPopups.size(), 2u);
    ASSERT_EQ(scene->currentPanels.size(), 2u);
    // Handles turn false once their object is destroyed; the plain pointers first and second must
    // not be followed after that.
    Handle<GameObject> firstPanel = scene->currentPanels[0];
    Handle<GameObject> secondPanel = scene->currentPanels[1];
    Handle<NotePopup> firstPopup = first, secondPopup = second;
    const float secondPanelAlpha = secondPanel->GetComponent<Image>()->color.a;

    PressBack();
    EXPECT_FALSE(secondPopup);  // no animator: gone at the end of that frame
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPopups[0].Get(), first->gameObject);
    ASSERT_EQ(scene->currentPanels.size(), 1u);
    EXPECT_EQ(scene->currentPanels[0], firstPanel);
    ASSERT_TRUE(secondPanel);  // fading out for 0.2 s
    EXPECT_LE(secondPanel->GetComponent<Image>()->color.a, secondPanelAlpha);
    Frames(4);
    EXPECT_FALSE(secondPanel);
    EXPECT_TRUE(firstPanel);
    EXPECT_TRUE(firstPopup);

    PressBack();
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_TRUE(scene->currentPanels.empty());
    EXPECT_TRUE(firstPopup);  // playing "Close"
    EXPECT_EQ(firstPopup->GetComponent<Animator>()->CurrentState(), "Close");
    // The closing animation outlasts the fade: the panel is gone within 5 frames, the popup needs
    // more than 5 and at most 11.
    Frames(5);
    EXPECT_FALSE(firstPanel);
    EXPECT_TRUE(firstPopup);
    Frames(6);
    EXPECT_FALSE(firstPopup);
    EXPECT_EQ(scene->backWithoutPopup, 0);

    PressBack();  // nothing open: the scene decides
    EXPECT_EQ(scene->backWithoutPopup, 1);
}

TEST_F(PopupStackTest, APopupWithoutDarkeningHasAnEmptyPanelEntryAndLeavesTheOtherPanelsAlone) {
    Open("Popups/Plain");
    Frames(4);
    Open("Popups/Plain", false);
    ASSERT_EQ(scene->currentPopups.size(), 2u);
    ASSERT_EQ(scene->currentPanels.size(), 2u);
    // An empty entry stands in for the panel, which keeps both lists in step so that one index
    // fits popup and panel alike.
    EXPECT_FALSE(scene->currentPanels[1]);
    EXPECT_EQ(canvas->gameObject->transform.ChildCount(), 3u);  // one panel, two popups
    Handle<GameObject> panel = scene->currentPanels[0];
    const float alpha = PanelImage(0)->color.a;

    // Takes the popup without a panel; the alpha compared afterwards would differ if the fade-out
    // had been given the lower panel by mistake.
    scene->CloseCurrentPopup();
    Frames(6);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPanels.size(), 1u);
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->color.a, alpha);
    scene->CloseCurrentPopup();
    Frames(5);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(scene->currentPanels.empty());
}

TEST_F(PopupStackTest, ClosingRunsOnCloseAndTheAnimatorDecidesWhenThePopupGoes) {
    struct Case {
        const char* path;
        int framesAlive;  // frames of 0.05 s after the closing frame
    };
    for (const Case& c : {Case{"Popups/Animated", 9}, Case{"Popups/Plain", 0}}) {
        SCOPED_TRACE(c.path);
        NotePopup* popup = Open(c.path);
        Frames(2);
        int closes = 0;
        popup->onClose.AddListener([&closes] { ++closes; });
        Handle<GameObject> object = popup->gameObject;
        Handle<NotePopup> handle = popup;
        popup->Close();
        // Close may end the popup, so the handle is tested before the second call; onClose has to
        // stay at one run.
        if (handle) handle->Close();  // a second request changes nothing
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(scene->currentPopups.empty());
        world.Step(dt);
        // Animated popups are seen alive after 1 to 9 frames and gone after 11; plain ones skip
        // the loop and are gone after 2.
        for (int i = 0; i < c.framesAlive; ++i) {
            EXPECT_TRUE(object) << "frame " << i;
            world.Step(dt);
        }
        world.Step(dt);
        EXPECT_FALSE(object);
        Frames(5);
    }
}

TEST_F(PopupStackTest, ASecondCloseOfTheSamePopupLeavesThePopupBelowOpen) {
    Open("Popups/Plain");
    NotePopup* top = Open("Popups/Animated");
    top->Close();
    world.Step(dt);
    // top still points to a live object here, as its closing animation runs for several more
    // frames. The popup is off the list already, so a further pop would take the plain one.
    top->Close();
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPanels.size(), 1u);
}

TEST_F(PopupStackTest, AClosingPopupStopsTakingTaps) {
    NotePopup* popup = Open("Popups/Animated");
    popup->Close();
    EXPECT_FALSE(popup->GetComponent<CanvasGroup>()->interactable);
}

TEST_F(PopupStackTest, OnOpenRunsWhenThePopupStarts) {
    int opens = 0;
    // The listener is attached in the opened callback, which runs before the popup starts; that is
    // why onOpen can still be caught from there.
    scene->OpenPopup<NotePopup>("Popups/Plain", [&opens](NotePopup& p) { p.onOpen.AddListener([&opens] { ++opens; }); });
    world.Step(dt);
    EXPECT_EQ(opens, 0);
    Frames(3);
    EXPECT_EQ(opens, 1);
}

TEST_F(PopupStackTest, APopupDestroyedWithoutClosingIsSkippedAndItsPanelStillGoes) {
    Open("Popups/Plain");
    NotePopup* top = Open("Popups/Plain");
    Handle<GameObject> topPanel = scene->currentPanels[1];
    // Destroying the object bypasses Close, so the scene's lists keep an entry for it that now
    // reads as missing.
    world.Destroy(top->gameObject);
    world.Step(dt);

    scene->CloseCurrentPopup();  // the topmost entry is missing: nothing happens
    EXPECT_EQ(scene->currentPopups.size(), 2u);
    EXPECT_EQ(scene->currentPanels.size(), 2u);
    EXPECT_EQ(scene->TopPopup(), nullptr);

    // Unlike CloseCurrentPopup, this removes the top entry even when its popup is missing, so the
    // stack can be worked down to the live one.
    scene->ClosePopup();  // pops the missing popup, and its panel with it
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPanels.size(), 1u);
    Frames(5);
    EXPECT_FALSE(topPanel);
    EXPECT_NE(scene->TopPopup(), nullptr);
}

TEST_F(PopupStackTest, ThePanelCatchesTouchesMeantForTheSceneBelow) {
    int clicks = 0;
    // At y -700 the button lies inside the canvas, whose lower edge is at -960, and so beneath the
    // panel that covers all of it.
    auto* button = UIFactory::CreateButton(canvas->gameObject, "SceneButton", {200, 100}, {0, -700});
    button->onClick.AddListener([&clicks] { ++clicks; });
    Open("Popups/Plain");
    const Vec2 at = canvas->CanvasToScreen({0, -700});
    world.input.QueuePointerDown(at);
    world.Step(dt);
    world.input.QueuePointerUp(at);
    world.Step(dt);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PopupStackTest, WithoutACanvasSetTheScenesOwnCanvasIsUsed) {
    // With no canvas given, the scene has to find the one in its world as the popup's parent.
    scene->canvas = nullptr;
    Open("Popups/Plain");
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPopups[0]->transform.Parent(), &canvas->gameObject->transform);
}

} // namespace
} // namespace Tavrel::Tests
