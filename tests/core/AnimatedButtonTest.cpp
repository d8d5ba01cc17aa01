/*
 * Checks when a tap on an animated button becomes a click and when it is ignored. The fixture
 * builds a world with one button, and its listener notes the clock time of each click. Taps go
 * through the input queue, while some tests call OnClick() or Press() directly. Time moves only
 * when a test steps the world by the fixed dt, so delays are counted in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include "core/AnimatedButton.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/World.h"

namespace Tavrel::Tests {
namespace {

using namespace Engine;
using Core::AnimatedButton;

// One animated button in the middle of a 1080 x 1920 canvas, tapped through the input queue.
class AnimatedButtonTest : public ::testing::Test {
protected:
    AnimatedButtonTest() : scope(world) {
        canvas = UIFactory::CreateCanvas(world);
        Image* picture = UIFactory::CreateImage(canvas->gameObject, "Button", {300, 120}, {0, 200});
        button = picture->gameObject->AddComponent<AnimatedButton>();
        Animator::MakeButtonAnimator(picture->gameObject);
        button->onClick.AddListener([this] { clickTimes.push_back(world.clock.time); });
        // The button gets one frame in the world before a test body touches it.
        world.Step(dt);
    }

    // Takes two frames, one with the pointer down and one with it up, so the clock is 0.04 s
    // further on when it returns. The position is worked out on each call from where the button is
    // then.
    void Tap() {
        const Vec2 at = canvas->CanvasToScreen(button->GetComponent<RectTransform>()->CanvasPosition());
        world.input.QueuePointerDown(at);
        world.Step(dt);
        world.input.QueuePointerUp(at);
        world.Step(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    const float dt = 0.02f;
    World world;
    // Built from world in the constructor, so it has to be declared after it.
    World::Scope scope;
    Canvas* canvas = nullptr;
    AnimatedButton* button = nullptr;
    std::vector<double> clickTimes;
};

TEST_F(AnimatedButtonTest, ATapRunsTheActionATenthOfASecondLaterAndPlaysThePress) {
    Tap();
    const double tappedAt = world.clock.time;
    // The release has been stepped by now, yet no click has come: the lock is set at once and the
    // action follows later.
    EXPECT_TRUE(clickTimes.empty());
    EXPECT_TRUE(button->blockInput);
    Frames(2);
    EXPECT_EQ(button->GetComponent<Animator>()->CurrentState(), "Pressed");
    Frames(10);
    ASSERT_EQ(clickTimes.size(), 1u);
    // The action can only run on a frame, so the delay may be off by one dt.
    EXPECT_NEAR(clickTimes[0] - tappedAt, 0.1, dt + 1e-6);
}

TEST_F(AnimatedButtonTest, ASecondTapWithinHalfASecondIsIgnored) {
    Tap();
    Frames(10);  // 0.2 s later
    Tap();
    // This ends 22 frames, or 0.44 s, after the first tap: still inside the lock, but long enough
    // for a click from the second tap to have shown.
    Frames(10);
    EXPECT_EQ(clickTimes.size(), 1u);
    Frames(10);  // the lock has run out
    EXPECT_FALSE(button->blockInput);
    Tap();
    Frames(10);
    EXPECT_EQ(clickTimes.size(), 2u);
}

TEST_F(AnimatedButtonTest, OnlyAPrimaryClickOnAnInteractableButtonPressesIt) {
    button->OnClick(AnimatedButton::PointerButton::Secondary);
    button->OnClick(AnimatedButton::PointerButton::Middle);
    EXPECT_FALSE(button->blockInput);
    button->interactable = false;
    Tap();
    // A direct call skips the input queue, so this shows that the button itself checks
    // interactable. The 30 frames, 0.6 s, outlast both the click delay and the lock.
    button->OnClick();
    Frames(30);
    EXPECT_TRUE(clickTimes.empty());
    button->interactable = true;
    button->OnClick();
    Frames(10);
    EXPECT_EQ(clickTimes.size(), 1u);
}

TEST_F(AnimatedButtonTest, AHiddenButtonIgnoresPressesAndTakesTapsAgainWhenShown) {
    button->gameObject->SetActive(false);
    button->OnClick();
    button->Press();
    Frames(30);
    EXPECT_TRUE(clickTimes.empty());
    button->gameObject->SetActive(true);
    // The presses made while hidden must not leave the lock set, or the tap below would be lost.
    EXPECT_FALSE(button->blockInput);
    Frames(1);
    Tap();
    Frames(10);
    EXPECT_EQ(clickTimes.size(), 1u);
}

} // namespace
} // namespace Tavrel::Tests
