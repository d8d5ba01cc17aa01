#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Platform.h"
#include "engine/UIFactory.h"
#include "engine/UIRectTransform.h"
#include "engine/Sprite.h"
#include "engine/TextureArt.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct WindowCase {
    int width, height;
    float aspect;       // camera viewport aspect; 0: whole window
    Vec2 topLeftWorld;  // where window pixel (0, 0) lands, camera at (1, 2), size 5
};

} // namespace

TEST(GraphicsCamera, ScreenToWorldAndBackAtSeveralWindowSizes) {
    const WindowCase cases[] = {
        {1080, 1920, 0.0f, {1 - 2.8125f, 7}},              // portrait: 192 px per unit
        {540, 960, 0.0f, {1 - 2.8125f, 7}},                // same framing at half the pixels
        {1920, 1080, 0.0f, {1 - 8.8888889f, 7}},           // landscape shows more sideways
        {1920, 1080, 1080.0f / 1920.0f, {1 - 8.8888889f, 7}},  // the bars are outside the view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " aspect " << c.aspect);
        World world;
        world.platform.screenWidth = c.width;
        world.platform.screenHeight = c.height;
        GameObject* o = world.CreateObject("Camera");
        o->transform.localPosition = {1, 2};
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->viewportAspect = c.aspect;

        const Rect view = cam->PixelRect({float(c.width), float(c.height)});
        ExpectNear(cam->ScreenToWorld(view.Center()), {1, 2});
        // The viewport's top edge is orthographicSize above the camera.
        EXPECT_NEAR(cam->ScreenToWorld({view.Center().x, view.min.y}).y, 7.0f, 1e-3f);
        EXPECT_NEAR(cam->ScreenToWorld({view.Center().x, view.max.y}).y, -3.0f, 1e-3f);
        if (c.aspect == 0.0f) ExpectNear(cam->ScreenToWorld({0, 0}), c.topLeftWorld);
        for (Vec2 p : {Vec2{0, 0}, Vec2{13.5f, 700}, Vec2{float(c.width), float(c.height)}})
            ExpectNear(cam->WorldToScreen(cam->ScreenToWorld(p)), p, 1e-2f);
    }
}

TEST(GraphicsCamera, LetterboxedViewportIsCentredWithTheAspectAsked) {
    World world;
    auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
    cam->viewportAspect = 1080.0f / 1920.0f;
    const Rect wide = cam->PixelRect({1920, 1080});
    ExpectNear(wide.min, {656.25f, 0});
    ExpectNear(wide.max, {1263.75f, 1080});
    const Rect tall = cam->PixelRect({1080, 2400});
    ExpectNear(tall.min, {0, 240});
    ExpectNear(tall.max, {1080, 2160});
    EXPECT_NEAR(cam->PixelsPerUnit({1080, 2400}), 1920.0f / 10.0f, 1e-3f);
}

TEST(GraphicsCamera, MainIsTheTaggedActiveCameraElseTheFirst) {
    World world;
    auto* first = world.CreateObject("A")->AddComponent<Camera>();
    auto* tagged = world.CreateObject("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), first);
    tagged->gameObject->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(world), tagged);
    tagged->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(world), first);
    // The only camera on show is the main one; none on show, none.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    tagged->gameObject->SetActive(true);
    EXPECT_EQ(Camera::Main(world), tagged);
    world.Destroy(tagged->gameObject);
    world.Step(0.016f);
    EXPECT_EQ(Camera::Main(world), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), first);
}

TEST(GraphicsCanvas, LetterboxingFitsTheReferenceUniformlyAndCentres) {
    struct Case {
        Vec2 window;
        float scale;
        Rect rect;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {{0, 0}, {1080, 1920}}},
        {{540, 960}, 0.5f, {{0, 0}, {540, 960}}},
        {{1920, 1080}, 0.5625f, {{656.25f, 0}, {1263.75f, 1080}}},  // landscape: bars left and right
        {{1080, 2400}, 1.0f, {{0, 240}, {1080, 2160}}},             // tall phone: bars above and below
        {{1000, 1000}, 1000.0f / 1920.0f, {{218.75f, 0}, {781.25f, 1000}}},
    };
    World world;
    auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        EXPECT_NEAR(canvas->ScaleFactor(c.window), c.scale, 1e-5f);
        const Rect r = canvas->ScreenRect(c.window);
        ExpectNear(r.min, c.rect.min);
        ExpectNear(r.max, c.rect.max);
        // The canvas corners land on the rect's corners; y is up on the canvas.
        ExpectNear(canvas->CanvasToScreen({-540, 960}, c.window), c.rect.min);
        ExpectNear(canvas->CanvasToScreen({540, -960}, c.window), c.rect.max);
        ExpectNear(canvas->ScreenToCanvas(c.window * 0.5f, c.window), {0, 0});
        for (Vec2 p : {Vec2{100, -300}, Vec2{-540, 0}, Vec2{12.5f, 900}})
            ExpectNear(canvas->ScreenToCanvas(canvas->CanvasToScreen(p, c.window), c.window), p);
    }
}

