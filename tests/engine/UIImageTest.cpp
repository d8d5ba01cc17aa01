/*
 * Checks the geometry of partly filled images and the rectangle a picture is drawn in. The fill
 * tests call ComputeFill with no world or canvas and judge the shape, given in a unit square, by
 * its area and bounds. The last test needs a real image on a canvas, since its sizes come from the
 * picture and the layout.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/TextureArt.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {
using Method = Image::FillMethod;
using Origin = Image::FillOrigin;

// Grows a box from the first point, so the shape needs at least one; with a count of 0 the result
// would mean nothing.
Rect BoundsOf(const Image::FillShape& s) {
    Rect r{s.points[0], s.points[0]};
    for (int i = 0; i < s.count; ++i) {
        const Vec2 p = s.points[std::size_t(i)];
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}
} // namespace

TEST(UIImage, FillAreaMatchesTheAmountForEveryMethod) {
    // The radial sweep crosses the square's corners at every eighth, where its area is exact.
    const float amounts[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
    for (Method method : {Method::Horizontal, Method::Vertical, Method::Radial360}) {
        // Each method gets all four origins, also those off its own axis, such as Horizontal from
        // Top; the area must still equal the amount.
        for (Origin origin : {Origin::Left, Origin::Right, Origin::Bottom, Origin::Top}) {
            for (bool clockwise : {true, false}) {
                for (float amount : amounts) {
                    SCOPED_TRACE(testing::Message() << int(method) << "/" << int(origin) << "/" << clockwise << "/" << amount);
                    EXPECT_NEAR(Image::Area(Image::ComputeFill(method, origin, clockwise, amount)), amount, 1e-4f);
                }
            }
        }
    }
    EXPECT_NEAR(Image::Area(Image::ComputeFill(Method::Radial360, Origin::Top, true, 1.7f)), 1.0f, 1e-4f);  // clamped
}

TEST(UIImage, FillsStartFromTheirOriginAndSweepTheWayAsked) {
    // A quarter measured from the right edge covers x 0.75 to 1.
    Rect r = BoundsOf(Image::ComputeFill(Method::Horizontal, Origin::Right, true, 0.25f));
    EXPECT_NEAR(r.min.x, 0.75f, 1e-5f);
    EXPECT_NEAR(r.max.x, 1.0f, 1e-5f);
    r = BoundsOf(Image::ComputeFill(Method::Vertical, Origin::Bottom, true, 0.4f));
    EXPECT_NEAR(r.max.y, 0.4f, 1e-5f);
    EXPECT_NEAR(r.min.y, 0.0f, 1e-5f);
    // A quarter from the top, clockwise, is the upper right quarter (y up).
    r = BoundsOf(Image::ComputeFill(Method::Radial360, Origin::Top, true, 0.25f));
    EXPECT_NEAR(r.min.x, 0.5f, 1e-5f);
    EXPECT_NEAR(r.min.y, 0.5f, 1e-5f);
    EXPECT_NEAR(r.max.x, 1.0f, 1e-5f);
    // ... and counter-clockwise, the upper left one.
    r = BoundsOf(Image::ComputeFill(Method::Radial360, Origin::Top, false, 0.25f));
    EXPECT_NEAR(r.max.x, 0.5f, 1e-5f);
    EXPECT_NEAR(r.min.x, 0.0f, 1e-5f);
}

TEST(UIImage, PreserveAspectFitsThePictureInsideTheRectangle) {
    World world;
    Canvas* canvas = UIFactory::CreateCanvas(world);
    Image* image = UIFactory::CreateImage(canvas->gameObject, "Logo", {400, 400}, {}, TextureArt::Solid(Color::White(), 200, 100));
    EXPECT_EQ(image->DrawRect().Size(), (Vec2{400, 400}));
    // The picture is 200 x 100, so the largest scale that fits 400 x 400 is min(400 / 200, 400 /
    // 100) = 2, giving 400 x 200, centred.
    image->preserveAspect = true;
    EXPECT_EQ(image->DrawRect().Size(), (Vec2{400, 200}));
    EXPECT_EQ(image->DrawRect().Center(), (Vec2{0, 0}));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRect().size, (Vec2{200, 100}));
}
