#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Picture files drawn for the size they are shown at. Any SVG file of the game may hold
// placeholders in double braces, filled when the picture is made for a size:
//
//   {{w}} {{h}}                  the picture's width and height in pixels
//   {{w - 6}} {{min(h*0.42, 48)}} arithmetic on them: + - * / ( ), min max cos sin, pi,
//                                comparisons < > <= >= (1 or 0) and if(test, then, else)
//   {{let depth = max(6, h*0.07)}} names a number for the placeholders after it
//   {{theme.frameTop}}           a palette colour of the theme, as "#rrggbb"
//   {{top}}                      a colour the game passes in by role (a button's scheme)
//   {{theme.boardCellLight.opacity}} that colour's opacity, 0 to 1
//   {{route}}                    a path the game works out (the map's road through its levels),
//                                as SVG path data: command letters and numbers
//
// A number is written to a tenth of a pixel, an opacity to a millionth. Nothing else is
// substituted: a placeholder is a number, a colour or path data made of the letters M L C Q Z
// and numbers, never markup, so a picture file cannot change what else is drawn.
namespace Tavrel::Content::SvgTemplate {

// A path the game works out, step by step: "M" and two numbers, "C" and six, and so on.
struct PathData {
    struct Step {
        char command;  // M, L, C, Q or Z
        std::vector<double> numbers;
    };
    std::vector<Step> steps;
};

struct Names {
    // A number the game passes in ("w", "h"); nothing if unknown.
    std::function<std::optional<double>(std::string_view)> number;
    // A colour by role ("top") or palette name ("theme.frameTop"), as "#rrggbb"; nothing if
    // the name is no colour.
    std::function<std::optional<std::string>(std::string_view)> colour;
    // The opacity (0 to 1) of a colour named as `colour` names it; nothing if no colour.
    std::function<std::optional<double>(std::string_view)> opacity;
    // A path by name ("route"); nothing if the name is no path.
    std::function<const PathData*(std::string_view)> path;
};

// The text with every placeholder filled, or nothing, with `error` saying where and what is
// wrong ("line 3: unknown name 'dpeth'").
std::optional<std::string> Fill(std::string_view text, const Names& names, std::string* error);

// Whether the text has any placeholder at all (a plain drawing is drawn as it stands).
inline bool HasPlaceholders(std::string_view text) { return text.find("{{") != std::string_view::npos; }

} // namespace Tavrel::Content::SvgTemplate
