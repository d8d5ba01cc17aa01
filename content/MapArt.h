#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Fwd.h"
#include "engine/Math.h"

// The pictures and the geometry of the level map. The map is a stack of segments of ten
// levels each, a winding path over themed ground; every segment is drawn from its mood (a
// palette and a set of decorations) and the path through its levels, so giving a block of
// levels a new look is adding a mood and naming its levels in MoodForLevel.
namespace Tavrel::Content::MapArt {

// Geometry (canvas units; the content's origin is its bottom centre, y up)
inline constexpr int kSegmentLevels = 10;
inline constexpr float kSegmentWidth = 1080.0f;
inline constexpr float kSegmentHeight = 1920.0f;
inline constexpr float kLevelStep = 192.0f;      // height between two levels
inline constexpr float kFirstLevelInSegment = 110.0f;
inline constexpr float kBottomCap = 300.0f;      // the start meadow below level 1
inline constexpr float kTopCap = 620.0f;         // the end of the path above the last segment
inline constexpr float kButtonSize = 150.0f;

int SegmentCount(int levels);
// Where the button of `level` sits in the content.
Engine::Vec2 LevelPosition(int level);
// The bottom of segment `index` (0 is the lowest) in the content.
float SegmentBottom(int index);
float ContentHeight(int levels);

// Moods
struct MapMood {
    const char* name;
    std::uint32_t groundTop, groundBottom;    // the ground's gradient
    std::uint32_t hillLight, hillDark;        // rolling hills on it
    std::uint32_t pathFill, pathEdge, pathDash;
    std::array<std::uint32_t, 4> accents;     // sweets, flowers, roofs
    std::uint32_t trunk;                      // sticks and stems
    std::uint32_t background;                 // the camera's colour behind the map
};

// The mood of the segment that starts with `level`: one per block of 20 levels.
const MapMood& MoodForLevel(int level);

// Pictures
// Registers the map's small pictures as "Map/<name>" unless a file of that name ships:
// ButtonCurrent, ButtonPlayed, ButtonLocked, Shine, AvatarFrameGirl, AvatarFrameBoy,
// Heart, HeartEmpty, Plus, PlusDisabled, BarPlate, VideoButton, WheelButton, BottomCap.
void RegisterMapArt(Engine::Resources& resources);
std::string PicturePath(const std::string& name);

// The picture of segment `index` of a map of `levels` levels: "Map/Segment<index+1>" when
// such a file ships, else drawn from its mood (once per world; the drawing is cached).
std::shared_ptr<Engine::Texture> SegmentPicture(Engine::World& world, int index, int levels);
// The end of the path above the last segment: "Map/TopCap" when such a file ships, else drawn.
std::shared_ptr<Engine::Texture> TopCapPicture(Engine::World& world, int levels);
// The SVG text of a drawn segment, `scale` picture pixels per canvas unit; the `last` one
// meets the clouds at the end of the path.
std::string SegmentSvg(int index, const MapMood& mood, float scale, bool last);

} // namespace Tavrel::Content::MapArt
