#include "engine/UIText.h"

#include <cmath>
#include <filesystem>

#include "engine/PixelOps.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Engine {

namespace {
std::uint32_t Opaque(Color c) { return PixelOps::Pack(c.WithAlpha(1.0f)); }
} // namespace

Text::Text() { raycastTarget = false; }

Text::Text(std::string value, float size, Color colour) : text(std::move(value)), fontSize(size) {
    raycastTarget = false;
    color = colour;
}

const std::string& Text::FontFile() const {
    if (!resolvedFile.empty() && font == resolvedFor && bold == resolvedBold) return resolvedFile;
    resolvedFor = font;
    resolvedBold = bold;
    resolvedFile.clear();
    // No font of its own: the world's default for labels (the theme's), if it has one.
    const std::string& wanted = !font.empty() || !gameObject ? font : GetWorld().resources.DefaultFont(bold);
    if (!wanted.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(wanted, ec)) {
            resolvedFile = wanted;
        } else if (gameObject) {
            if (auto file = GetWorld().resources.Find(wanted, {".ttf", ".otf"})) resolvedFile = file->string();
        }
    }
    if (resolvedFile.empty()) resolvedFile = bold ? kDefaultBoldFont : kDefaultFont;
    return resolvedFile;
}

void Text::Describe(TextRequest& r, float ppu) const {
    r.text = text;
    r.fontFile = FontFile();
    r.pixelSize = std::max(1, int(std::lround(fontSize * ppu)));
    r.wrapWidth = wrap ? std::max(1, int(std::floor(GetRect().size.x * ppu))) : 0;
    r.align = alignment == HorizontalAlign::Left ? 0 : alignment == HorizontalAlign::Right ? 2 : 1;
    r.lineSpacing = lineSpacing;
    r.color = Opaque(color);
    const bool outlined = outlineColor.a > 0.0f && outlineWidth > 0.0f;
    r.outline = outlined ? std::max(1, int(std::lround(outlineWidth * ppu))) : 0;
    r.outlineColor = outlined ? PixelOps::Pack(outlineColor) : 0;
    const bool shadowed = shadowColor.a > 0.0f && shadowOffset != Vec2{};
    r.shadowX = shadowed ? int(std::lround(shadowOffset.x * ppu)) : 0;
    r.shadowY = shadowed ? int(std::lround(-shadowOffset.y * ppu)) : 0;
    r.shadowColor = shadowed ? PixelOps::Pack(shadowColor) : 0;
}

bool Text::RasterIsCurrent(float ppu) const {
    if (!hasRaster) return false;
    ppu = std::max(1e-3f, ppu);
    TextRequest probe;
    Describe(probe, ppu);
    return probe == lastDescribed && rasterScale == ppu && (!shrinkToFit || lastRectSize == GetRect().size);
}

const TextRaster& Text::RasterFor(float ppu) const {
    ppu = std::max(1e-3f, ppu);
    Describe(scratch, ppu);
    // The rectangle's height matters only when shrinking; its width is in the wrap width.
    const bool same = hasRaster && scratch == lastDescribed && rasterScale == ppu &&
                      (!shrinkToFit || lastRectSize == GetRect().size);
    if (same) return raster;
    lastDescribed = scratch;
    lastRectSize = GetRect().size;
    rasterScale = ppu;
    shownFontSize = fontSize;
    if (shrinkToFit && !text.empty()) {
        // The largest pixel size whose block fits the rectangle.
        const Vec2 box = GetRect().size * ppu;
        auto fits = [&](int px) {
            TextRequest probe = scratch;
            probe.pixelSize = px;
            int w = 0, h = 0;
            TextRasterCache::MeasureBlock(probe, w, h);
            return float(w) <= box.x + 0.5f && float(h) <= box.y + 0.5f;
        };
        int hi = scratch.pixelSize, lo = std::max(1, int(std::lround(minFontSize * ppu)));
        if (!fits(hi)) {
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (fits(mid)) lo = mid; else hi = mid - 1;
            }
            const float ratio = float(lo) / float(std::max(1, scratch.pixelSize));
            scratch.pixelSize = lo;
            scratch.outline = scratch.outline > 0 ? std::max(1, int(std::lround(float(scratch.outline) * ratio))) : 0;
            shownFontSize = float(lo) / ppu;
        }
    }
    raster = TextRasterCache::Shared().Get(scratch);
    hasRaster = true;
    return raster;
}

