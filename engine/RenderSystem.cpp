#include "engine/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/Camera.h"
#include "engine/RenderCommand.h"
#include "engine/Canvas.h"
#include "engine/PixelOps.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
#include "engine/UIWalk.h"
#include "engine/WorldClip.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {

SDL_Color Color8(Color c) {
    auto to8 = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

std::uint32_t Rgba8(SDL_Color c) {
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

constexpr double kDegrees = 180.0 / std::numbers::pi;

// The software renderer's triangle filler overflows on big triangles of big pictures;
// triangles are split until their box times the picture's size stays well below that.
constexpr float kTriangleLimit = 2.5e8f;

} // namespace

// One copy of (a part of) a picture into the target.
struct RenderSystem::Blit {
    bool hasSource = false;
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0.0;  // clockwise on screen
    int flip = SDL_FLIP_NONE;
    Color tint = Color::White();
    bool mayPrepare = false;
    SliceBorder slices;  // destination pixels, for a prepared nine-slice
};

struct RenderSystem::Stretched {
    SDL_Texture* source = nullptr;
    std::uint64_t serial = 0;
    SDL_Rect part{};  // of the source; w == 0: all of it
    int width = 0, height = 0;
    SDL_Texture* copy = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    bool kept = false;  // within the budget; otherwise dropped after the frame
};

namespace {

using PixelRect = RenderSystem::PixelRect;

// Stretched copies are kept up to one screen's worth of pixels (what a screen can show at
// once; a breathing title's sizes beyond that are stretched again when they come round),
// at most 12 MB, while drawn within the last 90 frames.
constexpr std::size_t kStretchedScreens = 1;
constexpr std::size_t kStretchedMostBytes = std::size_t(12) << 20;
constexpr std::uint64_t kStretchedIdleFrames = 90;
// Pictures from this size up that a still screen does not show let their pixels go.
constexpr std::size_t kLetGoFromBytes = 256 * 1024;

// Every drawing system, so that a renderer going away takes its stretched copies with it.
std::vector<RenderSystem*>& Systems() {
    static std::vector<RenderSystem*> systems;
    return systems;
}

using namespace PixelRects;

long long Area(const PixelRect& r) { return Empty(r) ? 0 : (long long)r.w * r.h; }

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A rectangle of pixels around a float one, one pixel wider on every side for filtering.
PixelRect Around(float x0, float y0, float x1, float y1) {
    const int ix0 = int(std::floor(x0)) - 1, iy0 = int(std::floor(y0)) - 1;
    const int ix1 = int(std::ceil(x1)) + 1, iy1 = int(std::ceil(y1)) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

} // namespace

RenderSystem::RenderSystem() : white(TextureArt::Solid(Color::White(), 8, 8)) { Systems().push_back(this); }

RenderSystem::~RenderSystem() {
    std::erase(Systems(), this);
    DropStretched(true);
    DropStillLayers(true);
    // SDL frees a renderer's textures with it, so ours must go while it still lives.
    for (SDL_Renderer* r : drawnOn) Texture::ReleaseRenderer(r);
}

void RenderSystem::ReleaseRenderer(SDL_Renderer* renderer) {
    for (RenderSystem* system : Systems()) {
        if (system->target == renderer) {
            system->DropStretched(true);
            system->DropStillLayers(true);
        }
    }
    Texture::ReleaseRenderer(renderer);
}

std::size_t RenderSystem::StretchedBudget() const {
    return std::min(kStretchedMostBytes, kStretchedScreens * std::size_t(std::max(0.0f, screen.x * screen.y)) * 4);
}

void RenderSystem::DropStretched(bool all) {
    const std::size_t budget = StretchedBudget();
    std::erase_if(stretched, [&](Stretched& s) {
        const bool drop = all || !s.kept || s.lastFrame + kStretchedIdleFrames < frame || stretchedBytes > budget;
        if (!drop) return false;
        if (s.kept) stretchedBytes -= s.bytes;
        SDL_DestroyTexture(s.copy);
        return true;
    });
}

namespace {
bool StretchedFor(const RenderSystem::Stretched& s, const RenderSystem::Command& c) {
    const SDL_Rect part = c.hasSource ? c.source : SDL_Rect{0, 0, 0, 0};
    return s.source == c.texture && s.serial == c.serial && s.width == int(c.dest.w) && s.height == int(c.dest.h) &&
           s.part.x == part.x && s.part.y == part.y && s.part.w == part.w && s.part.h == part.h;
}
} // namespace

void RenderSystem::Settle() {
    if (!target) return;
    // The last frame's copies are the ones the still screen shows (drawn or not where it
    // changed); the others (a popup's opening sizes, another screen's) go.
    std::erase_if(stretched, [&](Stretched& s) {
        for (const Command& c : previous) {
            if (c.picture && StretchedFor(s, c)) return false;
        }
        if (s.kept) stretchedBytes -= s.bytes;
        SDL_DestroyTexture(s.copy);
        return true;
    });
    if (software) Texture::TrimVariants(target, frame, 0);
    // So do the large pictures it does not show (the screen before, a closed popup's frame):
    // shown again, they are drawn again from their source.
    std::vector<std::uint64_t> shown;
    shown.reserve(previous.size());
    for (const Command& c : previous) shown.push_back(c.serial);
    std::sort(shown.begin(), shown.end());
    Texture::LetGoOfUnshown(target, shown, kLetGoFromBytes);
}

SDL_Texture* RenderSystem::StretchedCopy(const Command& c) {
    const int w = int(c.dest.w), h = int(c.dest.h);
    const SDL_Rect part = c.hasSource ? c.source : SDL_Rect{0, 0, 0, 0};
    for (Stretched& s : stretched) {
        if (StretchedFor(s, c)) {
            s.lastFrame = frame;
            return s.copy;
        }
    }
    SDL_Surface* from = c.picture->Surface();
    if (!from) return nullptr;
    // A plain colour stretches to that colour in every pixel: a strip of it is blitted down.
    const int rows = PixelOps::IsPlain(from) ? std::min(h, Texture::kPlainStripRows) : h;
    SDL_Texture* copy = SDL_CreateTexture(target, from->format->format, SDL_TEXTUREACCESS_STREAMING, w, rows);
    if (!copy) return nullptr;
    SDL_Surface* into = nullptr;
    bool made = SDL_LockTextureToSurface(copy, nullptr, &into) == 0;
    if (made) {
        // As SDL stretches a copy it scales before blitting it: untinted, the tint and the
        // blending are the blit's.
        made = SDL_SoftStretchLinear(from, c.hasSource ? &c.source : nullptr, into, nullptr) == 0;
        SDL_UnlockTexture(copy);
    }
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    Stretched s;
    s.source = c.texture;
    s.serial = c.serial;
    s.part = part;
    s.width = w;
    s.height = h;
    s.copy = copy;
    s.bytes = std::size_t(w) * std::size_t(rows) * 4;
    s.lastFrame = frame;
    s.kept = stretchedBytes + s.bytes <= StretchedBudget();
    if (s.kept) stretchedBytes += s.bytes;
    stretched.push_back(s);
    return copy;
}

SDL_Texture* RenderSystem::TurnedCopy(const Command& c, int& x, int& y) {
    for (const Turned& t : turned) {
        if (t.command == &c) {
            x = t.x;
            y = t.y;
            return t.copy;
        }
    }
    // SDL turns the copy into a picture of its own, placed by the copy's whole-pixel corner,
    // and blends that: turned here with nothing under it (blending off copies its pixels as
    // they are), the same picture is blended 1:1 wherever it is needed.
    const int side = int(std::ceil(std::hypot(c.dest.w, c.dest.h))) + 4;
    const int margin = (side - int(c.dest.w)) / 2, marginY = (side - int(c.dest.h)) / 2;
    SDL_Texture* copy = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    if (!copy) return nullptr;
    SDL_Texture* screenTarget = SDL_GetRenderTarget(target);
    if (SDL_SetRenderTarget(target, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetRenderDrawColor(target, 0, 0, 0, 0);
    SDL_RenderClear(target);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    const SDL_FRect at{float(margin), float(marginY), c.dest.w, c.dest.h};
    SDL_RenderCopyExF(target, c.texture, c.hasSource ? &c.source : nullptr, &at, c.angle, nullptr, SDL_RendererFlip(c.flip));
    SDL_SetRenderTarget(target, screenTarget);
    x = int(c.dest.x) - margin;
    y = int(c.dest.y) - marginY;
    turned.push_back({&c, copy, x, y});
    return copy;
}

void RenderSystem::Render(World& world, SDL_Renderer* renderer, int widthPx, int heightPx) {
    if (!renderer || widthPx <= 0 || heightPx <= 0) return;
    World::Scope scope(world);
    target = renderer;
    if (std::find(drawnOn.begin(), drawnOn.end(), renderer) == drawnOn.end()) drawnOn.push_back(renderer);
    screen = {float(widthPx), float(heightPx)};
    ++frame;
    stats = {};
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    commands.clear();
    geometry.clear();
    clipOn = false;
    deferred = false;
    rasterisedThisFrame = false;
    rasterDeadline = rasterBudget > 0.0 ? SDL_GetPerformanceCounter() +
                                              Uint64(rasterBudget * double(SDL_GetPerformanceFrequency()))
                                        : 0;
    // Pictures first needed by this frame are rasterised at the window's scale of the
    // 1080 x 1920 canvas, not at their full size.
    struct FrameScope {
        float saved = Texture::FirstRasterScale();
        double savedBudget = Texture::VariantTimeBudget();
        bool savedBackground = Texture::BackgroundWork();
        FrameScope(double budget, bool background) {
            Texture::HoldUploads(true);
            Texture::SetVariantTimeBudget(budget);
            Texture::SetBackgroundWork(background);
        }
        ~FrameScope() {
            Texture::SetFirstRasterScale(saved);
            Texture::SetVariantTimeBudget(savedBudget);
            Texture::SetBackgroundWork(savedBackground);
            Texture::HoldUploads(false);
        }
    } frameScope(preparingBudget, rasteriseInBackground);
    Texture::SetFirstRasterScale(std::min(1.0f, std::min(float(widthPx) / 1080.0f, float(heightPx) / 1920.0f)));

    Camera* camera = Camera::Main(world);
    auto fill = [this](const PixelRect& r, SDL_Color c) {
        Command f;
        f.kind = Command::Kind::Fill;
        f.blend = SDL_BLENDMODE_NONE;
        f.mod = {c.r, c.g, c.b, 255};
        f.dest = {float(r.x), float(r.y), float(r.w), float(r.h)};
        f.bounds = r;
        Record(f);
    };
    const PixelRect whole{0, 0, widthPx, heightPx};
    if (camera) {
        const Rect view = camera->PixelRect(screen);
        const bool letterboxed = view.min != Vec2{} || view.max != screen;
        const SDL_Color bg = Color8(camera->backgroundColor.WithAlpha(1.0f));
        if (letterboxed) {
            fill(whole, Color8(camera->letterboxColor.WithAlpha(1.0f)));
            const int x0 = int(std::lround(view.min.x)), y0 = int(std::lround(view.min.y));
            fill({x0, y0, int(std::lround(view.max.x)) - x0, int(std::lround(view.max.y)) - y0}, bg);
            const Rect clipRect = view;
            SetClip(&clipRect);
        } else {
            fill(whole, bg);
        }
        eye = camera->GetTransform().Position();
        viewCenter = view.Center();
        pixelsPerUnit = camera->PixelsPerUnit(screen);
        DrawWorld(world);
        SetClip(nullptr);
    } else {
        fill(whole, Color8(clearColor.WithAlpha(1.0f)));
    }
    DrawCanvases(world);
    SetClip(nullptr);
    // A picture whose pixels changed after a copy of it was recorded (drawn finer for a
    // later, bigger copy) is drawn from the upload that copy named, as SDL scales it; so is
    // one whose pixels are not laid out as the upload's.
    for (Command& c : commands) {
        if (!c.picture) continue;
        int w = 0, h = 0;
        Uint32 format = 0;
        const SDL_Surface* from = c.picture->Serial() == c.serial ? c.picture->Surface() : nullptr;
        if (!from || SDL_QueryTexture(c.texture, &format, nullptr, &w, &h) != 0 || w != from->w || h != from->h ||
            from->format->format != format || from->format->BytesPerPixel != 4 || format == SDL_PIXELFORMAT_ARGB2101010) {
            c.picture = nullptr;
            c.exact = false;
        }
    }

    DropCovered(whole);
    damage.clear();
    if (deferred) {
        // The screen keeps the last frame; the next one is compared with that.
        commands.clear();
        geometry.clear();
        return;
    }
    const bool full = !incremental || invalidated || renderer != previousTarget || screen != previousScreen;
    if (full) damage.push_back(whole);
    else FindDamage();
    if (!damage.empty()) {
        if (software && damage.size() > 1) {
            for (Command& c : commands) {
                if (c.kind != Command::Kind::Copy || c.wholePixels || c.blend != SDL_BLENDMODE_BLEND ||
                    (c.angle == 0.0 && c.flip == SDL_FLIP_NONE))
                    continue;
                for (const PixelRect& area : damage) c.areas += Overlap(c.bounds, c.clipped ? Intersect(c.clip, area) : area);
            }
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        for (const PixelRect& area : damage) {
            if (full || !keepStillLayers || !DrawOverStillLayers(area)) Execute(area, 0, commands.size());
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    for (const Turned& t : turned) SDL_DestroyTexture(t.copy);
    turned.clear();
    DropStretched(false);
    DropStillLayers(full);
    previous.swap(commands);
    previousGeometry.swap(geometry);
    previousTarget = renderer;
    previousScreen = screen;
    invalidated = false;
    // Prepared copies nobody drew for a few seconds are let go.
    if (software && frame % 120 == 0) Texture::TrimVariants(renderer, frame, 180);
}

long long RenderSystem::LastDamagedPixels() const {
    long long total = 0;
    for (const PixelRect& r : damage) total += Area(r);
    return total;
}

// What is drawn before an opaque picture over the whole screen (the loading overlay, once it
// has faded in) is never seen: it is neither drawn nor compared, so a scene moving behind a
// cover costs nothing.
void RenderSystem::DropCovered(const PixelRect& whole) {
    for (std::size_t i = commands.size(); i-- > 1;) {
        const Command& c = commands[i];
        const bool covers = c.bounds.x == whole.x && c.bounds.y == whole.y && c.bounds.w == whole.w &&
                            c.bounds.h == whole.h;
        const bool opaque = c.kind == Command::Kind::Fill ||
                            (c.kind == Command::Kind::Copy && c.blend == SDL_BLENDMODE_NONE && c.angle == 0.0);
        if (covers && opaque) {
            commands.erase(commands.begin(), commands.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

void RenderSystem::Record(Command c) {
    if (clipOn) {
        c.clipped = true;
        c.clip = {clip[0], clip[1], clip[2], clip[3]};
        c.bounds = Intersect(c.bounds, c.clip);
    }
    c.bounds = Intersect(c.bounds, {0, 0, int(screen.x), int(screen.y)});
    if (Empty(c.bounds)) return;
    commands.push_back(c);
}

void RenderSystem::CopyDown(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& d, int flip,
                            const PixelRect& area) {
    int rows = 0;
    // A strip (the copy of a plain colour) shorter than the area is blitted again down it,
    // where the area being drawn is: each pixel comes out as from one copy of the whole.
    if (src || SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &rows) != 0 || rows <= 0 || rows >= d.h) rows = d.h;
    const int top = std::max(d.y, area.y), bottom = std::min(d.y + d.h, area.y + area.h);
    for (int y = d.y; y < d.y + d.h; y += rows) {
        const int h = std::min(rows, d.y + d.h - y);
        if (rows < d.h && (y + h <= top || y >= bottom)) continue;
        const SDL_Rect part{0, 0, d.w, h};
        const SDL_Rect at{d.x, y, d.w, h};
        const SDL_Rect* from = rows < d.h ? &part : src;
        const SDL_Rect* into = rows < d.h ? &at : &d;
        if (flip != SDL_FLIP_NONE) SDL_RenderCopyEx(target, texture, from, into, 0.0, nullptr, SDL_RendererFlip(flip));
        else SDL_RenderCopy(target, texture, from, into);
    }
}


void RenderSystem::FindDamage() {
    const std::size_t n = commands.size(), m = previous.size();
    auto same = [&](std::size_t i, std::size_t j) { return SameCommand(commands[i], geometry, previous[j], previousGeometry); };
    std::size_t head = 0;
    while (head < n && head < m && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
    std::vector<PixelRect> found;
    unchanged.assign(n, 1);
    if (n - head - tail == m - head - tail) {
        for (std::size_t i = head; i < n - tail; ++i) {
            if (same(i, i)) continue;
            unchanged[i] = 0;
            found.push_back(commands[i].bounds);
            found.push_back(previous[i].bounds);
        }
    } else {
        std::fill(unchanged.begin() + std::ptrdiff_t(head), unchanged.begin() + std::ptrdiff_t(n - tail), 0);
        for (std::size_t i = head; i < n - tail; ++i) found.push_back(commands[i].bounds);
        for (std::size_t j = head; j < m - tail; ++j) found.push_back(previous[j].bounds);
    }
    if (found.empty()) return;

    const PixelRect whole{0, 0, int(screen.x), int(screen.y)};
    // Overlapping areas merge where one box costs no more than the two (each area is drawn
    // again from the bottom, so an overlap drawn twice comes out the same); a picture that
    // would come out differently when cut by the area (scaled on the software renderer)
    // pulls the whole of itself in.
    constexpr std::size_t kMaxAreas = 24;
    // Each area takes in the later ones it merges with as it goes; the rounds go on until
    // one merges nothing (an area grown may now take one it passed). Starting over after
    // every merge instead cost a burst of sparks some 30 ms a frame.
    auto merge = [&](std::vector<PixelRect>& areas) {
        bool changed = true;
        while (changed) {
            changed = false;
            for (std::size_t i = 0; i < areas.size(); ++i) {
                for (std::size_t j = i + 1; j < areas.size();) {
                    if (!Overlap(areas[i], areas[j]) ||
                        (!Contains(areas[i], areas[j]) && !Contains(areas[j], areas[i]) &&
                         Area(Union(areas[i], areas[j])) > Area(areas[i]) + Area(areas[j]))) {
                        ++j;
                        continue;
                    }
                    areas[i] = Union(areas[i], areas[j]);
                    areas.erase(areas.begin() + std::ptrdiff_t(j));
                    changed = true;
                }
            }
        }
        if (areas.size() > kMaxAreas) {
            PixelRect all{};
            for (const PixelRect& r : areas) all = Union(all, r);
            areas.assign(1, all);
        }
    };
    for (PixelRect& r : found) r = Intersect(r, whole);
    std::erase_if(found, [](const PixelRect& r) { return Empty(r); });
    merge(found);
    for (int round = 0; round < 8; ++round) {
        bool grew = false;
        for (const Command& c : commands) {
            if (c.exact) continue;
            for (PixelRect& r : found) {
                if (Overlap(r, c.bounds) && !Contains(r, c.bounds)) {
                    r = Union(r, c.bounds);
                    grew = true;
                }
            }
        }
        if (!grew) break;
        merge(found);
    }
    long long total = 0;
    for (const PixelRect& r : found) total += Area(r);
    // Most of the screen changed: one pass over all of it is cheaper than many.
    if (total * 10 > Area(whole) * 6) found.assign(1, whole);
    damage = std::move(found);
}

void RenderSystem::Execute(const PixelRect& area, std::size_t from, std::size_t to) {
    PixelRect current{-1, -1, -1, -1};
    for (std::size_t i = from; i < to; ++i) {
        const Command& c = commands[i];
        if (!Overlap(c.bounds, area)) continue;
        const PixelRect cut = c.clipped ? Intersect(c.clip, area) : area;
        if (Empty(cut)) continue;
        if (cut.x != current.x || cut.y != current.y || cut.w != current.w || cut.h != current.h) {
            const SDL_Rect r{cut.x, cut.y, cut.w, cut.h};
            SDL_RenderSetClipRect(target, &r);
            current = cut;
        }
        switch (c.kind) {
        case Command::Kind::Fill: {
            SDL_SetRenderDrawColor(target, c.mod.r, c.mod.g, c.mod.b, 255);
            const SDL_Rect r{int(c.dest.x), int(c.dest.y), int(c.dest.w), int(c.dest.h)};
            SDL_RenderFillRect(target, &r);
            break;
        }
        case Command::Kind::Copy: {
            SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(c.texture, c.mod.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            const SDL_Rect* src = c.hasSource ? &c.source : nullptr;
            // A copy 1:1 on whole pixels samples texel centres, where filtering changes
            // nothing but its cost (much of it on a renderer without a GPU).
            if (!software) {
                const SDL_ScaleMode want = c.oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
                SDL_ScaleMode now = want;
                if (SDL_GetTextureScaleMode(c.texture, &now) != 0 || now != want) {
                    // Setting it binds the picture at once, under the calls queued before
                    // (and SDL's record of what is bound): those are sent first.
                    SDL_RenderFlush(target);
                    SDL_SetTextureScaleMode(c.texture, want);
                }
            }
            SDL_Texture* stretchedCopy = c.picture ? StretchedCopy(c) : nullptr;
            if (stretchedCopy) {
                SDL_SetTextureColorMod(stretchedCopy, c.mod.r, c.mod.g, c.mod.b);
                SDL_SetTextureAlphaMod(stretchedCopy, c.mod.a);
                SDL_SetTextureBlendMode(stretchedCopy, c.blend);
                const SDL_Rect d{int(c.dest.x), int(c.dest.y), int(c.dest.w), int(c.dest.h)};
                CopyDown(stretchedCopy, nullptr, d, SDL_FLIP_NONE, current);
            } else if (c.wholePixels) {
                const SDL_Rect d{int(c.dest.x), int(c.dest.y), int(c.dest.w), int(c.dest.h)};
                CopyDown(c.texture, src, d, c.flip, current);
            } else if (c.angle != 0.0 || c.flip != SDL_FLIP_NONE) {
                int x = 0, y = 0;
                if (SDL_Texture* once = c.areas > 1 ? TurnedCopy(c, x, y) : nullptr) {
                    SDL_RenderSetClipRect(target, nullptr);  // set again below, the target having changed
                    const SDL_Rect r{current.x, current.y, current.w, current.h};
                    SDL_RenderSetClipRect(target, &r);
                    SDL_SetTextureColorMod(once, c.mod.r, c.mod.g, c.mod.b);
                    SDL_SetTextureAlphaMod(once, c.mod.a);
                    SDL_SetTextureBlendMode(once, SDL_BLENDMODE_BLEND);
                    int w = 0, h = 0;
                    SDL_QueryTexture(once, nullptr, nullptr, &w, &h);
                    const SDL_Rect d{x, y, w, h};
                    SDL_RenderCopy(target, once, nullptr, &d);
                } else {
                    SDL_RenderCopyExF(target, c.texture, src, &c.dest, c.angle, nullptr, SDL_RendererFlip(c.flip));
                }
            } else {
                SDL_RenderCopyF(target, c.texture, src, &c.dest);
            }
            break;
        }
        case Command::Kind::Geometry:
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(target, c.texture, geometry.data() + c.firstVertex, c.vertexCount, nullptr, 0);
            break;
        }
    }
}

bool SameCommand(const RenderSystem::Command& a, const std::vector<SDL_Vertex>& av, const RenderSystem::Command& b,
                 const std::vector<SDL_Vertex>& bv) {
    if (a.kind != b.kind || a.texture != b.texture || a.serial != b.serial || a.hasSource != b.hasSource ||
        a.wholePixels != b.wholePixels || a.clipped != b.clipped || a.flip != b.flip || a.blend != b.blend ||
        !SameColor(a.mod, b.mod) || a.angle != b.angle)
        return false;
    if (a.dest.x != b.dest.x || a.dest.y != b.dest.y || a.dest.w != b.dest.w || a.dest.h != b.dest.h) return false;
    if (a.hasSource && (a.source.x != b.source.x || a.source.y != b.source.y || a.source.w != b.source.w ||
                        a.source.h != b.source.h))
        return false;
    if (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.w != b.clip.w || a.clip.h != b.clip.h))
        return false;
    if (a.kind == RenderSystem::Command::Kind::Geometry) {
        if (a.vertexCount != b.vertexCount) return false;
        return std::memcmp(av.data() + a.firstVertex, bv.data() + b.firstVertex,
                           sizeof(SDL_Vertex) * std::size_t(a.vertexCount)) == 0;
    }
    return true;
}

void RenderSystem::DrawWorld(World& world) {
    sorted.clear();
    // Hierarchy order, depth first; hidden objects and disabled renderers are skipped. Each
    // renderer keeps the nearest clip above it.
    auto collect = [this](auto& self, Transform& t, const WorldClip* clip) -> void {
        GameObject& o = *t.gameObject;
        if (!o.ActiveInHierarchy()) return;
        for (const auto& c : o.Components()) {
            if (auto* wc = dynamic_cast<const WorldClip*>(c.get()); wc && wc->Clips()) clip = wc;
        }
        for (const auto& c : o.Components()) {
            if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->visible && r->IsEnabled())
                sorted.push_back({r->sortingOrder, sorted.size(), r, clip});
        }
        for (Transform* child : t.Children()) self(self, *child, clip);
    };
    for (Transform* root : world.Roots()) collect(collect, *root, nullptr);
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    // The camera's own clip (a letterboxed view) holds for every renderer.
    const bool viewClipped = clipOn;
    const int view[4] = {clip[0], clip[1], clip[2], clip[3]};
    const WorldClip* current = nullptr;
    for (const Sorted& s : sorted) {
        if (s.clip != current) {
            current = s.clip;
            std::copy(view, view + 4, clip);
            clipOn = viewClipped;
            if (current) ClipToWorld(current->area);
        }
        s.renderer->Draw(*this);
        ++stats.renderers;
    }
    std::copy(view, view + 4, clip);
    clipOn = viewClipped;
}

void RenderSystem::ClipToWorld(const Rect& area) {
    const auto toScreen = [this](Vec2 p) {
        return Vec2{viewCenter.x + (p.x - eye.x) * pixelsPerUnit, viewCenter.y - (p.y - eye.y) * pixelsPerUnit};
    };
    const Vec2 a = toScreen({area.min.x, area.max.y}), b = toScreen({area.max.x, area.min.y});
    int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
    int x1 = int(std::lround(b.x)), y1 = int(std::lround(b.y));
    if (clipOn) {
        x0 = std::max(x0, clip[0]);
        y0 = std::max(y0, clip[1]);
        x1 = std::min(x1, clip[0] + clip[2]);
        y1 = std::min(y1, clip[1] + clip[3]);
    }
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(int(screen.x), x1);
    y1 = std::min(int(screen.y), y1);
    // Nothing of the area on screen: a clip of no pixels drops whatever is drawn.
    const int want[4] = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    std::copy(want, want + 4, clip);
    clipOn = true;
}

void RenderSystem::DrawCanvases(World& world) {
    UIWalk::CollectCanvases(world, canvases);
    for (const Canvas* canvas : canvases) {
        ++stats.canvases;
        UIWalk::Walk(*canvas, screen, [this](const UINode& node) {
            if (node.alpha <= 0.0f) return;
            bool clipped = false;
            for (const auto& c : node.object->Components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->IsActiveAndEnabled()) continue;
                if (!clipped) {
                    clipped = true;
                    if (node.clipped && (node.clip.Size().x < 0.5f || node.clip.Size().y < 0.5f)) return;
                    SetClip(node.clipped ? &node.clip : nullptr);
                }
                UIDrawState state{node.visual, node.alpha, node.canvasScale, frame};
                g->DrawUI(*this, state);
                ++stats.graphics;
            }
        });
        SetClip(nullptr);
    }
}

void RenderSystem::SetClip(const Rect* r) {
    if (!r) {
        clipOn = false;
        return;
    }
    const int x0 = std::max(0, int(std::floor(r->min.x))), y0 = std::max(0, int(std::floor(r->min.y)));
    const int x1 = std::min(int(screen.x), int(std::ceil(r->max.x))), y1 = std::min(int(screen.y), int(std::ceil(r->max.y)));
    const int want[4] = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    std::copy(want, want + 4, clip);
    clipOn = true;
}

bool RenderSystem::MayRasterise() {
    if (rasterDeadline == 0) return true;
    // At least one picture a frame, so that a frame always gets further.
    if (!rasterisedThisFrame || SDL_GetPerformanceCounter() < rasterDeadline) {
        rasterisedThisFrame = true;
        return true;
    }
    return false;
}

bool RenderSystem::Defer(const Texture* texture) {
    if (!texture || texture->IsRasterised()) return false;
    if (rasteriseInBackground) {
        if (texture->RasteriseInBackground()) return false;
        deferred = true;
        return true;
    }
    if (MayRasterise()) return false;
    deferred = true;
    return true;
}

void RenderSystem::Copy(const Texture* texture, const Blit& blit) {
    if (blit.tint.a <= 0.002f) return;
    if (!texture) texture = white.get();
    if (!rasteriseInBackground && Defer(texture)) return;
    SDL_FRect dst = blit.dest;
    // Nothing to draw off screen (a turned quad is tested by its enclosing circle).
    const float reach = blit.angle == 0.0 ? 0.0f : 0.5f * std::hypot(dst.w, dst.h) - 0.5f * std::min(dst.w, dst.h);
    if (dst.x + dst.w < -reach || dst.y + dst.h < -reach || dst.x > screen.x + reach || dst.y > screen.y + reach) return;
    // Vector pictures are drawn again finer when shown bigger than their raster.
    const bool mayGrow = texture->IsVector() && !blit.hasSource;
    if (rasteriseInBackground) {
        // Made at once at the size it is shown, away from this thread; the frame waits.
        if (!texture->RasteriseInBackground(mayGrow ? int(std::ceil(dst.w)) : 0, mayGrow ? int(std::ceil(dst.h)) : 0)) {
            deferred = true;
            return;
        }
    } else if (mayGrow) {
        const_cast<Texture*>(texture)->EnsureResolution(int(std::ceil(dst.w)), int(std::ceil(dst.h)));
    }

    const SDL_Color tint = Color8(blit.tint);
    const bool turned = blit.angle != 0.0;
    if (!turned) {
        // Whole pixels: 1:1 text stays crisp and neighbouring tiles never leave a seam.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    }
    if (!turned && texture == white.get()) {
        // A plain colour (a cover larger than the screen) is drawn only where it shows: the
        // software renderer would stretch it whole into a scratch picture first.
        const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
        const float x1 = std::min(dst.x + dst.w, screen.x), y1 = std::min(dst.y + dst.h, screen.y);
        if (x1 <= x0 || y1 <= y0) return;
        dst = {x0, y0, x1 - x0, y1 - y0};
    }
    const SDL_Rect* src = blit.hasSource ? &blit.source : nullptr;

    if (!turned && !src && TryPrepared(texture, dst, blit)) return;
    SDL_Texture* t = texture->Acquire(target);
    if (!t) return;
    Command c;
    c.texture = t;
    c.serial = texture->Serial();
    c.mod = tint;
    c.blend = texture->IsOpaque() && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.hasSource = blit.hasSource;
    c.source = blit.source;
    c.dest = dst;
    c.angle = blit.angle;
    c.flip = blit.flip;
    if (turned) {
        const float r = 0.5f * std::hypot(dst.w, dst.h);
        const float cx = dst.x + 0.5f * dst.w, cy = dst.y + 0.5f * dst.h;
        c.bounds = Around(cx - r, cy - r, cx + r, cy + r);
    } else {
        c.bounds = Around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    }
    // The software renderer scales a cut picture from a rounded part of its source, so a
    // scaled copy is only ever drawn whole there. A turned or mirrored one is turned whole
    // into a picture of its own first, which is then copied 1:1 under any cut.
    const int srcW = src ? src->w : texture->PixelWidth(), srcH = src ? src->h : texture->PixelHeight();
    c.oneToOne = !turned && int(dst.w) == srcW && int(dst.h) == srcH;
    c.exact = !software || turned || blit.flip != SDL_FLIP_NONE || c.oneToOne;
    if (!c.exact && useStretchedCopies) {
        // Drawn from a copy stretched whole, unless SDL would cut it first: a clip of its own
        // through it, with all of it on the screen.
        const PixelRect area{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
        const bool onScreen = Contains({0, 0, int(screen.x), int(screen.y)}, area);
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(t, &mode);
        if (mode != SDL_ScaleModeNearest && (!onScreen || !clipOn || Contains({clip[0], clip[1], clip[2], clip[3]}, area))) {
            c.picture = texture;
            c.exact = true;
        }
    }
    Record(c);
    ++stats.blits;
}

bool RenderSystem::TryPrepared(const Texture* texture, const SDL_FRect& dst, const Blit& blit) {
    if (!software || !usePreparedCopies || !blit.mayPrepare) return false;
    const int w = int(dst.w), h = int(dst.h);
    const std::uint32_t tint = Rgba8(Color8(blit.tint));
    if (w == texture->PixelWidth() && h == texture->PixelHeight() && tint == 0xFFFFFFFFu && blit.slices.IsZero())
        return false;  // the picture itself is already what is wanted
    SDL_Texture* prepared = texture->AcquireVariant(target, {w, h, tint, blit.slices}, frame);
    // A picture fading in or out is drawn through a copy at full opacity, its alpha applied
    // as it is blitted: each frame's alpha would otherwise want a copy of its own.
    std::uint8_t alpha = 255;
    if (!prepared && (tint & 0xFFu) != 0xFFu) {
        const std::uint32_t solid = tint | 0xFFu;
        // The picture itself at full opacity: drawn directly, its alpha applied as it is.
        if (w == texture->PixelWidth() && h == texture->PixelHeight() && solid == 0xFFFFFFFFu && blit.slices.IsZero())
            return false;
        prepared = texture->AcquireVariant(target, {w, h, solid, blit.slices}, frame);
        alpha = std::uint8_t(tint & 0xFFu);
    }
    if (!prepared) return false;
    Command c;
    c.texture = prepared;
    c.serial = texture->Serial();
    c.wholePixels = true;
    SDL_GetTextureBlendMode(prepared, &c.blend);
    if (alpha != 255) {
        c.mod.a = alpha;
        c.blend = SDL_BLENDMODE_BLEND;
    }
    c.dest = {float(int(dst.x)), float(int(dst.y)), float(w), float(h)};
    c.flip = blit.flip;
    c.bounds = {int(dst.x), int(dst.y), w, h};
    Record(c);
    ++stats.preparedBlits;
    return true;
}

void RenderSystem::DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float degrees, Color tint) {
    const Vec2 c{viewCenter.x + (center.x - eye.x) * pixelsPerUnit, viewCenter.y - (center.y - eye.y) * pixelsPerUnit};
    const float w = std::abs(size.x) * pixelsPerUnit, h = std::abs(size.y) * pixelsPerUnit;
    Blit b;
    b.dest = {c.x - 0.5f * w, c.y - 0.5f * h, w, h};
    b.angle = -double(degrees);  // counter-clockwise in the world is clockwise on screen
    b.flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    b.tint = tint;
    b.mayPrepare = true;
    Copy(texture, b);
}

void RenderSystem::DrawImage(const Texture* texture, const Affine2& m, Rect local, Rect uv, Color tint) {
    const Texture* tex = texture ? texture : white.get();
    const bool whole = uv.min == Vec2{0, 0} && uv.max == Vec2{1, 1};
    // A part of a picture needs its pixels now; a whole one waits for the copy, which knows
    // the size it is shown at.
    if ((!whole || !rasteriseInBackground) && Defer(tex)) return;
    Blit b;
    b.tint = tint;
    b.mayPrepare = whole;
    if (!whole) {
        const float pw = float(tex->PixelWidth()), ph = float(tex->PixelHeight());
        const int x0 = int(std::lround(uv.min.x * pw)), y0 = int(std::lround(uv.min.y * ph));
        const int x1 = int(std::lround(uv.max.x * pw)), y1 = int(std::lround(uv.max.y * ph));
        if (x1 <= x0 || y1 <= y0) return;
        b.hasSource = true;
        b.source = {x0, y0, x1 - x0, y1 - y0};
    }
    if (m.IsAxisAligned()) {
        const Vec2 p0 = m.Apply({local.min.x, local.max.y}), p1 = m.Apply({local.max.x, local.min.y});
        b.dest = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
        // The canvas's own map flips y (up becomes down); any other flip is a mirror.
        b.flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
    } else {
        const Vec2 center = m.Apply(local.Center());
        const Vec2 ax = m.ApplyVector({1, 0}), ay = m.ApplyVector({0, 1});
        const float w = ax.Length() * local.Size().x, h = ay.Length() * local.Size().y;
        b.dest = {center.x - 0.5f * w, center.y - 0.5f * h, w, h};
        b.angle = std::atan2(ax.y, ax.x) * kDegrees;
        b.flip = m.Determinant() > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    }
    Copy(texture, b);
}

void RenderSystem::DrawSliced(const Texture* texture, const Affine2& m, Rect local, float borderScale, Color tint) {
    if (Defer(texture)) return;
    if (!texture || texture->border.IsZero()) {
        DrawImage(texture, m, local, {{0, 0}, {1, 1}}, tint);
        return;
    }
    const SliceBorder& border = texture->border;
    const Vec2 size = local.Size();
    // Borders in element units, shrunk together when the element is smaller than them.
    float l = float(border.left) * borderScale, r = float(border.right) * borderScale;
    float bt = float(border.bottom) * borderScale, tp = float(border.top) * borderScale;
    if (l + r > size.x && l + r > 0) {
        const float f = size.x / (l + r);
        l *= f;
        r *= f;
    }
    if (bt + tp > size.y && bt + tp > 0) {
        const float f = size.y / (bt + tp);
        bt *= f;
        tp *= f;
    }
    if (software && usePreparedCopies && m.IsAxisAligned() && m.a > 0 && m.d < 0) {
        // The whole panel prepared at its size in one piece.
        const Vec2 p0 = m.Apply({local.min.x, local.max.y}), p1 = m.Apply({local.max.x, local.min.y});
        Blit b;
        b.dest = {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        b.tint = tint;
        b.mayPrepare = true;
        const float sx = m.a, sy = -m.d;
        b.slices = {int(std::lround(l * sx)), int(std::lround(bt * sy)), int(std::lround(r * sx)), int(std::lround(tp * sy))};
        const float x0 = std::round(b.dest.x), y0 = std::round(b.dest.y);
        const SDL_FRect dst{x0, y0, std::round(b.dest.x + b.dest.w) - x0, std::round(b.dest.y + b.dest.h) - y0};
        if (!b.slices.IsZero() && dst.w > 0 && dst.h > 0 && dst.x + dst.w >= 0 && dst.y + dst.h >= 0 &&
            dst.x <= screen.x && dst.y <= screen.y && TryPrepared(texture, dst, b))
            return;
    }
    // Nine pieces, each a part of the picture stretched into its part of the element.
    const float xs[4] = {local.min.x, local.min.x + l, local.max.x - r, local.max.x};
    const float ys[4] = {local.max.y, local.max.y - tp, local.min.y + bt, local.min.y};  // top down
    const float lw = float(std::max(1, texture->Width())), lh = float(std::max(1, texture->Height()));
    const float us[4] = {0.0f, float(border.left) / lw, 1.0f - float(border.right) / lw, 1.0f};
    const float vs[4] = {0.0f, float(border.top) / lh, 1.0f - float(border.bottom) / lh, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0.0f || ys[row] - ys[row + 1] <= 0.0f) continue;
            if (us[col + 1] <= us[col] || vs[row + 1] <= vs[row]) continue;
            const Rect piece{{xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}};
            const Rect uv{{us[col], vs[row]}, {us[col + 1], vs[row + 1]}};
            DrawImage(texture, m, piece, uv, tint);
        }
    }
}

void RenderSystem::AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float limit, int depth) {
    const float w = std::max({a.position.x, b.position.x, c.position.x}) - std::min({a.position.x, b.position.x, c.position.x});
    const float h = std::max({a.position.y, b.position.y, c.position.y}) - std::min({a.position.y, b.position.y, c.position.y});
    if (w * h <= limit || depth >= 6) {
        for (const SDL_Vertex* v : {&a, &b, &c}) {
            indices.push_back(int(vertices.size()));
            vertices.push_back(*v);
        }
        return;
    }
    auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        SDL_Vertex m = p;
        m.position = {0.5f * (p.position.x + q.position.x), 0.5f * (p.position.y + q.position.y)};
        m.tex_coord = {0.5f * (p.tex_coord.x + q.tex_coord.x), 0.5f * (p.tex_coord.y + q.tex_coord.y)};
        return m;
    };
    const SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    AddTriangle(a, ab, ca, limit, depth + 1);
    AddTriangle(ab, b, bc, limit, depth + 1);
    AddTriangle(ca, bc, c, limit, depth + 1);
    AddTriangle(ab, bc, ca, limit, depth + 1);
}

void RenderSystem::DrawPolygon(const Texture* texture, const Affine2& m, const Vec2* points, const Vec2* uvs, int count,
                               Color tint) {
    if (count < 3 || tint.a <= 0.002f) return;
    const Texture* tex = texture ? texture : white.get();
    if (Defer(tex)) return;
    SDL_Texture* t = tex->Acquire(target);
    if (!t) return;
    const SDL_Color colour = Color8(tint);
    vertices.clear();
    indices.clear();
    const float limit = kTriangleLimit / float(std::max({1, tex->PixelWidth(), tex->PixelHeight()}));
    auto vertex = [&](int i) {
        const Vec2 p = m.Apply(points[i]);
        return SDL_Vertex{{p.x, p.y}, colour, {uvs[i].x, uvs[i].y}};
    };
    const SDL_Vertex center = vertex(0);
    for (int i = 1; i + 1 < count; ++i) AddTriangle(center, vertex(i), vertex(i + 1), limit, 0);
    if (vertices.empty()) return;
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = t;
    c.serial = tex->Serial();
    c.firstVertex = int(geometry.size());
    c.vertexCount = int(vertices.size());
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    c.bounds = Around(x0, y0, x1, y1);
    c.exact = !software;
    geometry.insert(geometry.end(), vertices.begin(), vertices.end());
    Record(c);
    ++stats.blits;
}

} // namespace Tavrel::Engine
