/*
 * Checks which UI element a touch lands on, and what that means for buttons and for the pointer
 * state that game code reads. Most tests use the shared fixture: they ask Raycast about a point,
 * or queue pointer input, step the world and read counters that the click listeners raise. The
 * last test builds a richer scene and compares Raycast with a plain walk over the shown objects,
 * on a grid of points and after various changes. Canvas points count from the canvas middle with y
 * up, while Raycast and the input queue take window pixels.
 */
#include "UITestScene.h"

#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIText.h"
#include "engine/UIWalk.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Tavrel::Engine;
using Tavrel::Engine::Testing::UIScene;

using UIEventSystemTest = UIScene;

TEST_F(UIEventSystemTest, TheElementDrawnOnTopCatchesTheTouch) {
    // Back spans -200 to 200 both ways, Front x -50 to 150 and y -100 to 100, BackChild x -200 to
    // -100 and y -50 to 50. So (50, 0) lies on Back and Front, (-150, 0) on Back and its child,
    // (-100, 150) on Back alone.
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
    // As the first root, Popup would lie under the main canvas if only the hierarchy counted, so a
    // hit on Dim shows that the order 10 decides.
    popup->gameObject->transform.SetAsFirstSibling();
    Image* dim = UIFactory::CreateImage(popup->gameObject, "Dim", {1080, 1920});
    EXPECT_EQ(hitAt({50, 0}), dim->gameObject);
    popup->sortingOrder = -1;
    EXPECT_EQ(hitAt({50, 0}), back->gameObject);
}

