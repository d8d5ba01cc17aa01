#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Picture files drawn for the size they are shown at. Any SVG file of the game may hold
// placeholders in double braces, filled when the picture is made for a size:
//
//   {{w}} {{h}}                  the picture's width and height in pixels
//   {{w - 6}} {{min(h*0.42, 48)}} arithmetic on them: + - * / ( ), min max cos sin, pi,
//                                comparisons < > <= >= (1 or 0) and if(test, then, else)
//   {{let depth = max(6, h*0.07)}} names a number for the placeholders after it
//   {{theme.frameTop}}           a palette colour of the theme, as "#rrggbb"
//   {{top}}                      a colour the game passes in by role (a button's scheme)
//
// A number is written to a tenth of a pixel. Nothing else is substituted: a placeholder is a
// number or a colour, never markup, so a picture file cannot change what else is drawn.
namespace Tavrel::Content::SvgTemplate {

struct Names {
    // A number the game passes in ("w", "h"); nothing if unknown.
    std::function<std::optional<double>(std::string_view)> number;
    // A colour by role ("top") or palette name ("theme.frameTop"), as "#rrggbb"; nothing if
    // the name is no colour.
    std::function<std::optional<std::string>(std::string_view)> colour;
};

// The text with every placeholder filled, or nothing, with `error` saying where and what is
// wrong ("line 3: unknown name 'dpeth'").
std::optional<std::string> Fill(std::string_view text, const Names& names, std::string* error);

// Whether the text has any placeholder at all (a plain drawing is drawn as it stands).
inline bool HasPlaceholders(std::string_view text) { return text.find("{{") != std::string_view::npos; }

} // namespace Tavrel::Content::SvgTemplate
