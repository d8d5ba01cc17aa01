#include "engine/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/PixelOps.h"
#include "engine/Texture.h"
#include "engine/TextureArt.h"
#include "engine/UIWalk.h"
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

RenderSystem::RenderSystem() : white(TextureArt::Solid(Color::White(), 8, 8)) {}

RenderSystem::~RenderSystem() {
    // SDL frees a renderer's textures with it, so ours must go while it still lives.
    for (SDL_Renderer* r : drawnOn) Texture::ReleaseRenderer(r);
}

void RenderSystem::ReleaseRenderer(SDL_Renderer* renderer) { Texture::ReleaseRenderer(renderer); }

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
    SDL_RenderSetClipRect(renderer, nullptr);
    clipOn = false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    Camera* camera = Camera::Main(world);
    if (camera) {
        const Rect view = camera->PixelRect(screen);
        const bool letterboxed = view.min != Vec2{} || view.max != screen;
        const SDL_Color bg = Color8(camera->backgroundColor.WithAlpha(1.0f));
        if (letterboxed) {
            const SDL_Color bars = Color8(camera->letterboxColor.WithAlpha(1.0f));
            SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
            SDL_RenderClear(renderer);
            const SDL_Rect r{int(std::lround(view.min.x)), int(std::lround(view.min.y)),
                             int(std::lround(view.max.x)) - int(std::lround(view.min.x)),
                             int(std::lround(view.max.y)) - int(std::lround(view.min.y))};
            SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(renderer, &r);
            const Rect clipRect = view;
            SetClip(&clipRect);
        } else {
            SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(renderer);
        }
        eye = camera->GetTransform().Position();
        viewCenter = view.Center();
        pixelsPerUnit = camera->PixelsPerUnit(screen);
        DrawWorld(world);
        SetClip(nullptr);
    } else {
        const SDL_Color c = Color8(clearColor.WithAlpha(1.0f));
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer);
    }
    DrawCanvases(world);
    SetClip(nullptr);
    // Prepared copies nobody drew for a few seconds are let go.
    if (software && frame % 120 == 0) Texture::TrimVariants(renderer, frame, 180);
}

void RenderSystem::DrawWorld(World& world) {
    sorted.clear();
    // Hierarchy order, depth first; hidden objects and disabled renderers are skipped.
    auto collect = [this](auto& self, Transform& t) -> void {
        GameObject& o = *t.gameObject;
        if (!o.ActiveInHierarchy()) return;
        for (const auto& c : o.Components()) {
            if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->visible && r->IsEnabled())
                sorted.push_back({r->sortingOrder, sorted.size(), r});
        }
        for (Transform* child : t.Children()) self(self, *child);
    };
    for (Transform* root : world.Roots()) collect(collect, *root);
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    for (const Sorted& s : sorted) {
        s.renderer->Draw(*this);
        ++stats.renderers;
    }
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
        if (clipOn) SDL_RenderSetClipRect(target, nullptr);
        clipOn = false;
        return;
    }
    const int x0 = std::max(0, int(std::floor(r->min.x))), y0 = std::max(0, int(std::floor(r->min.y)));
    const int x1 = std::min(int(screen.x), int(std::ceil(r->max.x))), y1 = std::min(int(screen.y), int(std::ceil(r->max.y)));
    const int want[4] = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (clipOn && std::equal(want, want + 4, clip)) return;
    std::copy(want, want + 4, clip);
    const SDL_Rect rect{want[0], want[1], want[2], want[3]};
    SDL_RenderSetClipRect(target, &rect);
    clipOn = true;
}

void RenderSystem::Copy(const Texture* texture, const Blit& blit) {
    if (blit.tint.a <= 0.002f) return;
    if (!texture) texture = white.get();
    SDL_FRect dst = blit.dest;
    // Nothing to draw off screen (a turned quad is tested by its enclosing circle).
    const float reach = blit.angle == 0.0 ? 0.0f : 0.5f * std::hypot(dst.w, dst.h) - 0.5f * std::min(dst.w, dst.h);
    if (dst.x + dst.w < -reach || dst.y + dst.h < -reach || dst.x > screen.x + reach || dst.y > screen.y + reach) return;
    // Vector pictures are drawn again finer when shown bigger than their raster.
    if (texture->IsVector() && !blit.hasSource)
        const_cast<Texture*>(texture)->EnsureResolution(int(std::ceil(dst.w)), int(std::ceil(dst.h)));

    const SDL_Color tint = Color8(blit.tint);
    const bool turned = blit.angle != 0.0;
    if (!turned) {
        // Whole pixels: 1:1 text stays crisp and neighbouring tiles never leave a seam.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    }
    const SDL_Rect* src = blit.hasSource ? &blit.source : nullptr;

    if (!turned && !src && TryPrepared(texture, dst, blit)) return;
    SDL_Texture* t = texture->Acquire(target);
    if (!t) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, texture->IsOpaque() && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (turned || blit.flip != SDL_FLIP_NONE) {
        SDL_RenderCopyExF(target, t, src, &dst, blit.angle, nullptr, SDL_RendererFlip(blit.flip));
    } else {
        SDL_RenderCopyF(target, t, src, &dst);
    }
    ++stats.blits;
}

bool RenderSystem::TryPrepared(const Texture* texture, const SDL_FRect& dst, const Blit& blit) {
    if (!software || !usePreparedCopies || !blit.mayPrepare) return false;
    const int w = int(dst.w), h = int(dst.h);
    const std::uint32_t tint = Rgba8(Color8(blit.tint));
    if (w == texture->PixelWidth() && h == texture->PixelHeight() && tint == 0xFFFFFFFFu && blit.slices.IsZero())
        return false;  // the picture itself is already what is wanted
    SDL_Texture* prepared = texture->AcquireVariant(target, {w, h, tint, blit.slices}, frame);
    if (!prepared) return false;
    const SDL_Rect d{int(dst.x), int(dst.y), w, h};
    if (blit.flip != SDL_FLIP_NONE) {
        SDL_RenderCopyEx(target, prepared, nullptr, &d, 0.0, nullptr, SDL_RendererFlip(blit.flip));
    } else {
        SDL_RenderCopy(target, prepared, nullptr, &d);
    }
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
    SDL_Texture* t = tex->Acquire(target);
    if (!t) return;
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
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
    SDL_RenderGeometry(target, t, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
    ++stats.blits;
}

} // namespace Tavrel::Engine
