#include "UITestScene.h"

#include "engine/UIClick.h"
#include "engine/UIScrollRect.h"
#include "engine/UISlider.h"
#include "engine/UIToggle.h"

using namespace Tavrel::Engine;
using Tavrel::Engine::Testing::UIScene;

using UIWidgetsTest = UIScene;

namespace {

struct SliderParts {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
};

SliderParts MakeSlider(GameObject* parent) {
    // A 600 wide track centred at the origin, a fill growing from its left, a handle.
    Image* track = UIFactory::CreateImage(parent, "Volume", {600, 40});
    auto* slider = track->gameObject->AddComponent<Slider>();
    Image* fill = UIFactory::CreateImage(track->gameObject, "Fill", {0, 40});
    fill->GetRect().pivot = {0, 0.5f};
    Image* handle = UIFactory::CreateImage(track->gameObject, "Handle", {60, 60});
    slider->fillRect = &fill->GetRect();
    slider->handleRect = &handle->GetRect();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->UpdateVisuals();
    return {slider, &fill->GetRect(), &handle->GetRect()};
}

// What a button is wired to: a behaviour that may go before the button does.
class Counter : public Behaviour {
public:
    int* hits = nullptr;
    void Hit() { ++*hits; }
};

} // namespace

// A button wired to a behaviour's handler (a member or a callable taking it) calls it on every
// tap, and calls nothing once the behaviour's object is destroyed.
TEST_F(UIWidgetsTest, AWiredButtonCallsItsBehaviourUntilTheBehaviourIsGone) {
    int hits = 0;
    auto* counter = world.CreateObject("Counter")->AddComponent<Counter>();
    counter->hits = &hits;
    Button* member = AddButton(canvas->gameObject, "Member", {200, 100}, {-200, 0}, nullptr);
    Button* callable = AddButton(canvas->gameObject, "Callable", {200, 100}, {200, 0}, nullptr);
    OnClick(member, counter, &Counter::Hit);
    OnClick(callable, counter, [](Counter& c) { *c.hits += 10; });
    OnClick(static_cast<Button*>(nullptr), counter, &Counter::Hit);  // nothing to wire: no harm
    Tap({-200, 0});
    Tap({200, 0});
    EXPECT_EQ(hits, 11);

    world.Destroy(counter->gameObject);
    Frames(1);
    Tap({-200, 0});
    Tap({200, 0});
    EXPECT_EQ(hits, 11);
}

