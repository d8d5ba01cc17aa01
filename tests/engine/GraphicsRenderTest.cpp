#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/PixelOps.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIScrollRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "engine/WorldClip.h"

using namespace Tavrel::Engine;

namespace {

Color At(const OffscreenTarget& t, int x, int y) {
    const SDL_Surface* s = t.Surface();
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    return PixelOps::Unpack(row[x]);
}

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f) {
    if (std::abs(actual.r - expected.r) < tolerance && std::abs(actual.g - expected.g) < tolerance &&
        std::abs(actual.b - expected.b) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), want ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// A 200 x 400 window seeing 10 world units from top to bottom: 40 pixels per unit.
class RenderScene : public ::testing::Test {
protected:
    RenderScene() : target(200, 400) {
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x102030);
        camera->letterboxColor = Color::Hex(0x000000);
    }
    Sprite* Square(Color c, Vec2 at, int order, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject("Square", parent);
        o->transform.localPosition = at;
        auto* s = o->AddComponent<Sprite>(nullptr, c);
        s->size = {2, 2};
        s->sortingOrder = order;
        return s;
    }
    World world;
    OffscreenTarget target;
    Camera* camera = nullptr;
};

const Color kRed = Color::Hex(0xFF0000), kGreen = Color::Hex(0x00FF00), kBlue = Color::Hex(0x0000FF);

} // namespace

TEST_F(RenderScene, WorldDrawsBySortingOrderThenHierarchy) {
    Square(kRed, {0, 0}, 5);
    Square(kGreen, {0, 0}, 0);  // made later but ordered lower: under red
    // Equal orders: the later one in the hierarchy on top, even as a child of an earlier one.
    Sprite* low = Square(kGreen, {0, 3}, 0);
    Square(kBlue, {0.5f, 0}, 0, low->gameObject);
    Square(kGreen, {-0.5f, 3}, 0);
    ASSERT_TRUE(target.Render(world));
    EXPECT_TRUE(Near(At(target, 100, 200), kRed));
    EXPECT_TRUE(Near(At(target, 125, 80), kBlue));   // x = 0.6: blue over its parent
    EXPECT_TRUE(Near(At(target, 100, 80), kGreen));  // x = 0: the last green over blue
    EXPECT_TRUE(Near(At(target, 5, 5), camera->backgroundColor));
}

TEST_F(RenderScene, HiddenAndInvisibleRenderersAreNotDrawn) {
    Sprite* a = Square(kRed, {0, 0}, 0);
    Sprite* b = Square(kGreen, {0, 3}, 0);
    a->visible = false;
    b->gameObject->SetActive(false);
    target.Render(world);
    EXPECT_TRUE(Near(At(target, 100, 200), camera->backgroundColor));
    EXPECT_TRUE(Near(At(target, 100, 80), camera->backgroundColor));
}

TEST_F(RenderScene, LetterboxBarsTakeTheirColourAndTheCanvasDrawsOnTop) {
    camera->viewportAspect = 1.0f;  // a square view in a tall window: bars above and below
    camera->letterboxColor = Color::Hex(0x202020);
    Square(kRed, {0, 0}, 0);
    Canvas* canvas = UIFactory::CreateCanvas(world);
    UIFactory::CreateImage(canvas->gameObject, "Corner", {200, 200}, {440, 860}, nullptr, kBlue);
    target.Render(world);
    EXPECT_TRUE(Near(At(target, 100, 20), Color::Hex(0x202020)));     // bar
    EXPECT_TRUE(Near(At(target, 100, 110), camera->backgroundColor));  // view
    EXPECT_TRUE(Near(At(target, 100, 200), kRed));
    // Canvas scale here is min(200/1080, 400/1920): the canvas's top right corner.
    const Vec2 corner = canvas->CanvasToScreen({500, 920});
    EXPECT_TRUE(Near(At(target, int(corner.x), int(corner.y)), kBlue));
}

