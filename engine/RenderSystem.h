#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Renderer.h"
#include "engine/UIGraphic.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Vertex;

namespace Tavrel::Engine {

// Draws a world into an SDL_Renderer: the main camera's background, the world's renderers
// by sortingOrder (ties in hierarchy order) through that camera, then every canvas by its
// sortingOrder. Pictures are uploaded to each renderer once and reused. Use one per
// window, every frame:
//     RenderSystem renderer;
//     renderer.Render(world, sdlRenderer, widthPx, heightPx);
// Its uploads go with it: destroy it before the SDL renderer it drew on, or call
// RenderSystem::ReleaseRenderer(sdlRenderer) before SDL_DestroyRenderer.
class RenderSystem final : public Painter, public CanvasPainter {
public:
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Render(World& world, SDL_Renderer* renderer, int widthPx, int heightPx);

    // Draws only where the picture changed since the last frame, onto a target that keeps
    // its pixels between frames (a window surface, a render texture). Off: every frame is
    // drawn whole. Either way the pixels come out the same.
    bool incremental = false;
    // The next frame is drawn whole (the target lost its pixels: a resize, an expose).
    void Invalidate() { invalidated = true; }
    // Where the last frame changed the target, in pixels; empty when nothing changed.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const std::vector<PixelRect>& LastDamage() const { return damage; }
    bool LastFrameChanged() const { return !damage.empty(); }
    // Seconds a frame may spend rasterising pictures shown for the first time (0: no limit).
    // A frame that needs more is not drawn: what it made is kept, the screen keeps the last
    // frame, and the next frame goes on where it stopped, so opening a screen full of new
    // art never freezes the window.
    double rasterBudget = 0.0;
    // Pictures shown for the first time are rasterised on a worker thread: the frame that
    // needs them is left undrawn (as for want of time) until they are in, and never waits.
    bool rasteriseInBackground = false;
    // Seconds a frame may spend making prepared copies beyond its first (0: no limit); the
    // rest are made in the next frames.
    double preparingBudget = 0.0;
    // The last frame was left undrawn for want of rasterising time.
    bool LastFrameDeferred() const { return deferred; }
    // Pixels drawn over in the last frame (the area of its damage).
    long long LastDamagedPixels() const;
    struct Command;  // one recorded drawing call

    // What is drawn where there is no camera.
    Color clearColor = Color::Black();
    // On the software renderer, sprites and panels drawn the same way for a few frames are
    // resized and tinted once ahead of time (much faster to blit).
    bool usePreparedCopies = true;
    // On the software renderer, a picture drawn at another size than its own is drawn from a
    // copy of it stretched whole to that size (the same pixels as SDL scaling it), so that
    // it can be drawn in parts and again without scaling it again. Off: SDL scales it.
    bool useStretchedCopies = true;
    // Where a small part moves over layers that stay still (a hint's wiggle over the board),
    // the still layers under it are drawn once, kept as pixels, and copied back under it
    // each frame it moves. Off: they are drawn again every time.
    bool keepStillLayers = true;

    struct Stats {
        int renderers = 0;    // world renderers drawn
        int graphics = 0;     // UI graphics drawn
        int blits = 0;        // direct copies
        int preparedBlits = 0;  // copies of prepared pictures
        int canvases = 0;
        int stillLayersKept = 0;    // areas whose still layers were drawn and kept
        int stillLayersCopied = 0;  // areas drawn over still layers kept before
    };
    const Stats& LastFrameStats() const { return stats; }
    // Bytes of the stretched copies kept for the next frames.
    std::size_t StretchedBytes() const { return stretchedBytes; }
    // The screen has gone still: the copies made for drawing pictures at other sizes that the
    // last frame did not draw (a popup's opening sizes, the screen before) are let go, and
    // so are the pixels of the large pictures with a source it does not show.
    void Settle();
    struct Stretched;

    // Forgets every picture uploaded to `renderer`: call before destroying it.
    static void ReleaseRenderer(SDL_Renderer* renderer);

