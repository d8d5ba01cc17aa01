#include "UITestScene.h"

#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIText.h"

using namespace Tavrel::Engine;
using Tavrel::Engine::Testing::UIScene;

using UIEventSystemTest = UIScene;

TEST_F(UIEventSystemTest, TheElementDrawnOnTopCatchesTheTouch) {
    Image* back = UIFactory::CreateImage(canvas->gameObject, "Back", {400, 400});
    Image* front = UIFactory::CreateImage(canvas->gameObject, "Front", {200, 200}, {50, 0});
    Image* child = UIFactory::CreateImage(back->gameObject, "BackChild", {100, 100}, {-150, 0});
    auto hitAt = [&](Vec2 p) {
        auto hit = Events().Raycast(Screen(p));
        return hit ? hit->object : nullptr;
    };
    EXPECT_EQ(hitAt({50, 0}), front->gameObject);     // later sibling over earlier
    EXPECT_EQ(hitAt({-150, 0}), child->gameObject);   // a child over its parent
    EXPECT_EQ(hitAt({-100, 150}), back->gameObject);
    EXPECT_EQ(hitAt({300, 300}), nullptr);
    front->gameObject->transform.SetAsFirstSibling();  // now drawn under Back
    EXPECT_EQ(hitAt({50, 0}), back->gameObject);

    // A canvas with a higher sorting order wins, wherever it is in the hierarchy.
    Canvas* popup = UIFactory::CreateCanvas(world, "Popup", 10);
    popup->gameObject->transform.SetAsFirstSibling();
    Image* dim = UIFactory::CreateImage(popup->gameObject, "Dim", {1080, 1920});
    EXPECT_EQ(hitAt({50, 0}), dim->gameObject);
    popup->sortingOrder = -1;
    EXPECT_EQ(hitAt({50, 0}), back->gameObject);
}

TEST_F(UIEventSystemTest, HiddenDisabledAndNonTargetGraphicsAreSkipped) {
    Image* back = UIFactory::CreateImage(canvas->gameObject, "Back", {400, 400});
    Image* front = UIFactory::CreateImage(canvas->gameObject, "Front", {400, 400});
    auto hit = [&] { return Events().Raycast(Screen({0, 0})); };
    ASSERT_TRUE(hit());
    EXPECT_EQ(hit()->object, front->gameObject);
    front->raycastTarget = false;
    EXPECT_EQ(hit()->object, back->gameObject);
    front->raycastTarget = true;
    front->SetEnabled(false);
    EXPECT_EQ(hit()->object, back->gameObject);
    front->SetEnabled(true);
    front->gameObject->SetActive(false);
    EXPECT_EQ(hit()->object, back->gameObject);
    back->gameObject->SetActive(false);
    EXPECT_FALSE(hit());
    // Labels let touches through by default.
    UIFactory::CreateText(canvas->gameObject, "Label", "Hello", 40, {400, 400});
    EXPECT_FALSE(hit());
}

