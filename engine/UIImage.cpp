/*
 * Draws a picture or plain colour into an element's rectangle, whole, sliced or partly filled.
 * DrawUI takes the target rectangle from DrawRect and, for a partial fill, the visible shape from
 * ComputeFill, which works in a unit square with y up and knows nothing of the element's size.
 * DrawUI then scales that shape into the rectangle and flips its y to get picture coordinates.
 */
#include "engine/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Texture.h"

namespace Tavrel::Engine {

namespace {

// The point where a ray from the centre of the unit square at `degrees` meets its edge.
Vec2 EdgePoint(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // The larger of the two is at least about 0.707, so this never divides by zero. At 45 degrees
    // both are 0.707, reach is 0.707 and the point is the corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(cs), std::abs(sn));
    return {0.5f + cs * reach, 0.5f + sn * reach};
}

// Degrees run counter-clockwise from the right, with y up, as EdgePoint expects.
float OriginAngle(Image::FillOrigin origin) {
    switch (origin) {
    case Image::FillOrigin::Right: return 0.0f;
    case Image::FillOrigin::Top: return 90.0f;
    case Image::FillOrigin::Left: return 180.0f;
    case Image::FillOrigin::Bottom: return 270.0f;
    }
    return 90.0f;
}

} // namespace

Image::Image(std::shared_ptr<Texture> picture, Color tint) : texture(std::move(picture)) { color = tint; }

void Image::SetNativeSize() {
    if (texture) GetRect().size = texture->Size();
}

Rect Image::DrawRect() const {
    Rect r = GetRect().LocalRect();
    if (!preserveAspect || !texture || texture->Width() <= 0 || texture->Height() <= 0) return r;
    const Vec2 size = r.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return r;
    const float aspect = float(texture->Width()) / float(texture->Height());
    Vec2 fit = size;
    // The side that is too long shrinks: a square picture in a 200 by 100 rectangle has 2 > 1, so
    // it is drawn 100 by 100 in the middle.
    if (size.x / size.y > aspect) {
        fit.x = size.y * aspect;
    } else {
        fit.y = size.x / aspect;
    }
    return Rect::FromCenter(r.Center(), fit);
}

Image::FillShape Image::ComputeFill(FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    FillShape shape;
    amount = Clamp01(amount);
    // An empty fill keeps count at 0, which Area and DrawUI test before they read any point.
    if (amount <= 0.0f) return shape;
    if (method != FillMethod::Radial360) {
        Rect r{{0, 0}, {1, 1}};
        if (method == FillMethod::Horizontal) {
            if (origin == FillOrigin::Right) r.min.x = 1.0f - amount; else r.max.x = amount;
        } else {
            if (origin == FillOrigin::Top) r.min.y = 1.0f - amount; else r.max.y = amount;
        }
        // The order matters: Area and DrawUI take points[0] as the lowest corner and points[2] as
        // the highest.
        shape.points = {r.min, Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}};
        shape.count = 4;
        return shape;
    }
    // A dial: a fan around the centre from the start edge, through the corners it sweeps
    // past, to where the sweep ends.
    const float start = OriginAngle(origin);
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;
    shape.fan = true;
    shape.points[0] = {0.5f, 0.5f};
    shape.points[1] = EdgePoint(start);
    shape.count = 2;
    float corners[4];
    int cornerCount = 0;
    for (int k = 0; k < 4; ++k) {
        const float cornerAngle = 45.0f + 90.0f * float(k);
        // How far along the sweep this corner lies. Adding 720 keeps the value positive for fmod,
        // whose result takes the sign of its first argument. Clockwise from the top, the corner at
        // 45 gives 45 and the one at 135 gives 675, so 315.
        float along = std::fmod(dir * (cornerAngle - start) + 720.0f, 360.0f);
        if (along > 0.0f && along < sweep) corners[cornerCount++] = along;
    }
    // Corners were collected counter-clockwise from 45 degrees, which need not be the order the
    // sweep meets them in; unsorted, the fan would fold over itself.
    for (int i = 1; i < cornerCount; ++i) {  // at most four: a tiny insertion sort
        for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
    }
    for (int i = 0; i < cornerCount; ++i) shape.points[std::size_t(shape.count++)] = EdgePoint(start + dir * corners[i]);
    // The end point brings the count to 7 at most: centre, start, four corners, end. A clockwise
    // quarter from the top gives the centre, (0.5, 1), (1, 1) and (1, 0.5).
    shape.points[std::size_t(shape.count++)] = EdgePoint(start + dir * sweep);
    return shape;
}

float Image::Area(const FillShape& shape) {
    if (shape.count == 0) return 0.0f;
    if (!shape.fan) {
        const Vec2 s = shape.points[2] - shape.points[0];
        return std::abs(s.x * s.y);
    }
    // Sums the fan's triangles around the centre; the quarter dial has two of 0.125, so 0.25.
    float area = 0.0f;
    for (int i = 1; i + 1 < shape.count; ++i) {
        const Vec2 a = shape.points[std::size_t(i)] - shape.points[0];
        const Vec2 b = shape.points[std::size_t(i) + 1] - shape.points[0];
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

void Image::DrawUI(CanvasPainter& painter, const UIDrawState& state) const {
    const Color tint = DrawColor(state.alpha);
    if (tint.a <= 0.0f) return;
    const Rect r = DrawRect();
    const Texture* picture = texture.get();
    const Rect wholeUv{{0, 0}, {1, 1}};
    if (type == Type::Sliced && picture && !picture->border.IsZero()) {
        // The floor keeps a zero or negative multiplier from dividing by zero or turning the
        // border inside out.
        const float borderScale = 1.0f / std::max(0.01f, pixelsPerUnitMultiplier);
        painter.DrawSliced(picture, state.toScreen, r, borderScale, tint);
        return;
    }
    if (type != Type::Filled || fillAmount >= 1.0f) {
        painter.DrawImage(picture, state.toScreen, r, wholeUv, tint);
        return;
    }
    const FillShape shape = ComputeFill(fillMethod, fillOrigin, fillClockwise, fillAmount);
    if (shape.count == 0) return;
    const Vec2 size = r.Size();
    if (fillMethod != FillMethod::Radial360) {
        // A sub-rectangle: the picture is cut, not squeezed.
        const Vec2 lo = shape.points[0], hi = shape.points[2];
        const Rect local{r.min + Vec2::Scale(lo, size), r.min + Vec2::Scale(hi, size)};
        if (fillSliced && picture && !picture->border.IsZero()) {
            painter.DrawSliced(picture, state.toScreen, local, 1.0f / std::max(0.01f, pixelsPerUnitMultiplier), tint);
            return;
        }
        // Picture rows run downwards, so y is flipped and the ends swap: the bottom quarter of a
        // vertical fill, y 0 to 0.25, reads v from 0.75 to 1.
        const Rect uv{{lo.x, 1.0f - hi.y}, {hi.x, 1.0f - lo.y}};
        painter.DrawImage(picture, state.toScreen, local, uv, tint);
        return;
    }
    std::array<Vec2, 8> points{}, uvs{};
    for (int i = 0; i < shape.count; ++i) {
        const Vec2 p = shape.points[std::size_t(i)];
        points[std::size_t(i)] = r.min + Vec2::Scale(p, size);
        uvs[std::size_t(i)] = {p.x, 1.0f - p.y};
    }
    painter.DrawPolygon(picture, state.toScreen, points.data(), uvs.data(), shape.count, tint);
}

} // namespace Tavrel::Engine