TEST_F(RenderScene, GroupAlphaBlendsAndMasksClip) {
    Canvas* canvas = UIFactory::CreateCanvas(world);
    GameObject* group = UIFactory::CreateElement(canvas->gameObject, "Fade", {1080, 1920});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    UIFactory::CreateImage(group, "White", {1080, 960}, {0, 480}, nullptr, Color::White());
    Image* view = UIFactory::CreateImage(canvas->gameObject, "View", {1080, 400}, {0, -400}, nullptr, kBlue);
    view->gameObject->AddComponent<RectMask>();
    UIFactory::CreateImage(view->gameObject, "Tall", {200, 1920}, {}, nullptr, kGreen);
    target.Render(world);
    const Color bg = camera->backgroundColor;
    EXPECT_TRUE(Near(At(target, 100, 50), Color::Lerp(bg, Color::White(), 0.5f), 0.02f));
    EXPECT_TRUE(Near(At(target, 100, 283), kGreen));  // inside the view
    EXPECT_TRUE(Near(At(target, 100, 380), bg));     // below it: clipped away
    EXPECT_TRUE(Near(At(target, 20, 283), kBlue));
}

// A piece sliding in from above the board shows only inside the board, and only the
// renderers below the clip are cut; the letterbox bars still hold.
TEST_F(RenderScene, AWorldClipCutsTheRenderersBelowItToItsArea) {
    GameObject* board = world.CreateObject("Board");
    auto* clip = board->AddComponent<WorldClip>();
    clip->area = {{-1, -1}, {1, 1}};
    Square(kRed, {0, 1}, 0, board);   // half in, half above
    Square(kGreen, {1.5f, 1}, 0);     // beside the board, not under the clip
    target.Render(world);
    EXPECT_TRUE(Near(At(target, 100, 190), kRed));                     // y = 0.25
    EXPECT_TRUE(Near(At(target, 100, 150), camera->backgroundColor));  // y = 1.25: cut
    EXPECT_TRUE(Near(At(target, 170, 150), kGreen));                   // x = 1.75, y = 1.25

    // Nothing of the area on screen: nothing of the clipped pieces either.
    clip->area = {{20, 20}, {21, 21}};
    target.Render(world);
    EXPECT_TRUE(Near(At(target, 100, 190), camera->backgroundColor));
    EXPECT_TRUE(Near(At(target, 170, 150), kGreen));

    // Under a square letterboxed view, the clip never reaches into the bars.
    clip->area = {{-10, -10}, {10, 10}};
    camera->viewportAspect = 1.0f;
    Square(kRed, {0, 4.5f}, 0, board);  // 20 pixels a unit now: its top edge at y = 90
    target.Render(world);
    EXPECT_TRUE(Near(At(target, 100, 95), camera->letterboxColor));
    EXPECT_TRUE(Near(At(target, 100, 105), kRed));
}

TEST_F(RenderScene, SteadyFramesMakeNoNewPictures) {
    auto candy = TextureArt::Circle(64, {Color::Hex(0xE84A5F)});
    for (int i = 0; i < 20; ++i) {
        GameObject* o = world.CreateObject("Candy");
        o->transform.localPosition = {float(i % 4) - 1.5f, float(i / 4) - 2.0f};
        o->AddComponent<Sprite>(candy)->size = {0.9f, 0.9f};
    }
    Canvas* canvas = UIFactory::CreateCanvas(world);
    UIFactory::CreateText(canvas->gameObject, "Moves", "Moves 12", 64, {600, 100}, {0, 800});
    for (int i = 0; i < 10; ++i) target.Render(world);  // warm up: uploads, prepared copies
    const auto uploads = Texture::TotalUploads();
    const auto builds = TextRasterCache::Shared().Builds();
    for (int i = 0; i < 30; ++i) target.Render(world);
    EXPECT_EQ(Texture::TotalUploads(), uploads);
    EXPECT_EQ(TextRasterCache::Shared().Builds(), builds);
    EXPECT_EQ(target.Renderer().LastFrameStats().renderers, 20);
    // The candy was first drawn at the window's scale and then grew to the size it is shown,
    // so it needs no prepared copy; one is made for it when shown at another size.
    EXPECT_EQ(candy->PixelWidth(), int(std::lround(0.9f * camera->PixelsPerUnit({200, 400}))));
    EXPECT_EQ(target.Renderer().LastFrameStats().preparedBlits, 0);
}