TEST_F(UIEventSystemTest, HiddenDisabledAndNonTargetGraphicsAreSkipped) {
    Image* back = UIFactory::CreateImage(canvas->gameObject, "Back", {400, 400});
    Image* front = UIFactory::CreateImage(canvas->gameObject, "Front", {400, 400});
    // Casts afresh at each call, and no frame is stepped between the changes, so each switch below
    // has to take effect at once.
    auto hit = [&] { return Events().Raycast(Screen({0, 0})); };
    // ASSERT, not EXPECT: the next lines dereference the optional, so the test must stop here if
    // it is empty.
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
    // Dim fills the canvas. Ok is made after it and so lies on top of it, while Under, an earlier
    // sibling of the popup, is covered.
    UIFactory::CreateImage(popup, "Dim", {1080, 1920}, {}, nullptr, Color(0, 0, 0, 0.5f));
    Button* ok = AddButton(popup, "Ok", {200, 100}, {0, -400}, &over);

    Tap({0, 0});  // the dim swallows it
    EXPECT_EQ(under, 0);
    EXPECT_TRUE(Events().IsPointerOverUI());

    group->interactable = false;  // still blocks, but its buttons do nothing
    Press({0, -400});
    // A press on a disabled button still counts as a press on the UI, so game code can tell it
    // from a touch on the board.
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
    // Under reaches only 150 units from the middle: this tap lands on it, while the next one, at y
    // -400, finds nothing. That leaves both counters at 1.
    Tap({0, 0});
    Tap({0, -400});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(UIEventSystemTest, ClickIsAReleaseOverThePressedElement) {
    int clicks = 0;
    Button* button = AddButton(canvas->gameObject, "Play", {300, 120}, {}, &clicks);
    // Made a raycast target on purpose: the label covers its button, so it is what the touch hits
    // first.
    UIFactory::CreateText(button->gameObject, "Label", "Play", 48, {300, 120})->raycastTarget = true;

    Tap({0, 0});  // on the label: it passes the touch to its button
    EXPECT_EQ(clicks, 1);

    Press({0, 0});
    EXPECT_TRUE(button->IsPressed());
    Move({6, 3});  // a small wobble is still a tap
    Release({6, 3});
    EXPECT_EQ(clicks, 2);

    Press({0, 0});
    // The button reaches 60 units up from its centre, so y 400 is well off it. The pointer is
    // still down; the click is decided at the release.
    Move({0, 400});  // slid off: no longer shown pressed
    EXPECT_FALSE(button->IsPressed());
    Release({0, 400});
    EXPECT_EQ(clicks, 2);

    // Both ends are within the button's 150 units to either side, and the moves between are 40
    // units each, so the pointer stays on it. Distance alone must not cancel a click.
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
    // Hud covers y 760 to 960, so (0, 0) is clear of it and (0, 860) is its centre.
    UIFactory::CreateImage(canvas->gameObject, "Hud", {1080, 200}, {0, 860});
    Press({0, 0});
    EXPECT_FALSE(Events().PointerDownOnUIThisFrame());
    EXPECT_FALSE(Events().IsPointerOverUI());
    Move({0, 860});
    EXPECT_TRUE(Events().IsPointerOverUI());
    EXPECT_FALSE(Events().IsPointerCapturedByUI());  // the touch began on the board
    // Capture is settled at the press, so the pointer has to go up and come down again on Hud
    // before the UI can own it.
    Release({0, 860});
    Press({0, 860});
    EXPECT_TRUE(Events().PointerDownOnUIThisFrame());
    // A frame with no new input ends the down flag, while the capture goes on because the pointer
    // is still held.
    world.Step(dt);
    EXPECT_FALSE(Events().PointerDownOnUIThisFrame());
    EXPECT_TRUE(Events().IsPointerCapturedByUI());
}

TEST_F(UIEventSystemTest, WorksInAnyWindowThroughTheLetterbox) {
    // The fixture's Screen() holds only for a 1080 x 1920 window, so this test converts with
    // CanvasToScreen and queues the input itself.
    world.platform.screenWidth = 1920;
    world.platform.screenHeight = 1080;
    int clicks = 0;
    AddButton(canvas->gameObject, "Corner", {100, 100}, {490, 910}, &clicks);  // top right of the canvas
    const Vec2 px = canvas->CanvasToScreen({490, 910});
    // The tall canvas is fitted to the window's height, at 1080 / 1920 = 0.5625 pixels per unit.
    // From the window's middle at 960, 490 units come to 960 + 275.625 = 1235.625.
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
    // Puts Holder ahead of the fixture's canvas, so the canvases nested in it must be listed first
    // although they were made later.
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
    // The vector still holds the first call's five canvases, so CollectShown has to replace the
    // contents, not append. The destroyed canvas must be missing both before and after the step.
    Canvas::CollectShown(world, shown);
    EXPECT_EQ(shown, (std::vector<Canvas*>{nestedB, nestedA, inner, canvas, late}));
    holder->SetActive(false);
    Canvas::CollectShown(world, shown);
    EXPECT_EQ(shown, (std::vector<Canvas*>{canvas, late}));
}

namespace {

// The answer of a walk over every shown object of every canvas in drawing order, the way the
// drawing sees them: the last raycast target under the point wins. A touch must always land
// where this says, however the event system gets there.
std::optional<EventSystem::Hit> HitByFullWalk(const World& world, Vec2 p) {
    std::vector<Canvas*> canvases;
    UIWalk::CollectCanvases(world, canvases);
    const Vec2 screen{float(world.platform.screenWidth), float(world.platform.screenHeight)};
    std::optional<EventSystem::Hit> best;
    for (const Canvas* c : canvases) {
        UIWalk::Walk(*c, screen, [&](const UINode& node) {
            // The clip is compared with the window point itself; only then is the point taken
            // through the inverse layout, which undoes position, tilt and scale for RaycastLocal.
            if (!node.blocksRaycasts || (node.clipped && !node.clip.Contains(p))) return;
            const Vec2 local = node.layout.Inverse().Apply(p);
            for (const auto& component : node.object->Components()) {
                auto* g = ComponentCast<Graphic>(component.get());
                // No early exit: a later match replaces the earlier one, also between two graphics
                // of one object, where the later in Components() wins.
                if (g && g->raycastTarget && g->IsActiveAndEnabled() && g->RaycastLocal(local))
                    best = EventSystem::Hit{node.object, g, node.canvas, node.interactable};
            }
        });
    }
    return best;
}

// A game screen's worth of UI: a HUD with a pause button and a tilted star, an overlay
// canvas nested in it, a scrolling list behind a mask (with a masked panel inside), an
// object with two graphics, and a popup over everything, hidden at first.
struct HitScene {
    World world;
    Canvas* canvas = nullptr;
    GameObject* hud = nullptr;
    Image* star = nullptr;
    Button* pause = nullptr;
    Canvas* overlay = nullptr;
    GameObject* list = nullptr;
    GameObject* content = nullptr;
    GameObject* inner = nullptr;
    Text* doubleText = nullptr;
    GameObject* popup = nullptr;
    CanvasGroup* popupGroup = nullptr;
    Button* ok = nullptr;

    HitScene() {
        world.platform.screenWidth = 1080;
        world.platform.screenHeight = 1920;
        canvas = UIFactory::CreateCanvas(world);
        // Not a target although it fills the canvas; otherwise every point would hit something and
        // misses would go untested.
        UIFactory::CreateImage(canvas->gameObject, "Back", {1080, 1920})->raycastTarget = false;

        hud = UIFactory::CreateElement(canvas->gameObject, "Hud", {1080, 200}, {0, 860});
        UIFactory::CreateImage(hud, "Panel", {1000, 180})->raycastTarget = false;
        pause = UIFactory::CreateButton(hud, "Pause", {120, 120}, {440, 0});
        UIFactory::CreateText(hud, "Score", "1200", 40, {300, 80}, {0, 0});
        star = UIFactory::CreateImage(hud, "Star", {100, 100}, {-300, 0});
        // Tilted and unevenly scaled, the star does not fill its upright bounding box, so a search
        // that compared only boxes would give wrong hits at its corners.
        star->gameObject->transform.localRotation = 30.0f;
        star->gameObject->transform.localScale = {1.5f, 0.8f};
        overlay = UIFactory::CreateCanvas(world, "Overlay", 5);
        overlay->gameObject->transform.SetParent(&hud->transform, false);
        UIFactory::CreateImage(overlay->gameObject, "Badge", {200, 200}, {440, 860});

        list = UIFactory::CreateElement(canvas->gameObject, "List", {400, 400}, {0, -600});
        list->AddComponent<RectMask>();
        // Measured from the list's middle, the rows' centres are at 300, 100, -100, -300, -500 and
        // -700. The mask shows -200 to 200, so only Row1 and Row2 are in view. Scrolled to y 100,
        // Row3 is in full view, with Row2 and Row4 cut by the edges.
        content = UIFactory::CreateElement(list, "Content", {400, 1200}, {0, -200});
        for (int i = 0; i < 6; ++i) {
            UIFactory::CreateButton(content, "Row" + std::to_string(i), {380, 180}, {0, 500.0f - 200.0f * float(i)});
        }
        // Seen from the list, this mask spans x 50 to 250 and y 0 to 200, and the list cuts it at
        // x 200. Moved to x 400 it spans 300 to 500, so the two masks share no area and the
        // picture must not be hit.
        inner = UIFactory::CreateElement(content, "Inner", {200, 200}, {150, 300});
        inner->AddComponent<RectMask>();
        UIFactory::CreateImage(inner, "InnerPicture", {300, 300}, {50, 0});

        GameObject* both = UIFactory::CreateImage(canvas->gameObject, "Both", {200, 200}, {-350, 300})->gameObject;
        // Two graphics on one object: comparing objects alone would not tell which of them was
        // hit, so the test compares graphics too.
        doubleText = both->AddComponent<Text>();
        doubleText->raycastTarget = true;

        popup = UIFactory::CreateElement(canvas->gameObject, "Popup", {1080, 1920});
        popupGroup = popup->AddComponent<CanvasGroup>();
        UIFactory::CreateImage(popup, "Dim", {1080, 1920}, {}, nullptr, Color(0, 0, 0, 0.5f));
        GameObject* window = UIFactory::CreateImage(popup, "Window", {600, 800})->gameObject;
        ok = UIFactory::CreateButton(window, "Ok", {200, 100}, {0, -300});
        ok->GetComponent<RectTransform>()->displayScale = {1.3f, 1.3f};  // drawn squashed, touched as laid out
        popup->SetActive(false);
        world.Step(1.0f / 60.0f);
    }
};

} // namespace

// However the event system finds what a touch lands on, it is what a walk over every shown
// object says, at every point of the window (edges included) and whatever the UI looks like.
TEST(UIEventSystemHitTest, TheTouchLandsWhereTheFullWalkSays) {
    const std::vector<std::pair<const char*, std::function<void(HitScene&)>>> cases = {
        {"as built", [](HitScene&) {}},
        {"popup shown", [](HitScene& s) { s.popup->SetActive(true); }},
        {"popup fading out lets touches through",
         [](HitScene& s) {
             s.popup->SetActive(true);
             s.popupGroup->blocksRaycasts = false;
         }},
        {"popup not interactable",
         [](HitScene& s) {
             s.popup->SetActive(true);
             s.popupGroup->interactable = false;
         }},
        {"list scrolled", [](HitScene& s) { s.content->transform.localPosition = {0, 100}; }},
        {"inner mask scrolled out of the list", [](HitScene& s) { s.inner->transform.localPosition = {400, 300}; }},
        {"inner mask beside the list's edge", [](HitScene& s) { s.inner->transform.localPosition = {300, -700}; }},
        {"overlay sorted under the main canvas", [](HitScene& s) { s.overlay->sortingOrder = -1; }},
        {"overlay switched off", [](HitScene& s) { s.overlay->SetEnabled(false); }},
        {"main canvas lets touches through",
         [](HitScene& s) { s.canvas->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"hud shrunk and star spun",
         [](HitScene& s) {
             s.hud->transform.localScale = {0.7f, 0.7f};
             s.hud->transform.localRotation = -10.0f;
             s.star->gameObject->transform.localRotation = 45.0f;
         }},
        {"pause hidden, a row's picture off, the double's label no target",
         [](HitScene& s) {
             s.pause->gameObject->SetActive(false);
             s.content->transform.GetChild(2)->gameObject->GetComponent<Graphic>()->SetEnabled(false);
             s.doubleText->raycastTarget = false;
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        HitScene scene;
        // The scene is new for each case, so changes do not add up. No step follows the change, so
        // Raycast must answer for the UI as it is now, not as the last frame left it.
        change(scene);
        const EventSystem& events = scene.world.System<EventSystem>();
        int mismatches = 0, hits = 0;
        // 193 rows of 109 points. Multiples of 10 are exact in float, so the loops do reach the
        // far edges, 1920 and 1080.
        for (float y = 0; y <= 1920; y += 10) {
            for (float x = 0; x <= 1080; x += 10) {
                const auto expected = HitByFullWalk(scene.world, {x, y});
                const auto got = events.Raycast({x, y});
                hits += expected.has_value();
                // Presence is compared first: past that check, a set `expected` means `got` is set
                // too, so both can be dereferenced.
                const bool same = expected.has_value() == got.has_value() &&
                                  (!expected || (expected->object == got->object && expected->graphic == got->graphic &&
                                                 expected->canvas == got->canvas &&
                                                 expected->interactable == got->interactable));
                // Describes the first three mismatches only; the count checked after the loops
                // covers the rest.
                if (!same && ++mismatches <= 3) {
                    ADD_FAILURE() << "at (" << x << ", " << y << "): expected "
                                  << (expected ? expected->object->name : "nothing") << ", got "
                                  << (got ? got->object->name : "nothing");
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Without this, a scene in which nothing can be hit would pass with both sides empty.
        EXPECT_GT(hits, 0);
    }
}