    // Painter: world units through the camera. A negative size mirrors the quad.
    void DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float degrees, Color tint) override;
    // CanvasPainter: element space through `toScreen`.
    void DrawImage(const Texture* texture, const Affine2& toScreen, Rect local, Rect uv, Color tint) override;
    void DrawSliced(const Texture* texture, const Affine2& toScreen, Rect local, float borderScale,
                    Color tint) override;
    void DrawPolygon(const Texture* texture, const Affine2& toScreen, const Vec2* points, const Vec2* uvs, int count,
                     Color tint) override;
    bool MayRasterise() override;
    void Deferred() override { deferred = true; }

private:
    struct Blit;
    void DrawWorld(World& world);
    void DrawCanvases(World& world);
    void Copy(const Texture* texture, const Blit& blit);
    bool TryPrepared(const Texture* texture, const SDL_FRect& dst, const Blit& blit);
    void SetClip(const Rect* clip);
    // Narrows the clip to a world area seen through the camera.
    void ClipToWorld(const Rect& area);
    void Record(Command command);
    void DropCovered(const PixelRect& whole);
    void FindDamage();
    // Draws the commands [from, to) that touch `area`, cut to it.
    void Execute(const PixelRect& area, std::size_t from, std::size_t to);
    // Draws the area over its still layers, kept or drawn and kept now; false when they are
    // not worth keeping (then nothing was drawn).
    bool DrawOverStillLayers(const PixelRect& area);
    void DropStillLayers(bool all);
    void SeenBound(SDL_Texture* copy, const PixelRect& region);
    struct StillLayers;
    std::vector<StillLayers> stillLayers;
    std::size_t stillLayersBytes = 0;
    std::uint64_t keepingPausedUntil = 0;  // a frame
    std::vector<std::uint8_t> unchanged;  // per command of the frame: as in the last one
    void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float limit, int depth);

    // A picture that is not rasterised yet and may not be now: the frame is deferred.
    bool Defer(const Texture* texture);

    // On the software renderer, a copy drawn at another size than its source is drawn from a
    // copy stretched whole to that size, blitted 1:1: the same pixels SDL makes when it
    // scales the copy uncut, but under any cut, and kept for the frames that draw it again.
    SDL_Texture* StretchedCopy(const Command& c);
    // Blits a copy 1:1 into `d`, a strip down it (within `area`).
    void CopyDown(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& d, int flip, const PixelRect& area);
    void DropStretched(bool all);
    std::size_t StretchedBudget() const;
    std::vector<Stretched> stretched;
    // A turned copy drawn in several areas of a frame is turned once, into a picture of its
    // own (the one SDL turns it into) blitted 1:1 into each area.
    SDL_Texture* TurnedCopy(const Command& c, int& x, int& y);
    struct Turned {
        const Command* command = nullptr;
        SDL_Texture* copy = nullptr;
        int x = 0, y = 0;
    };
    std::vector<Turned> turned;
    std::size_t stretchedBytes = 0;

    SDL_Renderer* target = nullptr;
    std::vector<SDL_Renderer*> drawnOn;
    bool deferred = false;
    bool rasterisedThisFrame = false;
    std::uint64_t rasterDeadline = 0;  // in SDL performance counter ticks
    Vec2 screen;
    bool software = false;
    std::uint64_t frame = 0;
    Stats stats;

    // The camera's mapping of world units to pixels.
    Vec2 eye;
    Vec2 viewCenter;
    float pixelsPerUnit = 1.0f;

    bool clipOn = false;
    int clip[4] = {0, 0, 0, 0};

    std::shared_ptr<Texture> white;
    struct Sorted {
        int order;
        std::size_t index;
        Renderer* renderer;
        const WorldClip* clip;
    };
    std::vector<Sorted> sorted;
    std::vector<Canvas*> canvases;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // The frame is recorded first, compared with the last one, then drawn where it differs.
    std::vector<Command> commands;
    std::vector<Command> previous;
    std::vector<SDL_Vertex> geometry;  // the triangles of polygon commands
    std::vector<SDL_Vertex> previousGeometry;
    std::vector<PixelRect> damage;
    SDL_Renderer* previousTarget = nullptr;
    Vec2 previousScreen;
    bool invalidated = true;
};

} // namespace Tavrel::Engine