Vec2 Text::PreferredSize() const {
    TextRequest r;
    Describe(r, 1.0f);
    int w = 0, h = 0;
    TextRasterCache::MeasureBlock(r, w, h);
    return {float(w), float(h)};
}

float Text::ChooseRasterScale(float wanted, float first, std::uint64_t frame) const {
    const bool restarted = frame <= lastDrawFrame;
    lastDrawFrame = frame;
    if (!hasRaster || rasterScale <= 0.0f) return first;
    if (restarted) {
        // Frames counted from the start again: another drawing (a screenshot) at its own size.
        pendingFrame = frame;
        pendingFrames = 0;
        stillFrames = 0;
        stillScale = 0.0f;
        return first;
    }
    const float off = std::abs(wanted / rasterScale - 1.0f);
    if (frame != pendingFrame) {
        pendingFrame = frame;
        stillFrames = stillScale > 0.0f && std::abs(wanted / stillScale - 1.0f) < 0.001f ? stillFrames + 1 : 1;
        stillScale = wanted;
        if (off >= 0.005f) {
            if (pendingScale > 0.0f && std::abs(wanted / pendingScale - 1.0f) < 0.02f) {
                ++pendingFrames;
            } else {
                pendingScale = wanted;
                pendingFrames = 1;
            }
        }
    }
    if (off < 0.005f) return rasterScale;
    // A scale moving a little below the picture's (a title breathing, a button's pulse) is
    // the same picture shrunk: the text is drawn again only once the scale holds still.
    if (wanted < rasterScale && off < 0.15f) return stillFrames >= 10 ? wanted : rasterScale;
    // A scale that keeps changing (a popup growing in) stretches the last picture; once it
    // holds still for a few frames the text is drawn again at its new size.
    const bool settled = (off > 0.15f && pendingFrames >= 3) || pendingFrames >= 10;
    return settled ? wanted : rasterScale;
}

void Text::DrawUI(CanvasPainter& painter, const UIDrawState& state) const {
    if (text.empty()) return;
    Color tint = stateTint;
    tint.a *= color.a * state.alpha;
    if (tint.a <= 0.0f) return;
    const float wanted = std::sqrt(std::abs(state.toScreen.Determinant()));
    if (wanted <= 1e-4f) return;
    // A label that starts small (a popup growing in) is drawn at its final size at once:
    // shrinking a picture looks far better than blowing one up.
    const float first = std::max(wanted, state.canvasScale);
    const float scale = ChooseRasterScale(wanted, first, state.frame);
    if (!RasterIsCurrent(scale) && !painter.MayRasterise()) {
        painter.Deferred();
        return;
    }
    const TextRaster& r = RasterFor(scale);
    if (!r.texture) return;
    const float inv = 1.0f / rasterScale;
    const Rect box = GetRect().LocalRect();
    const float blockW = float(r.blockWidth) * inv, blockH = float(r.blockHeight) * inv;
    float x = box.min.x;
    if (alignment == HorizontalAlign::Center) x = box.Center().x - blockW * 0.5f;
    if (alignment == HorizontalAlign::Right) x = box.max.x - blockW;
    float top = box.max.y;
    if (verticalAlignment == VerticalAlign::Middle) top = box.Center().y + blockH * 0.5f;
    if (verticalAlignment == VerticalAlign::Bottom) top = box.min.y + blockH;
    const float left = x - float(r.blockX) * inv;
    const float upper = top + float(r.blockY) * inv;
    const Rect local{{left, upper - float(r.texture->PixelHeight()) * inv},
                     {left + float(r.texture->PixelWidth()) * inv, upper}};
    painter.DrawImage(r.texture.get(), state.toScreen, local, {{0, 0}, {1, 1}}, tint);
}

} // namespace Tavrel::Engine