TEST_F(UIWidgetsTest, SliderFollowsThePointerAndStaysInItsRange) {
    auto [slider, fill, handle] = MakeSlider(canvas->gameObject);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    Press({150, 0});  // three quarters along the track
    EXPECT_NEAR(slider->Value(), 7.5f, 1e-3f);
    EXPECT_NEAR(fill->size.x, 450.0f, 1e-3f);
    EXPECT_NEAR(handle->GetTransform().localPosition.x, 150.0f, 1e-3f);
    Move({900, 10});  // far past the end
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    Move({-900, 10});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    Release({-900, 10});
    EXPECT_EQ(seen, (std::vector<float>{7.5f, 10.0f, 0.0f}));

    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->SetValueWithoutNotify(8.0f);
    EXPECT_EQ(seen.size(), 4u);

    slider->interactable = false;
    Press({-300, 0});
    Release({-300, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
}

TEST_F(UIWidgetsTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->gameObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        Image* box = UIFactory::CreateImage(canvas->gameObject, "Option", {100, 100}, {float(i) * 200 - 200, 0});
        auto* toggle = box->gameObject->AddComponent<Toggle>();
        toggle->graphic = UIFactory::CreateImage(box->gameObject, "Check", {60, 60});
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener([&changes, i](bool) { ++changes[std::size_t(i)]; });
        toggles.push_back(toggle);
    }
    auto onStates = [&] {
        return std::vector<bool>{toggles[0]->IsOn(), toggles[1]->IsOn(), toggles[2]->IsOn()};
    };
    EXPECT_FALSE(group->AnyTogglesOn());
    Tap({-200, 0});
    EXPECT_EQ(onStates(), (std::vector<bool>{true, false, false}));
    Tap({200, 0});
    EXPECT_EQ(onStates(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(toggles[0]->graphic->IsEnabled());  // its check mark went away
    EXPECT_TRUE(toggles[2]->graphic->IsEnabled());
    Tap({200, 0});  // the one on stays on: the group may not be left empty
    EXPECT_EQ(onStates(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));

    group->allowSwitchOff = true;
    Tap({200, 0});
    EXPECT_EQ(onStates(), (std::vector<bool>{false, false, false}));
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(group->FirstActiveToggle(), toggles[1]);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

class UIScrollTest : public UIScene {
protected:
    UIScrollTest() {
        // An 800 tall viewport showing the top of a 2000 tall list of buttons.
        Image* view = UIFactory::CreateImage(canvas->gameObject, "Levels", {600, 800});
        scroll = view->gameObject->AddComponent<ScrollRect>();
        GameObject* content = UIFactory::CreateElement(view->gameObject, "Content", {600, 2000});
        content->GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
        content->GetComponent<RectTransform>()->AnchorTo({0.5f, 1.0f});
        scroll->content = content->GetComponent<RectTransform>();
        for (int i = 0; i < 10; ++i)
            AddButton(content, "Level", {500, 180}, {0, -100.0f - 200.0f * float(i)}, &clicks);
        world.Step(dt);
    }
    float ContentY() const { return scroll->content->GetTransform().localPosition.y; }

    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(UIScrollTest, NormalizedPositionRunsFromTopToBottom) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(ContentY(), 400.0f + 1200.0f, 1e-3f);  // the content's bottom at the viewport's
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 400.0f + 600.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(7.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(UIScrollTest, DraggingScrollsInsteadOfClickingAndClipsTouches) {
    Drag({0, -300}, {0, 100}, 8);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(ContentY(), 400.0f + 300.0f);  // moved up with the finger (and glides on)
    Frames(300);
    EXPECT_EQ(scroll->Velocity(), 0.0f);
    EXPECT_LT(scroll->Overshoot(), 0.01f);
    // A button scrolled out of the viewport cannot be tapped through the mask.
    scroll->SetVerticalNormalizedPosition(1.0f);
    world.Step(dt);
    auto hit = Events().Raycast(Screen({0, -500}));  // below the viewport, where button 5 would be
    EXPECT_FALSE(hit);
    Tap({0, 300});  // the first button
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIScrollTest, PullingPastAnEndStretchesThenSpringsBack) {
    Press({0, 0});
    for (int i = 1; i <= 10; ++i) Move({0, -40.0f * float(i)});  // pull the top down by 400
    const float pulled = 400.0f - ContentY();
    EXPECT_GT(pulled, 20.0f);
    EXPECT_LT(pulled, 300.0f);  // resisted
    Release({0, -400});
    Frames(120);
    EXPECT_LT(scroll->Overshoot(), 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Press({0, 0});
    for (int i = 1; i <= 10; ++i) Move({0, -40.0f * float(i)});
    EXPECT_NEAR(ContentY(), 400.0f, 1e-3f);
    Release({0, -400});
}

TEST_F(UIScrollTest, AFlingGlidesAndSlowsDown) {
    Press({0, -300});
    for (int i = 1; i <= 4; ++i) Move({0, -300.0f + 60.0f * float(i)});
    Release({0, -60});
    const float atRelease = ContentY();
    const float speed = scroll->Velocity();
    EXPECT_GT(speed, 1000.0f);
    Frames(10);
    EXPECT_GT(ContentY(), atRelease + 50.0f);
    EXPECT_LT(scroll->Velocity(), speed);
    Frames(600);
    EXPECT_EQ(scroll->Velocity(), 0.0f);
    EXPECT_LT(scroll->Overshoot(), 0.01f);
}