TEST_F(UIEventSystemTest, CanvasGroupsBlockOrLetThroughAndDisableButtons) {
    int under = 0, over = 0;
    AddButton(canvas->gameObject, "Under", {300, 300}, {}, &under);
    GameObject* popup = UIFactory::CreateElement(canvas->gameObject, "Popup", {1080, 1920});
    auto* group = popup->AddComponent<CanvasGroup>();
    UIFactory::CreateImage(popup, "Dim", {1080, 1920}, {}, nullptr, Color(0, 0, 0, 0.5f));
    Button* ok = AddButton(popup, "Ok", {200, 100}, {0, -400}, &over);

    Tap({0, 0});  // the dim swallows it
    EXPECT_EQ(under, 0);
    EXPECT_TRUE(Events().IsPointerOverUI());

    group->interactable = false;  // still blocks, but its buttons do nothing
    Press({0, -400});
    EXPECT_TRUE(Events().PointerDownOnUIThisFrame());
    EXPECT_TRUE(Events().IsPointerCapturedByUI());
    EXPECT_FALSE(ok->IsInteractable());
    Release({0, -400});
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 0);

    group->interactable = true;
    Tap({0, -400});
    EXPECT_EQ(over, 1);

    group->blocksRaycasts = false;  // a fading-out popup lets touches through
    Tap({0, 0});
    Tap({0, -400});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(UIEventSystemTest, ClickIsAReleaseOverThePressedElement) {
    int clicks = 0;
    Button* button = AddButton(canvas->gameObject, "Play", {300, 120}, {}, &clicks);
    UIFactory::CreateText(button->gameObject, "Label", "Play", 48, {300, 120})->raycastTarget = true;

    Tap({0, 0});  // on the label: it passes the touch to its button
    EXPECT_EQ(clicks, 1);

    Press({0, 0});
    EXPECT_TRUE(button->IsPressed());
    Move({6, 3});  // a small wobble is still a tap
    Release({6, 3});
    EXPECT_EQ(clicks, 2);

    Press({0, 0});
    Move({0, 400});  // slid off: no longer shown pressed
    EXPECT_FALSE(button->IsPressed());
    Release({0, 400});
    EXPECT_EQ(clicks, 2);

    Drag({-100, 0}, {100, 0});  // a long slide that ends on it still clicks
    EXPECT_EQ(clicks, 3);

    Press({500, 900});  // pressed elsewhere, released on it
    Release({0, 0});
    EXPECT_EQ(clicks, 3);

    button->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UIEventSystemTest, ReportsPointerOverUIForGameCode) {
    UIFactory::CreateImage(canvas->gameObject, "Hud", {1080, 200}, {0, 860});
    Press({0, 0});
    EXPECT_FALSE(Events().PointerDownOnUIThisFrame());
    EXPECT_FALSE(Events().IsPointerOverUI());
    Move({0, 860});
    EXPECT_TRUE(Events().IsPointerOverUI());
    EXPECT_FALSE(Events().IsPointerCapturedByUI());  // the touch began on the board
    Release({0, 860});
    Press({0, 860});
    EXPECT_TRUE(Events().PointerDownOnUIThisFrame());
    world.Step(dt);
    EXPECT_FALSE(Events().PointerDownOnUIThisFrame());
    EXPECT_TRUE(Events().IsPointerCapturedByUI());
}

TEST_F(UIEventSystemTest, WorksInAnyWindowThroughTheLetterbox) {
    world.platform.screenWidth = 1920;
    world.platform.screenHeight = 1080;
    int clicks = 0;
    AddButton(canvas->gameObject, "Corner", {100, 100}, {490, 910}, &clicks);  // top right of the canvas
    const Vec2 px = canvas->CanvasToScreen({490, 910});
    EXPECT_NEAR(px.x, 960 + 490 * 0.5625f, 1e-3f);
    world.input.QueuePointerDown(px);
    world.Step(dt);
    world.input.QueuePointerUp(px);
    world.Step(dt);
    EXPECT_EQ(clicks, 1);
}

// The shown canvases come in hierarchy order, whatever order they were made in: roots in
// order, a canvas before the ones nested under it, siblings in order. Hidden, disabled and
// destroyed ones are left out.
TEST_F(UIEventSystemTest, ShownCanvasesComeInHierarchyOrder) {
    GameObject* holder = world.CreateObject("Holder");
    Canvas* late = UIFactory::CreateCanvas(world, "Late", 0);
    Canvas* nestedB = UIFactory::CreateCanvas(world, "NestedB", 0);
    Canvas* nestedA = UIFactory::CreateCanvas(world, "NestedA", 0);
    nestedB->gameObject->transform.SetParent(&holder->transform);
    nestedA->gameObject->transform.SetParent(&holder->transform);
    nestedB->gameObject->transform.SetAsFirstSibling();
    Canvas* inner = UIFactory::CreateCanvas(world, "Inner", 0);
    inner->gameObject->transform.SetParent(&nestedA->gameObject->transform);
    holder->transform.SetAsFirstSibling();
    Canvas* hidden = UIFactory::CreateCanvas(world, "Hidden", 0);
    hidden->gameObject->SetActive(false);
    Canvas* off = UIFactory::CreateCanvas(world, "Off", 0);
    off->SetEnabled(false);
    Canvas* gone = UIFactory::CreateCanvas(world, "Gone", 0);
    world.Destroy(gone->gameObject);

    std::vector<Canvas*> shown;
    Canvas::CollectShown(world, shown);
    EXPECT_EQ(shown, (std::vector<Canvas*>{nestedB, nestedA, inner, canvas, late}));
    world.Step(0.016f);
    Canvas::CollectShown(world, shown);
    EXPECT_EQ(shown, (std::vector<Canvas*>{nestedB, nestedA, inner, canvas, late}));
    holder->SetActive(false);
    Canvas::CollectShown(world, shown);
    EXPECT_EQ(shown, (std::vector<Canvas*>{canvas, late}));
}
