/*
 * Checks that drawing only the changed parts of a frame gives exactly the pixels of drawing all of
 * it. One world is rendered into two offscreen targets after each step, one of them with
 * incremental rendering on, and the two surfaces are compared byte for byte. The scene has
 * translucent still layers below and above one moving piece, so a layer blended twice or left out
 * changes the colours. Counters from the incremental renderer show whether the still layers were
 * reused or drawn again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/Camera.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/TextureArt.h"
#include "engine/World.h"

using namespace Tavrel::Engine;

namespace {

// Both targets must have the same size, since the first alone sets the bounds. Rows are compared
// one by one at 4 bytes a pixel, because a row may be padded beyond its visible width.
bool SamePixels(const OffscreenTarget& a, const OffscreenTarget& b) {
    const SDL_Surface* sa = a.Surface();
    const SDL_Surface* sb = b.Surface();
    for (int y = 0; y < sa->h; ++y) {
        if (std::memcmp(static_cast<const char*>(sa->pixels) + y * sa->pitch,
                        static_cast<const char*>(sb->pixels) + y * sb->pitch, std::size_t(sa->w) * 4) != 0)
            return false;
    }
    return true;
}

// Translucent layers stacked under a piece that wiggles (turns and swells a little), as a
// hinted candy does over the board's cells, and one over it: a 200 x 400 window, 40 pixels a world unit.
class StillLayers : public ::testing::Test {
protected:
    StillLayers() : whole(200, 400), changes(200, 400) {
        auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x102030);
        Layer(TextureArt::LinearGradient(64, 64, Color::Hex(0xFF0000, 0.5f), Color::Hex(0x0000FF, 0.75f)), {0, 0}, {4, 8}, 0);
        Layer(TextureArt::RadialGradient(64, Color::Hex(0xFFFF00), Color::Hex(0x00FF00, 0.125f)), {0, 1}, {3, 3}, 1);
        // Kept in a member so that a test can change its colour later; it lies below the piece.
        cell = Layer(TextureArt::Solid(Color::Hex(0xFFFFFF, 0.375f)), {0.3f, 0.4f}, {2, 2}, 2);
        piece = Layer(TextureArt::RadialGradient(48, Color::Hex(0xFF8800), Color::Hex(0xFF0088, 0.25f)), {0.2f, 0.5f},
                      {1.5f, 1.5f}, 3);
        // A still veil over part of the piece.
        Layer(TextureArt::Solid(Color::Hex(0x202020, 0.5f)), {0.9f, 0.0f}, {1.2f, 3.0f}, 4);
        // Only this target draws incrementally; the other one stays the reference.
        changes.Renderer().incremental = true;
    }
    Sprite* Layer(std::shared_ptr<Texture> picture, Vec2 at, Vec2 size, int order) {
        GameObject* o = world.CreateObject("Layer");
        o->transform.localPosition = at;
        auto* s = o->AddComponent<Sprite>(std::move(picture));
        s->size = size;
        s->sortingOrder = order;
        return s;
    }
    // Draws a frame both whole and only where it changed; the pixels must agree.
    ::testing::AssertionResult Frame() {
        // The world moves once and is then drawn twice, so both targets show the same moment.
        world.Step(1.0f / 60.0f);
        whole.Render(world);
        changes.Render(world);
        const auto& stats = changes.Renderer().LastFrameStats();
        // Summed over all frames of one test; each test has its own fixture, so the totals begin
        // at 0.
        kept += stats.stillLayersKept;
        copied += stats.stillLayersCopied;
        if (SamePixels(whole, changes)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "frame at " << world.clock.time << " s differs";
    }
    // Depends on the frame number alone, so each run shows the same motion: a turn of at most 10
    // either way and a scale between 1 and 1.08. Frame 0 is the rest position.
    void Wiggle(int frame) {
        const float t = float(frame) / 60.0f;
        piece->gameObject->transform.localRotation = 10.0f * std::sin(t * 12.0f);
        const float swell = 1.0f + 0.08f * std::abs(std::sin(t * 6.0f));
        piece->gameObject->transform.localScale = {swell, swell};
    }

    World world;
    OffscreenTarget whole, changes;
    Sprite* cell = nullptr;
    Sprite* piece = nullptr;
    int kept = 0, copied = 0;
};

} // namespace

TEST_F(StillLayers, AreDrawnOnceUnderAWigglingPieceAndGiveThePixelsOfDrawingThemAgain) {
    ASSERT_TRUE(whole.IsValid() && changes.IsValid());
    for (int frame = 0; frame < 60; ++frame) {
        Wiggle(frame);
        // Stops at the first frame that differs, so the message names the moment where the two
        // ways of drawing part.
        ASSERT_TRUE(Frame());
    }
    // Together the bounds leave some slack: of 60 frames, a few may go to keeping the layers and
    // at least 50 must reuse them.
    EXPECT_LE(kept, 3) << "the layers under the piece are drawn and kept a few times at most";
    EXPECT_GE(copied, 50) << "and copied back under it in the other frames";

    // A layer under the piece changes: what was kept of it is not used again.
    cell->color = Color::Hex(0xFF00FF, 0.625f);
    Wiggle(60);
    ASSERT_TRUE(Frame());
    // Read after the frame that shows the new colour, so the increase has to come from the 29
    // frames that follow.
    const int keptBefore = kept;
    for (int frame = 61; frame < 90; ++frame) {
        Wiggle(frame);
        ASSERT_TRUE(Frame());
    }
    EXPECT_GT(kept, keptBefore) << "kept again with the new colour";
}

TEST_F(StillLayers, ThatTurnOffDrawTheSamePixels) {
    ASSERT_TRUE(whole.IsValid() && changes.IsValid());
    // Incremental drawing stays on; only the reuse of still layers is off. Both counters must stay
    // at 0 and the pixels must still agree.
    changes.Renderer().keepStillLayers = false;
    for (int frame = 0; frame < 20; ++frame) {
        Wiggle(frame);
        ASSERT_TRUE(Frame());
    }
    EXPECT_EQ(kept + copied, 0);
}