TEST_F(RenderScene, AFrameShortOfRasterisingTimeKeepsTheLastPictureAndEndsItLater) {
    target.Render(world);  // the empty background is on screen
    // Ten pictures that each take a while to draw, and a budget shorter than one of them.
    std::set<int> rasterised;
    for (int i = 0; i < 10; ++i) {
        auto slow = Texture::Drawn(64, 64, [&rasterised, i](int w, int h) {
            rasterised.insert(i);
            SDL_Delay(3);
            SDL_Surface* s = PixelOps::NewSurface(w, h);
            SDL_FillRect(s, nullptr, 0xFFFF0000u);
            return s;
        });
        GameObject* o = world.CreateObject("Slow");
        o->transform.localPosition = {float(i % 2) * 2.0f - 1.0f, float(i / 2) * 2.0f - 4.0f};
        o->AddComponent<Sprite>(slow)->size = {1.0f, 1.0f};
    }
    target.Renderer().rasterBudget = 0.001;
    target.Render(world);
    EXPECT_TRUE(target.Renderer().LastFrameDeferred());
    EXPECT_EQ(rasterised.size(), 1u) << "one picture a frame at least, then it stops";
    EXPECT_FALSE(target.Renderer().LastFrameChanged());
    EXPECT_TRUE(Near(At(target, 60, 40), camera->backgroundColor)) << "the screen keeps the last frame";
    int frames = 1;
    while (target.Renderer().LastFrameDeferred() && frames < 20) {
        target.Render(world);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(rasterised.size(), 10u);
    EXPECT_TRUE(target.Renderer().LastFrameChanged());
    EXPECT_TRUE(Near(At(target, 60, 40), kRed));
}

TEST_F(RenderScene, APictureShownAtManySizesAtOnceIsNotPrepared) {
    // Like the sparks of an effect: one picture, every one a different size.
    auto spark = TextureArt::Circle(32, {Color::Hex(0xFFD700)});
    for (int i = 0; i < 20; ++i) {
        GameObject* o = world.CreateObject("Spark");
        o->transform.localPosition = {float(i % 4) - 1.5f, float(i / 4) - 2.0f};
        o->AddComponent<Sprite>(spark)->size = {0.3f + 0.05f * float(i), 0.3f + 0.05f * float(i)};
    }
    for (int i = 0; i < 10; ++i) target.Render(world);
    EXPECT_EQ(target.Renderer().LastFrameStats().preparedBlits, 0);
    EXPECT_EQ(target.Renderer().LastFrameStats().blits, 20);
}

// The loading overlay: a plain cover four times the canvas. Once it is opaque, what moves
// behind it is neither drawn nor makes the frame change; as it fades, the scene shows again.
TEST_F(RenderScene, WhatMovesBehindAnOpaqueCoverIsNotDrawn) {
    target.Renderer().incremental = true;
    Sprite* moving = Square(kRed, {0, 0}, 0);
    Canvas* canvas = UIFactory::CreateCanvas(world);
    GameObject* overlay = UIFactory::CreateElement(canvas->gameObject, "Overlay", {1080, 1920});
    auto* group = overlay->AddComponent<CanvasGroup>();
    UIFactory::CreateImage(overlay, "Cover", {1080 * 4, 1920 * 4}, {}, nullptr, kBlue);
    for (int i = 0; i < 5; ++i) target.Render(world);
    EXPECT_TRUE(Near(At(target, 100, 200), kBlue));
    EXPECT_TRUE(Near(At(target, 2, 2), kBlue)) << "the cover reaches every corner";
    for (int i = 0; i < 5; ++i) {
        moving->gameObject->transform.localPosition = {0.2f * float(i), 0};
        target.Render(world);
        EXPECT_FALSE(target.Renderer().LastFrameChanged()) << "frame " << i;
    }
    group->alpha = 0.5f;
    target.Render(world);
    EXPECT_TRUE(target.Renderer().LastFrameChanged());
    EXPECT_TRUE(Near(At(target, 116, 200), Color::Lerp(kRed, kBlue, 0.5f), 0.02f));
}

// A picture fading in or out (its alpha new every frame) is drawn through one prepared copy
// at full opacity, its alpha applied as it is blitted: the pixels of drawing it directly.
TEST_F(RenderScene, AFadingPictureUsesOnePreparedCopyAndLooksTheSame) {
    auto panel = TextureArt::RoundedRect(96, 96, 24, {Color::Hex(0xFFF4E0), Color::Hex(0xF0C890), 4, Color::Hex(0x8A4B1F)});
    OffscreenTarget direct(200, 400);
    direct.Renderer().usePreparedCopies = false;
    Canvas* canvas = UIFactory::CreateCanvas(world);
    GameObject* fade = UIFactory::CreateElement(canvas->gameObject, "Fade", {1080, 1920});
    auto* group = fade->AddComponent<CanvasGroup>();
    UIFactory::CreateImage(fade, "Panel", {700, 500}, {}, panel);
    int prepared = 0;
    for (int i = 0; i < 12; ++i) {
        group->alpha = 0.1f + 0.07f * float(i);
        target.Render(world);
        direct.Render(world);
        prepared += target.Renderer().LastFrameStats().preparedBlits;
        for (auto [x, y] : {std::pair{100, 200}, {40, 150}, {160, 250}, {70, 140}}) {
            EXPECT_TRUE(Near(At(target, x, y), At(direct, x, y), 0.025f)) << "frame " << i << " at " << x << "," << y;
        }
    }
    EXPECT_GE(prepared, 8) << "a copy is ready after a few frames, whatever the alpha";
}

// In the window, pictures shown for the first time are made on a worker thread: the frame
// that needs them is left undrawn until they are in, and one that needs a picture at once
// (its size, a pixel) gets it at once, whether or not the worker has started on it.
TEST_F(RenderScene, PicturesRasterisedInTheBackgroundShowOnceTheyAreIn) {
    target.Render(world);  // the empty background is on screen
    const auto drawer = std::this_thread::get_id();
    std::mutex seen;
    std::set<std::thread::id> threads;
    auto square = [&](Color c) {
        return Texture::Drawn(64, 64, [&, c](int w, int h) {
            {
                std::lock_guard lock(seen);
                threads.insert(std::this_thread::get_id());
            }
            SDL_Delay(5);
            SDL_Surface* s = PixelOps::NewSurface(w, h);
            SDL_FillRect(s, nullptr, PixelOps::Pack(c));
            return s;
        });
    };
    for (int i = 0; i < 4; ++i) {
        GameObject* o = world.CreateObject("Slow");
        o->transform.localPosition = {float(i % 2) * 2.0f - 1.0f, float(i / 2) * 2.0f - 1.0f};
        o->AddComponent<Sprite>(square(kRed))->size = {1.0f, 1.0f};
    }
    auto wanted = square(kGreen);
    target.Renderer().rasteriseInBackground = true;
    target.Render(world);
    EXPECT_TRUE(target.Renderer().LastFrameDeferred());
    EXPECT_TRUE(Near(At(target, 60, 160), camera->backgroundColor)) << "the screen keeps the last frame";
    EXPECT_EQ(wanted->PixelAt(3, 3), kGreen) << "pixels read at once are made at once";
    int frames = 1;
    while (target.Renderer().LastFrameDeferred() && frames < 500) {
        SDL_Delay(2);
        target.Render(world);
        ++frames;
    }
    EXPECT_FALSE(target.Renderer().LastFrameDeferred());
    EXPECT_TRUE(Near(At(target, 60, 160), kRed));
    {
        std::lock_guard lock(seen);
        EXPECT_TRUE(threads.size() > 1 || !threads.count(drawer)) << "the drawing thread did not make them all";
    }

    // A picture of fixed pixels shown smaller: its prepared copy is made there too, and the
    // picture is drawn directly until the copy is in.
    SDL_Surface* pixels = PixelOps::NewSurface(64, 64);
    SDL_FillRect(pixels, nullptr, PixelOps::Pack(kGreen));
    GameObject* o = world.CreateObject("Fixed");
    o->transform.localPosition = {0, 3};
    o->AddComponent<Sprite>(Texture::FromSurface(pixels))->size = {1.0f, 1.0f};
    int prepared = 0;
    for (int i = 0; i < 500 && prepared == 0; ++i) {
        SDL_Delay(1);
        target.Render(world);
        EXPECT_TRUE(Near(At(target, 100, 80), kGreen)) << "frame " << i;
        prepared = target.Renderer().LastFrameStats().preparedBlits;
    }
    EXPECT_EQ(prepared, 1);
    Texture::StopBackgroundRasters();
}

// On the software renderer a scaled picture is drawn from a copy stretched whole to its size,
// and a turned one drawn in several parts of a frame is turned once: a title breathing, a
// picture tinted and fading, one hanging off the screen's edge, one cut by a mask, a
// nine-sliced panel drawn in its pieces and a turned picture crossed by two small changes
// must come out exactly as SDL scaling and turning them, whether the frame is drawn whole
// or only where it changed.
TEST_F(RenderScene, StretchedCopiesGiveThePixelsOfScalingThePictureAsItIsDrawn) {
    SDL_Surface* noise = PixelOps::NewSurface(61, 47);
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(noise->pixels) + y * noise->pitch);
        for (int x = 0; x < noise->w; ++x) row[x] = seed = seed * 1664525u + 1013904223u;
    }
    auto picture = Texture::FromSurface(noise);
    auto panel = TextureArt::RoundedRect(96, 96, 24, {Color::Hex(0xFFF4E0), Color::Hex(0xF0C890), 4, Color::Hex(0x8A4B1F)});
    panel->border = {30, 30, 30, 30};
    Canvas* canvas = UIFactory::CreateCanvas(world);
    GameObject* root = canvas->gameObject;
    Image* breathing = UIFactory::CreateImage(root, "Breathing", {400, 300}, {-100, 500}, picture);
    UIFactory::CreateImage(root, "Tinted", {250, 330}, {250, 100}, picture, Color(0.9f, 0.6f, 0.3f, 0.55f));
    Image* edge = UIFactory::CreateImage(root, "Edge", {500, 400}, {-500, -300}, picture);
    Image* view = UIFactory::CreateImage(root, "View", {600, 300}, {100, -650}, nullptr, kBlue);
    view->gameObject->AddComponent<RectMask>();
    Image* cut = UIFactory::CreateImage(view->gameObject, "Cut", {520, 500}, {-150, 0}, picture);
    Image* sliced = UIFactory::CreateImage(root, "Panel", {520, 260}, {150, -200}, panel);
    sliced->type = Image::Type::Sliced;
    // A turned picture that two small changes cross at once, one on either side.
    Image* turned = UIFactory::CreateImage(root, "Turned", {330, 290}, {-250, -150}, picture, Color(1.0f, 0.8f, 0.9f, 0.8f));
    turned->gameObject->transform.localRotation = 17.0f;
    Image* left = UIFactory::CreateImage(root, "Left", {40, 40}, {-380, -150}, nullptr, kRed);
    Image* right = UIFactory::CreateImage(root, "Right", {40, 40}, {-120, -150}, nullptr, kGreen);

    OffscreenTarget scaledBySdl(200, 400), whole(200, 400);
    target.Renderer().incremental = true;
    for (OffscreenTarget* t : {&target, &scaledBySdl, &whole}) t->Renderer().usePreparedCopies = false;
    scaledBySdl.Renderer().useStretchedCopies = false;
    for (int frame = 0; frame < 12; ++frame) {
        const float s = 1.0f + 0.013f * float(frame);
        breathing->gameObject->transform.localScale = {s, s};
        edge->gameObject->transform.localPosition = {-500.0f + 9.0f * float(frame), -300.0f};
        cut->gameObject->transform.localPosition = {-150.0f + 23.0f * float(frame), 0.0f};
        left->gameObject->transform.localPosition = {-380.0f, -150.0f + 11.0f * float(frame)};
        right->gameObject->transform.localPosition = {-120.0f, -150.0f - 13.0f * float(frame)};
        for (OffscreenTarget* t : {&target, &scaledBySdl, &whole}) t->Render(world);
        const SDL_Surface* want = scaledBySdl.Surface();
        for (const OffscreenTarget* t : {&whole, &target}) {
            const SDL_Surface* got = t->Surface();
            for (int y = 0; y < want->h; ++y) {
                ASSERT_EQ(std::memcmp(static_cast<const std::uint8_t*>(got->pixels) + y * got->pitch,
                                      static_cast<const std::uint8_t*>(want->pixels) + y * want->pitch,
                                      std::size_t(want->w) * 4),
                          0)
                    << "frame " << frame << ", row " << y << (t == &target ? ", drawn where it changed" : ", drawn whole");
            }
        }
    }
    EXPECT_GT(target.Renderer().LastFrameStats().blits, 5);
}

