#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/PictureCache.h"

#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/Math.h"

// The pictures and the geometry of the level map. The map is a stack of segments of ten
// levels each, a winding path over themed ground; every segment is drawn from its mood (a
// set of theme colours and of decorations) and the path through its levels, so giving a
// block of levels a new look is adding a mood, its colours in the theme, and naming its
// levels in MoodForLevel.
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
// A mood names its colours in the theme: the palette names start with `palette` ("mapMeadow"
// gives "mapMeadowGroundTop", "mapMeadowGroundBottom", "mapMeadowHillLight", "…HillDark",
// "…PathFill", "…PathEdge", "…PathDash", "…Accent1" to "…Accent4", "…Trunk" and
// "…Background", the camera's colour behind the map).
struct MapMood {
    const char* name;
    const char* palette;
};

// The mood of the segment that starts with `level`: one per block of 20 levels.
const MapMood& MoodForLevel(int level);
// The camera's colour behind the map where `mood` shows.
Engine::Color MoodBackground(Engine::World& world, const MapMood& mood);

// Pictures
// The map's fixed pictures are files: "Map/<name>" is assets/Map/<name>.svg, for
// ButtonCurrent, ButtonPlayed, ButtonLocked, Shine, AvatarFrameGirl, AvatarFrameBoy, Heart,
// HeartEmpty, Plus, PlusDisabled, BarPlate, VideoButton and WheelButton.
std::string PicturePath(const std::string& name);

// The pictures along the path are put together from files in their mood's colours (its
// palette names by role: {{groundTop}} is "<palette>GroundTop"), once per world, unless a
// file of their own name ships: Map/Ground (or Map/Start below level 1, Map/EndSky above the
// last) at the back, then Map/Hill for each hill, Map/Sugar and Map/Tuft scattered over the
// ground, the sweets of Map/Sweets beside the road, nearer ones in front, Map/Path with the
// road through the levels as {{route}}, and Map/EndClouds at the end of the road. Where the
// hills, sprinkles and sweets stand is worked out here, so every map draws the same.
// Segment `index` of a map of `levels` levels is "Map/Segment<index+1>".
std::shared_ptr<Engine::Texture> SegmentPicture(Engine::World& world, int index, int levels);
// The meadow below level 1, where the path starts: "Map/BottomCap".
std::shared_ptr<Engine::Texture> BottomCapPicture(Engine::World& world);
// The end of the path above the last segment: "Map/TopCap".
std::shared_ptr<Engine::Texture> TopCapPicture(Engine::World& world, int levels);
// The parts those pictures are put together from, back to front.
std::vector<PicturePart> SegmentParts(Core::Theme& theme, int index, int levels);
std::vector<PicturePart> BottomCapParts(Core::Theme& theme);
std::vector<PicturePart> TopCapParts(Core::Theme& theme, int levels);

} // namespace Tavrel::Content::MapArt
