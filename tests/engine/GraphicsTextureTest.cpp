/*
 * Checks the life of a picture: found as a file or made from code, rasterised when needed,
 * uploaded to a renderer, and released. The file tests write their own pictures into a temporary
 * directory and add it as a resource root. The upload tests draw into offscreen or software
 * targets and compare pixels or upload counts. The last tests cover rasters made late or on worker
 * threads, where process-wide settings of Texture are changed and must be put back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/Camera.h"
#include "engine/PixelOps.h"
#include "engine/Resources.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

// A directory that lives as long as the object. The process id keeps parallel test runs apart, and
// the counter keeps directories within one run apart.
class TempDir {
public:
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("m3_graphics_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error code, remove_all reports a failure here instead of throwing; an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;

private:
    static inline int counter = 0;
};

// One blue rectangle fills the whole 40 x 20 drawing, so a pixel read well inside a raster of any
// size must be 3366FF.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="40" height="20" fill="#3366ff"/></svg>)";

// Compares each channel, alpha included. The default 0.02 allows about 5 steps of 255, enough for
// rounding but not for a wrong colour.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance &&
           std::abs(a.a - b.a) < tolerance;
}

} // namespace

TEST(GraphicsTexture, ResourcesFindPngAndSvgAndCacheThem) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "Game");
    SDL_Surface* s = PixelOps::NewSurface(16, 8);
    SDL_FillRect(s, nullptr, 0xFFFF0000);
    ASSERT_EQ(IMG_SavePNG(s, (dir.path / "Game" / "Red.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the picture is loaded.
    std::ofstream(dir.path / "Game" / "Blue.svg") << kSvg;

    World world;
    world.resources.AddRoot(dir.path);
    auto red = world.resources.LoadTexture("Game/Red");
    ASSERT_TRUE(red);
    EXPECT_FALSE(red->IsPlaceholder());
    EXPECT_EQ(red->Width(), 16);
    EXPECT_EQ(red->Height(), 8);
    EXPECT_TRUE(red->IsOpaque());
    EXPECT_TRUE(Near(red->PixelAt(3, 3), Color::Hex(0xFF0000)));
    // Compares pointers, not pixels: the second load must return the very same texture.
    EXPECT_EQ(world.resources.LoadTexture("Game/Red"), red);  // cached

    auto blue = world.resources.LoadTexture("Game/Blue");
    ASSERT_TRUE(blue);
    EXPECT_TRUE(blue->IsVector());
    EXPECT_EQ(blue->Width(), 40);
    EXPECT_EQ(blue->Height(), 20);
    EXPECT_TRUE(Near(blue->PixelAt(20, 10), Color::Hex(0x3366FF)));
}

TEST(GraphicsTexture, MissingPictureIsAVisiblePlaceholderNotACrash) {
    World world;
    auto missing = world.resources.LoadTexture("Game/NoSuchCandy");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsPlaceholder());
    // More than one colour means the placeholder carries a pattern and is not a flat or empty
    // patch.
    EXPECT_GT(PixelOps::CountColours(missing->Surface()), 1);
    EXPECT_EQ(world.resources.LoadTexture("Game/NoSuchCandy"), missing);
    EXPECT_TRUE(world.resources.LoadTexture("../etc/passwd")->IsPlaceholder());
    // Set textures win over files.
    auto made = TextureArt::Solid(Color::Hex(0x00FF00));
    // The name was already answered with a placeholder; setting a texture must replace that
    // remembered answer too.
    world.resources.SetTexture("Game/NoSuchCandy", made);
    EXPECT_EQ(world.resources.LoadTexture("Game/NoSuchCandy"), made);
}

// A reskin's pictures are files: one that is missing or broken names its file, shows as
// the placeholder, and the game goes on.
TEST(GraphicsTexture, MissingAndBrokenPictureFilesAreReportedByName) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "Game");
    const std::string svg = kSvg;
    // Half the text loses the closing tag, which is what the "cut off" wording below is checked
    // against.
    std::ofstream(dir.path / "Game" / "CutOff.svg") << svg.substr(0, svg.size() / 2);
    std::ofstream(dir.path / "Game" / "Text.svg") << "a note, not a drawing";
    std::ofstream(dir.path / "Game" / "Garbage.png") << "not a png";
    World world;
    world.resources.AddRoot(dir.path);
    for (const char* path : {"Game/CutOff", "Game/Text", "Game/Garbage", "Game/Nowhere"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(world.resources.LoadTexture(path)->IsPlaceholder());
    }
    const auto& problems = world.resources.Problems();
    // Stops the test on a wrong count, because the lines below index all four entries. They stand
    // in the order of the loads above.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find((dir.path / "Game" / "CutOff.svg").string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("cut off"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("Text.svg"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("Garbage.png"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("Game/Nowhere.svg"), std::string::npos) << problems[3];
    world.resources.LoadTexture("Game/Nowhere");
    EXPECT_EQ(world.resources.Problems().size(), 4u) << "each picture is reported once";
}

// A drawing that states its size is rasterised on first use, at the window's scale, like
// the pictures drawn from code; one drawn for a given size keeps that size.
TEST(GraphicsTexture, SvgFilesWaitForTheirFirstUseAndCanBeDrawnAtAnySize) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "Game");
    // Drawings are shared by text across worlds: this one is new to the process.
    std::ofstream(dir.path / "Game" / "Blue.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                                  << R"(<rect width="40" height="20" fill="#3366ff"/><!-- lazy --></svg>)";
    World world;
    world.resources.AddRoot(dir.path);
    auto blue = world.resources.LoadTexture("Game/Blue");
    // Has to come before any pixel is read, since a read would make the raster. The width and
    // height are known from the text alone.
    EXPECT_FALSE(blue->IsRasterised());
    EXPECT_EQ(blue->Width(), 40);
    EXPECT_EQ(blue->Height(), 20);
    auto sized = world.resources.LoadTextureSized("Game/Blue", 160, 80);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->Width(), 160);
    EXPECT_TRUE(Near(sized->PixelAt(80, 40), Color::Hex(0x3366FF)));
    // Unlike LoadTexture, a sized load answers a missing picture with null and records no problem,
    // so the caller can fall back on something else.
    EXPECT_EQ(world.resources.LoadTextureSized("Game/Nowhere", 10, 10), nullptr);
    EXPECT_TRUE(world.resources.Problems().empty());
}

// The size has two meanings here: Width and Height stay at the drawing's own 40 x 20, while
// PixelWidth and PixelHeight follow the raster. EnsureResolution returns true when it has drawn a
// finer one.
TEST(GraphicsTexture, VectorPicturesGrowTheirRasterButKeepTheirSize) {
    auto t = Texture::FromSvgText(kSvg, 0, 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->PixelWidth(), 40);
    // 42 against 40 pixels is 5% more and not worth a new raster; 200 against 40 is five times and
    // is.
    EXPECT_FALSE(t->EnsureResolution(42, 21));  // close enough
    EXPECT_TRUE(t->EnsureResolution(200, 100));
    EXPECT_EQ(t->PixelWidth(), 200);
    EXPECT_EQ(t->PixelHeight(), 100);
    EXPECT_EQ(t->Width(), 40);  // sizes are still computed from the drawing's own size
    // PixelAt counts in raster pixels, so the middle is now (100, 50) and no longer (20, 10).
    EXPECT_TRUE(Near(t->PixelAt(100, 50), Color::Hex(0x3366FF)));
    // A solid picture stays at its 4 x 4 pixels, however large the request.
    auto png = TextureArt::Solid(Color::White(), 4, 4);
    EXPECT_FALSE(png->EnsureResolution(100, 100));
}

TEST(GraphicsTexture, ShapesAreAntiAliasedWithCleanTransparentEdges) {
    ShapeStyle style;
    style.fill = Color::Hex(0xE84A5F);
    auto circle = TextureArt::Circle(64, style);
    ASSERT_TRUE(circle);
    EXPECT_TRUE(Near(circle->PixelAt(32, 32), style.fill));
    EXPECT_EQ(circle->PixelAt(0, 0).a, 0.0f);
    // The edge has partial coverage, and transparent pixels keep the shape's colour, so
    // scaling never draws a dark fringe.
    bool partial = false;
    // Walks the middle row from the left side to the centre, crossing the circle's edge once; one
    // pixel of partial alpha on the way is enough.
    for (int x = 0; x < 32; ++x) {
        const float a = circle->PixelAt(x, 32).a;
        partial = partial || (a > 0.05f && a < 0.95f);
    }
    EXPECT_TRUE(partial);
    // Alpha is forced to 1 on both sides so that only the hidden colour of a fully clear corner is
    // compared.
    EXPECT_TRUE(Near(circle->PixelAt(0, 0).WithAlpha(1), style.fill.WithAlpha(1)));

    auto panel = TextureArt::RoundedRect(96, 64, 20, style);
    EXPECT_FALSE(panel->border.IsZero());
    // The border marks what sliced drawing must not stretch, so it has to cover the corner radius
    // of 20.
    EXPECT_GE(panel->border.left, 20);
    auto star = TextureArt::Star(64, 5, 0.5f, style);
    EXPECT_TRUE(Near(star->PixelAt(32, 34), style.fill));  // the middle is filled
    EXPECT_EQ(star->PixelAt(2, 60).a, 0.0f);                // between the lower points is not
}

// UploadCount adds up over the picture's whole life: five frames on one target make 1, and a
// second target makes 2. Releasing a renderer does not set it back.
TEST(GraphicsTexture, PicturesAreUploadedOncePerRendererAndReleasedWithIt) {
    World world;
    auto picture = TextureArt::Circle(50);
    world.CreateObject("Camera")->AddComponent<Camera>();
    world.CreateObject("Candy")->AddComponent<Sprite>(picture);
    {
        OffscreenTarget target(200, 300);
        ASSERT_TRUE(target.IsValid());
        target.Renderer().usePreparedCopies = false;
        for (int i = 0; i < 5; ++i) target.Render(world);
        EXPECT_EQ(picture->UploadCount(), 1);
    }
    // A new target (possibly at the old address) uploads afresh.
    OffscreenTarget again(200, 300);
    again.Render(world);
    EXPECT_EQ(picture->UploadCount(), 2);
}

// Follows one picture through three renderers and checks after each step that its pixels can still
// be read and drawn. The order matters: the first renderer to take the picture is also the first
// to go.
TEST(GraphicsTexture, OnTheSoftwareRendererAPictureKeepsItsPixelsThroughItsUploads) {
    // Quarters of four colours, one of them half clear.
    SDL_Surface* pattern = PixelOps::NewSurface(8, 6);
    ASSERT_TRUE(pattern);
    const std::uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0x800000FFu, 0xFFFFFFFFu};
    // Each quarter is 4 x 3 pixels. For x = 5, y = 4 the index is (4 / 3) * 2 + 5 / 4 = 3, white.
    // The pitch is divided by 4 because it counts bytes and a pixel has four.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            static_cast<std::uint32_t*>(pattern->pixels)[y * pattern->pitch / 4 + x] = colours[(y / 3) * 2 + x / 4];
    auto picture = Texture::FromSurface(pattern, "quarters");
    auto quarters = [&](const char* when) {
        const Color expect[4] = {Color::Hex(0xFF0000), Color::Hex(0x00FF00), {0, 0, 1, 128.0f / 255.0f}, Color::White()};
        // Reads one pixel in from each quarter's corner: q = 2 gives (1, 4), the half clear blue.
        for (int q = 0; q < 4; ++q) {
            const Color c = picture->PixelAt((q % 2) * 4 + 1, (q / 2) * 3 + 1);
            EXPECT_NEAR(c.r, expect[q].r, 0.01f) << when << " quarter " << q;
            EXPECT_NEAR(c.g, expect[q].g, 0.01f) << when << " quarter " << q;
            EXPECT_NEAR(c.b, expect[q].b, 0.01f) << when << " quarter " << q;
            EXPECT_NEAR(c.a, expect[q].a, 0.01f) << when << " quarter " << q;
        }
    };
    // Drawn 1:1 on a black target, the quarters show as they are (the clear one blended).
    auto drawn = [&](SDL_Renderer* renderer, SDL_Surface* target, const char* when) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect whole{0, 0, 8, 6};
        ASSERT_EQ(SDL_RenderCopy(renderer, picture->Acquire(renderer), nullptr, &whole), 0) << when;
        // SDL may queue draw calls; without the flush the target surface could still hold old
        // pixels when it is read below.
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const std::uint32_t*>(target->pixels);
        EXPECT_EQ(px[1] & 0xFFFFFFu, 0xFF0000u) << when;
        EXPECT_EQ(px[5] & 0xFFFFFFu, 0x00FF00u) << when;
        // Row 4, column 1 is the half clear blue: 255 * 128 / 255 over black leaves about 128,
        // with 2 allowed for the blend's rounding.
        EXPECT_NEAR(int(px[4 * target->pitch / 4 + 1] & 0xFF), 128, 2) << when;
        EXPECT_EQ(px[4 * target->pitch / 4 + 5] & 0xFFFFFFu, 0xFFFFFFu) << when;
    };
    // A software renderer draws straight into its surface, so each surface must outlive the
    // renderers made on it; both are freed at the very end.
    auto target = [] { return SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ARGB8888); };
    SDL_Surface* firstTarget = target();
    SDL_Surface* secondTarget = target();
    SDL_Renderer* first = SDL_CreateSoftwareRenderer(firstTarget);
    SDL_Renderer* second = SDL_CreateSoftwareRenderer(secondTarget);
    ASSERT_TRUE(first && second);
    drawn(first, firstTarget, "first renderer");
    quarters("uploaded");
    drawn(second, secondTarget, "second renderer");
    // The first renderer goes: its upload held the pixels, which stay with the picture.
    Texture::ReleaseRenderer(first);
    SDL_DestroyRenderer(first);
    quarters("after its renderer went");
    drawn(second, secondTarget, "second renderer, after the first went");
    Texture::ReleaseRenderer(second);
    SDL_DestroyRenderer(second);
    SDL_Renderer* third = SDL_CreateSoftwareRenderer(firstTarget);
    drawn(third, firstTarget, "a third renderer");
    // New pixels replace the shared ones and are drawn.
    SDL_Surface* white = PixelOps::NewSurface(8, 6);
    SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    // The texture takes over the surface, so the test does not free it. The upload the third
    // renderer already has is now stale, and the next Acquire must bring the white pixels.
    picture->ReplaceSurface(white);
    EXPECT_EQ(picture->PixelAt(1, 1), Color::White());
    SDL_RenderCopy(third, picture->Acquire(third), nullptr, nullptr);
    SDL_RenderFlush(third);
    EXPECT_EQ(static_cast<const std::uint32_t*>(firstTarget->pixels)[1] & 0xFFFFFFu, 0xFFFFFFu);
    Texture::ReleaseRenderer(third);
    SDL_DestroyRenderer(third);
    picture.reset();
    SDL_FreeSurface(firstTarget);
    SDL_FreeSurface(secondTarget);
}

namespace {

// Art made from code or SVG costs nothing until it is needed, and is then rasterised at the
// window's scale of the 1080 x 1920 canvas; read outside drawing, it has its full size.
TEST(LazyArt, PicturesAreRasterisedOnFirstUseAtTheWindowsScale) {
    // Three sources with different fates: one is read before any drawing, and the other two are
    // first used by a frame.
    auto read = TextureArt::RoundedRect(200, 100, 20);
    auto drawn = TextureArt::Circle(160);
    auto svg = Texture::FromSvgText("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                    "<rect width='10' height='10' fill='red'/></svg>",
                                    128, 128, "lazy-red");
    ASSERT_TRUE(read && drawn && svg);
    EXPECT_FALSE(read->IsRasterised());
    EXPECT_FALSE(drawn->IsRasterised());
    EXPECT_FALSE(svg->IsRasterised());
    EXPECT_EQ(drawn->Width(), 160);

    // Asking for the pixel width makes the raster. No frame is being drawn, so it comes out at the
    // full 200.
    EXPECT_EQ(read->PixelWidth(), 200);
    EXPECT_TRUE(read->IsRasterised());
    // Rasterising waits, but the text is checked at once: a bad drawing gives null here, not at
    // first use.
    EXPECT_FALSE(Texture::FromSvgText("not a drawing", 64, 64, "lazy-bad"));

    World world;
    World::Scope scope(world);
    auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;  // 100 pixels per unit at 960 pixels high
    // At 100 pixels per unit this covers only 50 pixels on screen, yet the raster below is 80
    // wide. The window's scale decides, 160 * 540 / 1080, not the size of the sprite. The SVG goes
    // from 128 to 64 the same way.
    world.CreateObject("Candy")->AddComponent<Sprite>(drawn)->size = {0.5f, 0.5f};
    world.CreateObject("Red")->AddComponent<Sprite>(svg)->size = {0.5f, 0.5f};
    OffscreenTarget target(540, 960);
    target.Render(world);
    EXPECT_EQ(drawn->PixelWidth(), 80) << "half the canvas: half the pixels";
    EXPECT_EQ(svg->PixelWidth(), 64);
    EXPECT_EQ(drawn->Width(), 160) << "sizes are still computed from the logical size";
    const Color red = svg->PixelAt(32, 32);
    EXPECT_NEAR(red.r, 1.0f, 0.01f);
    EXPECT_NEAR(red.g, 0.0f, 0.01f);
}

} // namespace

// Drawings arrive in another pixel order (SVG rasters are ABGR) and are converted: the
// drawing's own surface must go with the conversion, on every path a raster is made by.
TEST(LazyArt, ConvertedRastersLeaveNothingAllocatedOnceThePictureIsGone) {
    // Read as ABGR, 0xFF0000FF is opaque red. Had the conversion been skipped, the same bits read
    // as ARGB would be blue, and the red check below would fail.
    auto abgr = [](int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (s) SDL_FillRect(s, nullptr, 0xFF0000FFu);
        return s;
    };
    struct Path {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*use)(const std::shared_ptr<Texture>&);
    };
    const Path paths[] = {
        {"drawn when first read", [](const std::shared_ptr<Texture>& t) { (void)t->PixelWidth(); }},
        {"drawn on the worker",
         [](const std::shared_ptr<Texture>& t) {
             while (!t->RasteriseInBackground()) SDL_Delay(1);
         }},
        {"drawn again finer",
         [](const std::shared_ptr<Texture>& t) {
             const float scale = Texture::FirstRasterScale();
             // At scale 0.5 the first raster is 32 pixels wide, so the request for 64 has to draw
             // again and drop the first one. The scale is shared by the whole process and is put
             // back right after the read.
             Texture::SetFirstRasterScale(0.5f);
             (void)t->PixelWidth();
             Texture::SetFirstRasterScale(scale);
             EXPECT_TRUE(t->EnsureResolution(64, 64));
         }},
    };
    for (const Path& path : paths) {
        auto picture = Texture::Drawn(64, 64, abgr, "abgr");
        path.use(picture);  // a first use that leaves the worker and SDL settled
        picture.reset();
        // SDL counts the allocations still open in the whole process. The warm-up round has
        // already made whatever stays for good, so a difference after the second round belongs to
        // the picture.
        const int before = SDL_GetNumAllocations();
        picture = Texture::Drawn(64, 64, abgr, "abgr");
        path.use(picture);
        EXPECT_EQ(picture->PixelAt(1, 1).r, 1.0f) << path.name;
        picture.reset();
        EXPECT_EQ(SDL_GetNumAllocations(), before) << path.name;
    }
}

namespace {
// Atomic because the notice can count up on a worker thread while the test thread polls.
std::atomic<int> picturesIn{0};
// The notice comes just after the pixels are in.
int PicturesInBy(int expected) {
    // Gives up after 2000 waits of at least a millisecond. The count is returned either way, so a
    // timeout shows up as a wrong number in the caller's check.
    for (int i = 0; i < 2000 && picturesIn.load() < expected; ++i) SDL_Delay(1);
    return picturesIn.load();
}
} // namespace

// A screen's backdrop takes the worker a good while: the small pictures of the same frame
// are made beside it, not after it, and each says when it is in (the window draws then).
TEST(LazyArt, ALongDrawingOnTheWorkerDoesNotHoldUpTheSmallOnes) {
    if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "one worker thread on a machine this small";
    picturesIn = 0;
    Texture::SetBackgroundRasterNotice([] { ++picturesIn; });
    std::mutex lock;
    std::condition_variable changed;
    bool started = false, release = false;
    auto solid = [](int w, int h) {
        SDL_Surface* s = PixelOps::NewSurface(w, h);
        if (s) SDL_FillRect(s, nullptr, 0xFF20A040u);
        return s;
    };
    // Captures the test's local variables by reference, so the drawing must have finished before
    // the test returns; the wait for the backdrop near the end sees to that.
    auto backdrop = Texture::Drawn(64, 64, [&](int w, int h) {
        std::unique_lock held(lock);
        started = true;
        changed.notify_all();
        // Waiting gives the lock up, so the test thread can take it to set release. The condition
        // is checked first, so a release that came early is not missed.
        changed.wait(held, [&] { return release; });
        return solid(w, h);
    });
    // The first call only hands the work over and returns false; later calls return true once the
    // pixels are in.
    EXPECT_FALSE(backdrop->RasteriseInBackground());
    {
        std::unique_lock held(lock);
        // Goes on only when the backdrop is really occupying a worker. Otherwise the small
        // pictures could be finished before it began, and the test would prove nothing.
        ASSERT_TRUE(changed.wait_for(held, std::chrono::seconds(10), [&] { return started; }));
    }
    std::vector<std::shared_ptr<Texture>> small;
    for (int i = 0; i < 6; ++i) small.push_back(Texture::Drawn(16, 16, solid));
    std::size_t made = 0;
    for (int tries = 0; tries < 5000 && made < small.size(); ++tries) {
        // Every pass counts afresh, since a finished picture answers true each time and would
        // otherwise be counted again.
        made = 0;
        for (const auto& picture : small) made += picture->RasteriseInBackground() ? 1 : 0;
        if (made < small.size()) SDL_Delay(1);
    }
    EXPECT_EQ(made, small.size()) << "the small pictures waited for the long one";
    // Exactly six: the backdrop is still held, so it must not have given notice yet.
    EXPECT_EQ(PicturesInBy(int(small.size())), int(small.size()));
    EXPECT_FALSE(backdrop->IsRasterised());
    {
        std::lock_guard held(lock);
        // Set under the lock, so the worker cannot check the flag and fall asleep between this
        // change and the notification.
        release = true;
    }
    changed.notify_all();
    while (!backdrop->RasteriseInBackground()) SDL_Delay(1);
    EXPECT_EQ(backdrop->PixelAt(5, 5), PixelOps::Unpack(0xFF20A040u));
    EXPECT_EQ(PicturesInBy(int(small.size()) + 1), int(small.size()) + 1);
    // The notice belongs to the whole process; left in place, it would go on counting for rasters
    // of later tests.
    Texture::SetBackgroundRasterNotice(nullptr);
    Texture::StopBackgroundRasters();
}