namespace {

std::shared_ptr<Texture> Noise(int width, int height, std::uint32_t seed) {
    SDL_Surface* s = PixelOps::NewSurface(width, height);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
    }
    return Texture::FromSurface(s);
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4) != 0)
            return false;
    }
    return true;
}

} // namespace

// A plain colour (a cover dimming the screen, a panel with no picture) is prepared and
// stretched as a strip of a few rows blitted down the area it covers. Every pixel comes out
// as from one copy of the whole: here the same colours drawn from a white picture too large
// to count as plain, which is copied whole, over a background and under a square that moves,
// with covers fading, mirrored and hanging off the edge, drawn where the frame changed.
TEST_F(RenderScene, APlainColourIsCopiedAsAStripWithThePixelsOfAWholeCopy) {
    SDL_Surface* white = PixelOps::NewSurface(17, 17);
    SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    auto notPlain = Texture::FromSurface(white);
    auto background = Noise(216, 384, 777);
    auto square = Noise(9, 9, 4242);  // drawn 1:1: no copy of its own
    struct Scene {
        World world;
        Image* moving = nullptr;
        CanvasGroup* fading = nullptr;
    };
    auto build = [&](Scene& s, const std::shared_ptr<Texture>& plain) {
        s.world.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = Color::Hex(0x102030);
        GameObject* root = UIFactory::CreateCanvas(s.world)->gameObject;
        UIFactory::CreateImage(root, "Background", {1080, 1920}, {}, background);
        s.moving = UIFactory::CreateImage(root, "Moving", {90, 90}, {-300, 0}, square);
        UIFactory::CreateImage(root, "Dim", {1080, 1920}, {}, plain, Color(0.1f, 0.05f, 0.2f, 0.55f));
        Image* mirrored = UIFactory::CreateImage(root, "Mirrored", {600, 700}, {-100, 300}, plain, Color(0.9f, 0.7f, 0.3f));
        mirrored->gameObject->transform.localScale = {-1.0f, 1.0f};
        UIFactory::CreateImage(root, "Edge", {700, 500}, {500, -700}, plain, Color(0.2f, 0.8f, 0.4f));
        GameObject* fade = UIFactory::CreateElement(root, "Fade", {1080, 1920});
        s.fading = fade->AddComponent<CanvasGroup>();
        UIFactory::CreateImage(fade, "Panel", {800, 1200}, {0, -100}, plain, Color(0.95f, 0.9f, 1.0f, 1.0f));
    };
    Scene strips, whole;
    build(strips, nullptr);
    build(whole, notPlain);
    OffscreenTarget drawn(216, 384), reference(216, 384);  // a fifth of the canvas
    drawn.Renderer().incremental = true;
    int prepared = 0;
    for (int frame = 0; frame < 10; ++frame) {
        for (Scene* s : {&strips, &whole}) {
            s->moving->gameObject->transform.localPosition = {-300.0f + 47.0f * float(frame), 13.0f * float(frame)};
            s->fading->alpha = 0.2f + 0.06f * float(frame);
        }
        drawn.Render(strips.world);
        reference.Render(whole.world);
        prepared += drawn.Renderer().LastFrameStats().preparedBlits;
        ASSERT_TRUE(SamePixels(drawn.Surface(), reference.Surface())) << "frame " << frame;
    }
    EXPECT_GE(prepared, 20) << "the covers were drawn through prepared copies";
    const std::size_t window = 216 * 384 * 4;
    const std::size_t stripBytes = Texture::PreparedBytes(drawn.SdlRenderer()) + drawn.Renderer().StretchedBytes();
    const std::size_t wholeBytes = Texture::PreparedBytes(reference.SdlRenderer()) + reference.Renderer().StretchedBytes();
    EXPECT_GT(wholeBytes, window) << "whole copies hold more than a window of pixels";
    EXPECT_LT(stripBytes * 4, wholeBytes);
}

