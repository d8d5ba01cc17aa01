#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace Tavrel::Engine {

class RasterWorker;

// Edges of a picture, in its pixels, that stay unstretched when it is drawn "sliced"
// (panels and buttons with rounded corners drawn at any size).
struct SliceBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SliceBorder&) const = default;
};

// A picture: pixels in memory (straight alpha, ARGB8888) and, made on first use, one
// SDL_Texture per SDL_Renderer that draws it. Pictures are shared (std::shared_ptr), so
// a sprite keeps its picture alive while it shows it.
//
// Vector pictures (SVG) and pictures drawn from code keep their source: they are rasterised
// only when first needed, at the window's scale (a 160-pixel candy is 80 pixels on a window
// half the size of the 1080 x 1920 canvas), and drawn again at a larger size when shown
// bigger than that, so they stay crisp on large windows and small on small ones. Their
// logical size (Width/Height, what sizes are computed from) never changes; only the
// raster (PixelWidth/PixelHeight) does.
class Texture {
public:
    // Draws the picture at `width` x `height` pixels; nullptr when it cannot.
    using RasterSource = std::function<SDL_Surface*(int width, int height)>;

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Takes ownership of `surface` (converted to ARGB8888 if needed); nullptr gives nullptr.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    // PNG (or anything SDL_image reads) or SVG at its own size; nullptr and `error` when the
    // file cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
    // SVG rasterised at `width` x `height` pixels (0 for either: keep the drawing's aspect).
    static std::shared_ptr<Texture> LoadSvgFile(const std::filesystem::path& file, int width, int height,
                                                std::string* error = nullptr);
    static std::shared_ptr<Texture> FromSvgText(std::string_view svg, int width, int height, std::string name = {});
    // A picture of `width` x `height` logical pixels whose pixels are drawn by `source` only
    // when first needed (drawn, or its pixels read), at the first-raster scale. With
    // `bleedEdges`, transparent pixels take the colour of their opaque neighbours.
    static std::shared_ptr<Texture> Drawn(int width, int height, RasterSource source, std::string name = {},
                                          bool bleedEdges = false);
    // The scale pictures with a source are first rasterised at, relative to their logical
    // size: the drawing code sets it from the window (the canvas's scale, at most 1).
    static void SetFirstRasterScale(float scale);
    static float FirstRasterScale();
    // A loud magenta and black check, so a missing picture shows on screen but never crashes.
    static std::shared_ptr<Texture> Placeholder(std::string name = "missing");

    const std::string& Name() const { return name; }
    // Logical size in pixels: at 100 pixels per unit, a 128 x 128 picture is 1.28 units wide.
    int Width() const { return logicalWidth; }
    int Height() const { return logicalHeight; }
    Vec2 Size() const { return {float(logicalWidth), float(logicalHeight)}; }
    // The raster actually held, which for vector pictures may be finer than the logical size.
    int PixelWidth() const { Realize(); return pixelWidth; }
    int PixelHeight() const { Realize(); return pixelHeight; }
    bool IsPlaceholder() const { return placeholder; }
    // Every pixel fully opaque: drawn without blending when untinted.
    bool IsOpaque() const { Realize(); return opaque; }
    // Can be rasterised again at any size (SVG, drawn from code).
    bool IsVector() const { return bool(source); }
    // Whether the pixels exist yet (pictures with a source wait for their first use).
    bool IsRasterised() const { return (surface != nullptr || pixelsDropped || !source) && !pixelsLetGo; }
    // Rasterises the picture on a thread of its own, so that the one drawing never waits for
    // it: true once the pixels are in, false while they are being made (ask again next
    // frame). Anything that needs the pixels sooner gets them at once, as always.
    // Given the size it is shown at (in pixels), it also grows the raster in the background
    // as EnsureResolution would.
    bool RasteriseInBackground(int shownWidth = 0, int shownHeight = 0) const;
    // Waits for the pictures being rasterised in the background and stops the thread (before
    // SDL closes). It starts again when asked for more.
    static void StopBackgroundRasters();
    // Called on the worker thread each time a picture made in the background is in (the
    // window wakes to draw the frame that waited for it); null for none.
    static void SetBackgroundRasterNotice(void (*notice)());
    SDL_Surface* Surface() const {
        Realize();
        RestorePixels();
        return surface;
    }
    // Unique to this picture and its current pixels: changes whenever the pixels do.
    std::uint64_t Serial() const { Realize(); return serial; }
    // Straight-alpha colour of a pixel of the raster (for tests and picking by alpha).
    Color PixelAt(int x, int y) const;

    float pixelsPerUnit = 100.0f;
    SliceBorder border;  // in logical pixels

    // Replaces the pixels (the surface is taken over); uploads made so far are dropped.
    void ReplaceSurface(SDL_Surface* newSurface);
    // For vector pictures: rasterises again when shown at more pixels than the raster has.
    // Grows only, in steps, capped, so a scale animation costs a few rasterisations at most.
    // Returns true when the raster changed.
    bool EnsureResolution(int wantWidth, int wantHeight);

    // The SDL_Texture of this picture for `renderer`, uploaded on first use and reused.
    SDL_Texture* Acquire(SDL_Renderer* renderer) const;
    // How many uploads this picture has had (a second one means its pixels changed or a new
    // renderer drew it).
    int UploadCount() const { return uploads; }
    static std::uint64_t TotalUploads();

