#pragma once

#include <string>
#include <vector>

// One scale of text sizes for every popup and the HUD, in canvas units (the 1080 x 1920
// reference screen), and the rounded display face the titles, buttons and numbers use.
// Labels take a size from here rather than a number of their own, so two popups never show
// the same kind of text at two sizes.
namespace Tavrel::Content::TypeScale {

// The name of each size is the key a theme file would give it.
struct Size {
    const char* name;
    float size;
};

inline constexpr Size kRibbon{"ribbon", 66.0f};       // a popup's title on its ribbon
inline constexpr Size kHeadline{"headline", 80.0f};   // "Sweet!", "Out of luck!", "Get ready!"
inline constexpr Size kHero{"hero", 96.0f};           // the one big number: the score, "+5"
inline constexpr Size kNumber{"number", 60.0f};       // goal amounts, score targets, prices
inline constexpr Size kButton{"button", 56.0f};       // a button's label (it shrinks to its button)
inline constexpr Size kBody{"body", 48.0f};           // sentences
inline constexpr Size kCaption{"caption", 44.0f};     // the word over a number: "SCORE", "Goals"
inline constexpr Size kSmall{"small", 40.0f};         // hints at a frame's foot
inline constexpr Size kTag{"tag", 28.0f};             // a ribbon on a shop row: "BEST VALUE"

// The HUD's own: it is read at a glance over the board.
inline constexpr Size kHudLimit{"hudLimit", 124.0f};  // the moves or seconds left
inline constexpr Size kHudScore{"hudScore", 70.0f};   // the score over the bar
inline constexpr Size kHudNumber{"hudNumber", 52.0f}; // a goal's amount, the score target
inline constexpr Size kHudLabel{"hudLabel", 40.0f};   // "Moves", "Time", "Reach the score", a stock

inline constexpr Size kAll[] = {kRibbon, kHeadline, kHero, kNumber, kButton, kBody, kCaption, kSmall, kTag,
                                kHudLimit, kHudScore, kHudNumber, kHudLabel};

// Where the display face is looked for, in order: the Debian packages the setup script
// installs (fonts-comfortaa first, fonts-quicksand as a second choice).
const std::vector<std::string>& DisplayFontCandidates();

// The first of `candidates` that is a file, or empty when none is: a label with no font of
// its own is drawn in the labels' default bold face.
std::string FirstFontFile(const std::vector<std::string>& candidates);

// The display face for titles, buttons and numbers, looked up once per run. When it is
// absent the game says so once on the standard error and carries on in the default face.
const std::string& DisplayFont();

} // namespace Tavrel::Content::TypeScale
