#pragma once

#include <array>
#include <memory>

#include "engine/UIGraphic.h"

namespace Tavrel::Engine {

// A picture (or, without one, a plain colour) filling its rectangle. Filled images show a
// part of the picture: a progress bar (horizontal, vertical) or a timer dial (radial).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where filling starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the
    // side of the dial the sweep starts from.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Image() = default;
    explicit Image(std::shared_ptr<Texture> picture, Color tint = Color::White());

    std::shared_ptr<Texture> texture;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    // Horizontal and vertical fills of a picture with a slice border draw the visible part
    // sliced, so a rounded bar keeps its rounded ends at any fill instead of being cut.
    bool fillSliced = false;
    // Keeps the picture's proportions inside the rectangle (centred).
    bool preserveAspect = false;
    // Sliced: picture pixels per canvas unit of the border (2: borders half as wide).
    float pixelsPerUnitMultiplier = 1.0f;

    // Sizes the rectangle to the picture's own size.
    void SetNativeSize();
    // The rectangle the picture is drawn into (smaller than the element's with preserveAspect).
    Rect DrawRect() const;

    // The visible part of a filled unit square (0..1, y up): a fan of up to 7 corners around
    // points[0] (radial), or the 4 corners of a rectangle (horizontal, vertical).
    struct FillShape {
        std::array<Vec2, 8> points{};
        int count = 0;
        bool fan = false;
    };
    static FillShape ComputeFill(FillMethod method, FillOrigin origin, bool clockwise, float amount);
    // Area of a fill shape, for tests and sanity checks.
    static float Area(const FillShape& shape);

    void DrawUI(CanvasPainter& painter, const UIDrawState& state) const override;
};

} // namespace Tavrel::Engine
