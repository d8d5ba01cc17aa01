#pragma once

#include <string>
#include <vector>

// One scale of text sizes for every popup and the HUD, in canvas units (the 1080 x 1920
// reference screen), and the rounded display face the titles, buttons and numbers use.
// Labels take a size from here rather than a number of their own, so two popups never show
// the same kind of text at two sizes. The sizes themselves are the theme's "textSizes"
// (assets/theme.json), read from the current world's theme where a label is made, so a
// reskin changes them without a compile.
namespace Tavrel::Content::TypeScale {

// A size of the theme, looked up by its name whenever it is read as a number.
class ThemedSize {
public:
    constexpr explicit ThemedSize(const char* name) : name(name) {}
    operator float() const;

private:
    const char* name;
};

// The name of each size is its key in the theme file's "textSizes".
struct Size {
    const char* name;
    ThemedSize size;
    constexpr explicit Size(const char* n) : name(n), size(n) {}
};

inline constexpr Size kRibbon{"ribbon"};      // a popup's title on its ribbon
inline constexpr Size kHeadline{"headline"};  // "Sweet!", "Out of luck!", "Get ready!"
inline constexpr Size kHero{"hero"};          // the one big number: the score, "+5"
inline constexpr Size kNumber{"number"};      // goal amounts, score targets, prices
inline constexpr Size kButton{"button"};      // a button's label (it shrinks to its button)
inline constexpr Size kBody{"body"};          // sentences
inline constexpr Size kCaption{"caption"};    // the word over a number: "SCORE", "Goals"
inline constexpr Size kSmall{"small"};        // hints at a frame's foot
inline constexpr Size kTag{"tag"};            // a ribbon on a shop row: "BEST VALUE"

// The HUD's own: it is read at a glance over the board.
inline constexpr Size kHudLimit{"hudLimit"};    // the moves or seconds left
inline constexpr Size kHudScore{"hudScore"};    // the score over the bar
inline constexpr Size kHudNumber{"hudNumber"};  // a goal's amount, the score target
inline constexpr Size kHudLabel{"hudLabel"};    // "Moves", "Time", "Reach the score", a stock

inline constexpr Size kAll[] = {kRibbon, kHeadline, kHero, kNumber, kButton, kBody, kCaption, kSmall, kTag,
                                kHudLimit, kHudScore, kHudNumber, kHudLabel};

// Where the display face is looked for, in order: the Debian packages the setup script
// installs (fonts-comfortaa first, fonts-quicksand as a second choice).
const std::vector<std::string>& DisplayFontCandidates();

// The first of `candidates` that is a file, or empty when none is: a label with no font of
// its own is drawn in the labels' default bold face.
std::string FirstFontFile(const std::vector<std::string>& candidates);

// The display face for titles, buttons and numbers: the theme's "display" font when it names
// one (a font file or a resource path), else the first installed candidate, looked up once
// per run. When none is installed the game says so once on the standard error and carries
// on in the default face.
const std::string& DisplayFont();

} // namespace Tavrel::Content::TypeScale
