/*
 * Builds a small scene of three candies and a titled banner, saves it to a PNG without a window,
 * and reads the file back to judge it by its pixels. The checks go from size, to number of
 * colours, to single points whose colour the scene dictates. A save that must fail comes last.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/PixelOps.h"
#include "engine/Platform.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/TextureArt.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

// A tiny scene saved headless: the picture must exist and show the scene, not a blank.
TEST(GraphicsScreenshot, SavesAPngOfTheScene) {
    World world;
    auto* camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->gameObject->tag = "MainCamera";
    camera->backgroundColor = Color::Hex(0x1B2440);
    const Color colours[] = {Color::Hex(0xE84A5F), Color::Hex(0x3FA7F5), Color::Hex(0x5CD65C)};
    for (int i = 0; i < 3; ++i) {
        ShapeStyle style;
        style.fill = colours[i];
        style.outlineWidth = 3;
        style.outline = Color::Lerp(colours[i], Color::Black(), 0.5f);
        style.gloss = 1;
        GameObject* candy = world.CreateObject("Candy");
        // i = 0, 1, 2 gives x = -1.5, 0, 1.5, so the blue candy sits at the origin, where the
        // middle check below looks for it.
        candy->transform.localPosition = {float(i - 1) * 1.5f, 0};
        candy->AddComponent<Sprite>(TextureArt::Circle(128, style))->size = {1.3f, 1.3f};
    }
    Canvas* canvas = UIFactory::CreateCanvas(world);
    auto panel = TextureArt::RoundedRect(96, 96, 32, {Color::Hex(0xFFF4E0), Color::Hex(0xF0C890), 4, Color::Hex(0x8A4B1F)});
    Image* banner = UIFactory::CreateImage(canvas->gameObject, "Banner", {900, 220}, {0, 700}, panel);
    banner->type = Image::Type::Sliced;
    Text* title = UIFactory::CreateText(banner->gameObject, "Title", "Level 1", 96, {860, 200}, {}, Color::White());
    title->outlineColor = Color::Hex(0x8A4B1F);
    title->outlineWidth = 5;

    const auto path = std::filesystem::temp_directory_path() / ("m3_screenshot_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(SaveScreenshot(world, path.string(), 540, 960, &error)) << error;
    EXPECT_EQ(world.platform.screenWidth, 540);

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = PixelOps::ToArgb(loaded);
    EXPECT_EQ(argb->w, 540);
    EXPECT_EQ(argb->h, 960);
    EXPECT_GT(PixelOps::CountColours(argb, 50), 20);  // shading, outlines, letters: far from blank
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels. Nothing checks bounds: points must lie inside 540 x 960.
    auto at = [&](Vec2 p) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 int(p.y) * argb->pitch);
        return PixelOps::Unpack(row[int(p.x)]);
    };
    const Color corner = at({2, 958});
    EXPECT_NEAR(corner.b, camera->backgroundColor.b, 0.02f);
    // The candy is 1.3 units wide, so 0.3 below its centre is well inside its 0.65 radius.
    const Color middle = at(camera->WorldToScreen({0, -0.3f}));  // the blue candy's lower half
    EXPECT_GT(middle.b, middle.r);
    // ToArgb may hand back the surface it was given; freeing both then would free it twice.
    if (argb != loaded) SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    if (!std::getenv("M3_KEEP_SCREENSHOT")) std::filesystem::remove(path);

    EXPECT_FALSE(SaveScreenshot(world, "/nonexistent-root-dir/x/y.png", 0, 0, &error));
    EXPECT_FALSE(error.empty());
}