// A canvas that fills the window grows one way to the window's shape (the reference area
// stays whole at the same scale); what was laid out against it follows each resize at the
// start of the next frame: edges stay on edges, stretched panels and covering backdrops fill.
TEST(GraphicsCanvas, AFillingCanvasFollowsTheWindowAndItsElementsKeepTheirRules) {
    World world;
    World::Scope scope(world);
    world.platform.screenWidth = 540;
    world.platform.screenHeight = 960;
    Canvas* canvas = UIFactory::CreateCanvas(world);
    canvas->fillWindow = true;
    world.Step(0.01f);
    GameObject* top = UIFactory::CreateElement(canvas->gameObject, "Top", {200, 100});
    top->GetComponent<RectTransform>()->AnchorTo({0.5f, 1.0f}, {0, -50});
    GameObject* shade = UIFactory::CreateElement(canvas->gameObject, "Shade", {10, 10});
    shade->GetComponent<RectTransform>()->Stretch();
    GameObject* backdrop = UIFactory::CreateElement(canvas->gameObject, "Backdrop", {1080, 1920});
    backdrop->GetComponent<RectTransform>()->Cover();
    GameObject* fixed = UIFactory::CreateElement(canvas->gameObject, "Fixed", {100, 100}, {0, 300});

    struct Case {
        Vec2 window;
        Vec2 canvasSize;
        Vec2 backdropSize;
    };
    const Case cases[] = {
        {{540, 960}, {1080, 1920}, {1080, 1920}},
        {{450, 1050}, {1080, 2520}, {1417.5f, 2520}},  // 9:21: taller
        {{800, 800}, {1920, 1920}, {1920, 3413.33f}},  // square: wider
        {{1280, 720}, {3413.33f, 1920}, {3413.33f, 6068.15f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        world.platform.screenWidth = int(c.window.x);
        world.platform.screenHeight = int(c.window.y);
        world.Step(0.01f);
        ExpectNear(canvas->Size(c.window), c.canvasSize, 0.05f);
        ExpectNear(canvas->ScreenRect(c.window).max, c.window, 0.05f);
        // The top element's top edge on the window's top edge, centred.
        ExpectNear(top->transform.localPosition, {0, c.canvasSize.y * 0.5f - 50}, 0.05f);
        ExpectNear(canvas->CanvasToScreen(top->transform.localPosition + Vec2{0, 50}), {c.window.x * 0.5f, 0}, 0.05f);
        ExpectNear(shade->GetComponent<RectTransform>()->size, c.canvasSize, 0.05f);
        ExpectNear(backdrop->GetComponent<RectTransform>()->size, c.backdropSize, 0.1f);
        ExpectNear(backdrop->transform.localPosition, {0, 0}, 0.05f);
        ExpectNear(fixed->transform.localPosition, {0, 300});  // no rule: stays put
    }
}

TEST(GraphicsSprite, SizeComesFromThePictureAndBoundsFollowScaleAndTurn) {
    World world;
    GameObject* o = world.CreateObject("Candy");
    auto* sprite = o->AddComponent<Sprite>(TextureArt::Solid(Color::White(), 128, 64));
    ExpectNear(sprite->Size(), {1.28f, 0.64f});  // 100 pixels per unit
    o->transform.localPosition = {3, -1};
    o->transform.localScale = {2, 2};
    Rect b = sprite->WorldBounds();
    ExpectNear(b.min, {3 - 1.28f, -1 - 0.64f});
    ExpectNear(b.max, {3 + 1.28f, -1 + 0.64f});
    sprite->size = {1, 1};
    o->transform.localRotation = 45;
    b = sprite->WorldBounds();
    EXPECT_NEAR(b.Size().x, 2.0f * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(b.Size().y, 2.0f * std::sqrt(2.0f), 1e-3f);
}
