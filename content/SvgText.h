#pragma once

#include <cstdio>
#include <string>

// Small helpers for the drawings still written as SVG text in code (their shape depends on
// sizes and counts known only when they are drawn).
namespace Tavrel::Content::SvgText {

// A number as SVG text, to a tenth of a pixel: the same drawing always writes the same text,
// so the raster memo finds it again.
inline std::string N(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

} // namespace Tavrel::Content::SvgText