// A popup opens growing, then stands still: the copies made for its opening sizes (stretched
// and prepared) go when the screen settles, and what the last frame drew stays, so the
// still screen is drawn again the same without making anything anew.
TEST_F(RenderScene, SettlingLetsGoOfTheCopiesTheStillScreenDoesNotShow) {
    auto frame = Noise(61, 47, 99);
    Canvas* canvas = UIFactory::CreateCanvas(world);
    Image* popup = UIFactory::CreateImage(canvas->gameObject, "Popup", {700, 500}, {}, frame);
    Image* plate = UIFactory::CreateImage(canvas->gameObject, "Plate", {300, 200}, {0, -600}, frame);
    RenderSystem& renderer = target.Renderer();
    renderer.incremental = true;
    for (int i = 0; i < 12; ++i) {
        const float s = std::min(1.0f, 0.4f + 0.1f * float(i));
        popup->gameObject->transform.localScale = {s, s};
        target.Render(world);
        if (i == 6) plate->gameObject->SetActive(false);  // a part that closed while it opened
    }
    const std::size_t stretchedBefore = renderer.StretchedBytes();
    const std::size_t preparedBefore = Texture::PreparedBytes(target.SdlRenderer());
    SDL_Surface* before = SDL_DuplicateSurface(target.Surface());
    renderer.Settle();
    EXPECT_LT(renderer.StretchedBytes(), stretchedBefore);
    EXPECT_LT(Texture::PreparedBytes(target.SdlRenderer()), preparedBefore);
    const std::size_t held = renderer.StretchedBytes() + Texture::PreparedBytes(target.SdlRenderer());
    renderer.Invalidate();  // drawn whole again, from what was kept
    target.Render(world);
    EXPECT_TRUE(SamePixels(target.Surface(), before));
    EXPECT_EQ(renderer.StretchedBytes() + Texture::PreparedBytes(target.SdlRenderer()), held)
        << "nothing the still screen shows is made again";
    EXPECT_EQ(renderer.LastFrameStats().preparedBlits, 1);
    SDL_FreeSurface(before);
}

