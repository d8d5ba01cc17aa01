#pragma once

#include <string>

#include "engine/UIGraphic.h"
#include "engine/UITextRaster.h"

namespace Tavrel::Engine {

// A text label (UTF-8) in its rectangle: aligned, wrapped in the rectangle's width, with an
// optional outline and drop shadow. It is drawn into pixels at the size it shows on
// screen, so it stays crisp in any window, and only again when something about it
// changes. Labels let touches through unless made raycast targets.
class Text : public Graphic {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    Text();
    explicit Text(std::string text, float fontSize = 48.0f, Color colour = Color::White());

    std::string text;
    // A font file, or a resource path found as .ttf/.otf ("Fonts/Title"); empty: DejaVu Sans.
    std::string font;
    bool bold = true;  // with the default font
    float fontSize = 48.0f;  // canvas units (reference pixels)
    HorizontalAlign alignment = HorizontalAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Makes the font smaller (down to minFontSize) until the text fits its rectangle.
    bool shrinkToFit = false;
    float minFontSize = 12.0f;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // canvas units
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0.0f, -4.0f};  // canvas units, y up

    // The font file used (after resolving `font`).
    const std::string& FontFile() const;
    // The size the text takes at its font size, in canvas units (wrapped in the rectangle's
    // width when `wrap` is set).
    Vec2 PreferredSize() const;
    // The text drawn for `pixelsPerUnit` window pixels per canvas unit; cached, drawn again
    // only when the text, its look, its rectangle or the scale change.
    const TextRaster& RasterFor(float pixelsPerUnit) const;
    // The raster held is the one RasterFor would give (nothing to rasterise).
    bool RasterIsCurrent(float pixelsPerUnit) const;
    // Window pixels per canvas unit of the picture held (0: none yet).
    float RasterScale() const { return hasRaster ? rasterScale : 0.0f; }
    // The font size in canvas units after shrinking to fit.
    float ShownFontSize() const { return shownFontSize; }

    void DrawUI(CanvasPainter& painter, const UIDrawState& state) const override;

private:
    void Describe(TextRequest& request, float pixelsPerUnit) const;
    float ChooseRasterScale(float wanted, float first, std::uint64_t frame) const;

    mutable std::string resolvedFor;
    mutable bool resolvedBold = true;
    mutable Vec2 lastRectSize;
    mutable std::string resolvedFile;
    mutable TextRequest scratch;
    mutable TextRequest lastDescribed;
    mutable TextRaster raster;
    mutable bool hasRaster = false;
    mutable float rasterScale = 0.0f;
    mutable float shownFontSize = 0.0f;
    mutable float pendingScale = 0.0f;
    mutable int pendingFrames = 0;
    mutable std::uint64_t pendingFrame = 0;
    mutable float stillScale = 0.0f;  // the last frame's wanted scale
    mutable int stillFrames = 0;      // frames it has held (within a thousandth)
    mutable std::uint64_t lastDrawFrame = 0;
};

} // namespace Tavrel::Engine