    // A prepared copy of the picture for one way of drawing it (a size in pixels, a tint, a
    // slicing), made once that draw has repeated for a few frames. The software renderer
    // blits such a copy several times faster than it scales and tints on the fly; a picture
    // whose size or tint animates keeps being drawn directly. nullptr: draw directly.
    struct VariantKey {
        int width = 0;
        int height = 0;
        std::uint32_t tint = 0xFFFFFFFF;  // RGBA8
        SliceBorder slices;               // in destination pixels; zero for a plain stretch
        constexpr bool operator==(const VariantKey&) const = default;
    };
    // The copy of a picture of one plain colour is a strip of its first kPlainStripRows rows
    // (every row is the same): shorter than asked for, it is blitted again down the area it
    // covers, so a cover over the whole window costs kilobytes, not a window of pixels.
    static constexpr int kPlainStripRows = 32;
    SDL_Texture* AcquireVariant(SDL_Renderer* renderer, const VariantKey& key, std::uint64_t frame) const;
    // Bytes of the prepared copies made for `renderer`.
    static std::size_t PreparedBytes(SDL_Renderer* renderer);

    // Forgets every upload made on `renderer`, destroying them: call before the renderer is
    // destroyed (SDL frees a renderer's textures with it; a later renderer may even reuse
    // its address).
    static void ReleaseRenderer(SDL_Renderer* renderer);
    // While held, uploads that go away are destroyed only once the hold ends: a frame
    // recorded before it is drawn keeps every upload it named. Holds nest.
    static void HoldUploads(bool hold);
    // Seconds a frame may spend making prepared copies after its first (0: no limit, the
    // copies a frame makes then depend on nothing but what it draws).
    static void SetVariantTimeBudget(double seconds);
    static double VariantTimeBudget();
    // Prepared copies are made on the worker thread (and drawn directly until they are in).
    static void SetBackgroundWork(bool on);
    static bool BackgroundWork();
    // Drops prepared copies that have not been drawn for `maxIdleFrames` frames.
    static void TrimVariants(SDL_Renderer* renderer, std::uint64_t frame, std::uint64_t maxIdleFrames);
    // Pictures with a source, of at least `fromBytes` of pixels, that `renderer` drew but
    // whose pixels (Serial) are not in `shown` (sorted), let their pixels and uploads go:
    // a still screen keeps only what it shows. Shown again, each is drawn again at the size
    // it had, the same pixels (in the background where the drawing asks for it). Returns the
    // bytes let go.
    static std::size_t LetGoOfUnshown(SDL_Renderer* renderer, const std::vector<std::uint64_t>& shown,
                                      std::size_t fromBytes);

private:
    static std::shared_ptr<Texture> RasteriseFromSvgText(std::string_view svg, int width, int height, std::string name);
    struct Raster;
    struct Variant {
        VariantKey key;
        std::uint64_t firstFrame = 0;
        std::uint64_t lastFrame = 0;
        int streak = 0;
        SDL_Texture* texture = nullptr;
        std::shared_ptr<Raster> job;  // being made in the background
    };
    struct Upload {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        std::vector<Variant> variants;
        std::uint64_t countedFrame = 0;  // distinct ways of drawing it asked for in that frame
        int waysThisFrame = 0;
        int waysLastFrame = 0;
    };

    Texture(SDL_Surface* surface, std::string name);
    void Analyse();
    void Realize() const {
        if (!surface && source && !pixelsDropped) RealizeNow();
    }
    void RealizeNow() const;
    friend class RasterWorker;
    // The pixels of a finished raster become this picture's.
    void Adopt(Raster& raster) const;
    mutable std::shared_ptr<Raster> background;  // a raster being made on the worker thread
    mutable bool stopGrowing = false;             // a finer raster failed: keep this one
    // The raster a vector picture of `width` x `height` pixels grows to when shown at
    // `wantWidth` x `wantHeight`; false when it is fine as it is.
    bool GrownRaster(int wantWidth, int wantHeight, int& width, int& height) const;
    static void DestroyLater(SDL_Texture* texture);
    void DropUploads();
    // On the software renderer a picture's upload holds its only pixels: `surface` is then a
    // view of the upload's pixels, and `pixelsHeldBy` the renderer it belongs to. They are
    // copied back before that upload goes.
    SDL_Texture* UploadSharingPixels(SDL_Renderer* renderer) const;
    void TakePixelsBack() const;
    void ForgetSharedPixels() const;
    mutable SDL_Renderer* pixelsHeldBy = nullptr;
    // A picture with a source, once uploaded to a renderer that keeps its own copy (OpenGL,
    // Direct3D, Metal), holds no pixels of its own; they are drawn again if ever asked for.
    mutable bool pixelsDropped = false;
    // Not shown on a still screen: no pixels anywhere, not even in an upload, until shown again.
    mutable bool pixelsLetGo = false;
    bool LetPixelsGo(SDL_Renderer* renderer) const;
    // The pixels drawn again after they were let go.
    void TakeBack(Raster& raster) const;
    void RestorePixels() const;
    Upload* FindUpload(SDL_Renderer* renderer) const;
    SDL_Surface* BuildVariant(const VariantKey& key) const;
    std::shared_ptr<Raster> BuildVariantInBackground(const VariantKey& key) const;
    // The copy of the pixels the prepared copies being made in the background read.
    mutable std::weak_ptr<SDL_Surface> variantSource;
    mutable std::uint64_t variantSourceSerial = 0;

    std::string name;
    mutable SDL_Surface* surface = nullptr;
    mutable std::uint64_t serial = 0;
    RasterSource source;
    bool bleed = false;
    bool growsPastLogical = false;  // vector art: finer than its logical size when shown bigger
    int logicalWidth = 0;
    int logicalHeight = 0;
    mutable int pixelWidth = 0;
    mutable int pixelHeight = 0;
    bool placeholder = false;
    mutable bool opaque = false;
    mutable std::vector<Upload> uploadsByRenderer;
    mutable int uploads = 0;
};

} // namespace Tavrel::Engine