// A title breathing through many sizes keeps stretched copies of at most a screen's worth of
// pixels, and is drawn as SDL scales it whether its size was kept or not.
TEST_F(RenderScene, StretchedCopiesStayWithinAScreensWorthOfPixels) {
    auto title = Noise(150, 90, 31);
    Canvas* canvas = UIFactory::CreateCanvas(world);
    Image* breathing = UIFactory::CreateImage(canvas->gameObject, "Title", {900, 560}, {0, 300}, title);
    OffscreenTarget scaledBySdl(200, 400);
    for (OffscreenTarget* t : {&target, &scaledBySdl}) t->Renderer().usePreparedCopies = false;
    scaledBySdl.Renderer().useStretchedCopies = false;
    std::size_t most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float s = 0.8f + 0.2f * std::abs(std::sin(0.21f * float(frame)));
        breathing->gameObject->transform.localScale = {s, s};
        target.Render(world);
        scaledBySdl.Render(world);
        most = std::max(most, target.Renderer().StretchedBytes());
        ASSERT_TRUE(SamePixels(target.Surface(), scaledBySdl.Surface())) << "frame " << frame;
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, std::size_t(200 * 400 * 4));
}

// The screen before (a backdrop, a closed popup's frame) is not shown on a still screen: its
// large pictures drawn from a source let their pixels go when the screen settles, and come
// back as they were when shown again (made in the background where the window asks for
// that, the frame waiting for them); small ones and the ones on screen keep theirs.
TEST_F(RenderScene, ALargePictureTheStillScreenDoesNotShowLetsItsPixelsGoUntilShownAgain) {
    auto drawing = [](std::uint32_t seed) {
        return [seed](int w, int h) {
            SDL_Surface* s = PixelOps::NewSurface(w, h);
            std::uint32_t v = seed;
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < w; ++x) row[x] = (v = v * 1664525u + 1013904223u) | 0xFF000000u;
            }
            return s;
        };
    };
    auto backdrop = Texture::Drawn(1000, 700, drawing(5));  // 500 x 350 pixels in a 540 x 960 window
    auto shown = Texture::Drawn(1000, 700, drawing(6));
    auto small = Texture::Drawn(100, 100, drawing(7));
    OffscreenTarget window(540, 960);
    Canvas* canvas = UIFactory::CreateCanvas(world);
    Image* before = UIFactory::CreateImage(canvas->gameObject, "Before", {1000, 700}, {0, 500}, backdrop);
    Image* icon = UIFactory::CreateImage(canvas->gameObject, "Icon", {100, 100}, {0, 0}, small);
    UIFactory::CreateImage(canvas->gameObject, "Shown", {1000, 700}, {0, -500}, shown);
    RenderSystem& renderer = window.Renderer();
    renderer.incremental = true;
    window.Render(world);
    SDL_Surface* first = SDL_DuplicateSurface(window.Surface());
    before->gameObject->SetActive(false);
    icon->gameObject->SetActive(false);
    window.Render(world);
    renderer.Settle();
    EXPECT_FALSE(backdrop->IsRasterised());
    EXPECT_TRUE(shown->IsRasterised());
    EXPECT_TRUE(small->IsRasterised());
    EXPECT_EQ(backdrop->PixelWidth(), 500) << "it keeps its size";

    renderer.rasteriseInBackground = true;
    before->gameObject->SetActive(true);
    icon->gameObject->SetActive(true);
    int waited = 0;
    for (window.Render(world); renderer.LastFrameDeferred() && waited < 500; window.Render(world)) {
        SDL_Delay(2);
        ++waited;
    }
    EXPECT_FALSE(renderer.LastFrameDeferred());
    EXPECT_TRUE(backdrop->IsRasterised());
    EXPECT_TRUE(SamePixels(window.Surface(), first));
    Texture::StopBackgroundRasters();

    // Drawn at once where the drawing cannot wait (a screenshot).
    before->gameObject->SetActive(false);
    window.Render(world);
    renderer.Settle();
    EXPECT_FALSE(backdrop->IsRasterised());
    renderer.rasteriseInBackground = false;
    before->gameObject->SetActive(true);
    window.Render(world);
    EXPECT_TRUE(SamePixels(window.Surface(), first));
    SDL_FreeSurface(first);

    // Drawn finer while its pixels are gone: it has pixels again, the finer ones.
    before->gameObject->SetActive(false);
    window.Render(world);
    window.Renderer().Settle();
    ASSERT_FALSE(backdrop->IsRasterised());
    EXPECT_TRUE(backdrop->EnsureResolution(1000, 700));
    EXPECT_TRUE(backdrop->IsRasterised());
    EXPECT_EQ(backdrop->PixelWidth(), 1000);
}
