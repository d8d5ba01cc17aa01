#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/SvgTemplate.h"
#include "engine/Fwd.h"
#include "engine/WorldSystem.h"

namespace Tavrel::Content {

// Colours a family's drawing takes by role: {"top", "greenButtonTop"} fills its {{top}} with
// the palette's "greenButtonTop".
using ColourRoles = std::vector<std::pair<std::string, std::string>>;

// A drawing several pictures share (the kit's buttons in their colour schemes): used for a
// picture when no file of the picture's own path ships.
struct PictureFamily {
    std::string path;  // "UI/Button"
    ColourRoles colours;
};

// One drawing of those a picture is put together from: a file's drawing, filled with the
// numbers, colours and paths of the place the game puts it ("Map/Hill" with its x, y and
// radii; "Map/Path" with the road through the levels as `route`).
struct PicturePart {
    std::string path;  // "Map/Hill": assets/Map/Hill.svg
    std::vector<std::pair<std::string, double>> numbers;
    ColourRoles colours;
    std::vector<std::pair<std::string, SvgTemplate::PathData>> paths;
};

// Pictures made for one size (a popup frame, a button, an icon), kept in the world's
// resources by path and size: popups and screens open many times, and runs that share their
// resources (the playtest's games) draw each only once. Every picture is a file under
// assets/ (or a reskin's folder searched first), SVG or PNG, drawn at the size asked for; an
// SVG file may hold placeholders for that size and for theme colours (see SvgTemplate.h),
// filled before it is drawn. Either way it is rasterised only when first shown, at the
// window's scale. A missing or broken file is reported, naming it, and shows as the loud
// placeholder.
class PictureCache : public Engine::WorldSystem {
public:
    explicit PictureCache(Engine::World& world) : world(world) {}
    static PictureCache& Of(Engine::World& world);

    // The file of `path`, or else the `family`'s. `variant` tells apart pictures of one path
    // and size whose placeholders are filled differently.
    std::shared_ptr<Engine::Texture> Get(const std::string& path, int width, int height,
                                         const PictureFamily& family = {}, const std::string& variant = {});
    // A picture that only ever is its own file (an icon, a character).
    std::shared_ptr<Engine::Texture> GetFile(const std::string& path, int width, int height) {
        return Get(path, width, height);
    }

    // A picture put together from parts (the map's stretches: ground, hills, sweets, the
    // road), unless a file of `path` ships, which is then the whole picture. The first part's
    // file is the picture's frame and back; every other part's drawing (what its <svg>
    // holds) is laid over it in order.
    std::shared_ptr<Engine::Texture> GetComposed(const std::string& path, int width, int height,
                                                 const std::function<std::vector<PicturePart>()>& parts,
                                                 const std::string& variant);
    // The SVG text of `parts` put together at `width` x `height`; nothing, with `error`
    // naming the file and what is wrong, when a part's file is missing or broken.
    std::optional<std::string> Compose(const std::vector<PicturePart>& parts, int width, int height, std::string* error);

private:
    std::shared_ptr<Engine::Texture> Make(const std::string& path, int width, int height, const PictureFamily& family);

    Engine::World& world;
};

} // namespace Tavrel::Content
