#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Fwd.h"
#include "engine/World.h"

namespace Tavrel::Content {

// Pictures made for one size (a popup frame, a button, an icon), kept in the world's
// resources by path and size: popups and screens open many times, and runs that share their
// resources (the playtest's games) draw each only once. A picture file of that path (under
// assets/, or a reskin's folder searched first) wins over the drawing and is drawn at the
// size asked for; otherwise `svg` draws it. Either way it is rasterised only when first
// shown, at the window's scale.
class PictureCache : public Engine::WorldSystem {
public:
    explicit PictureCache(Engine::World& world) : world(world) {}
    static PictureCache& Of(Engine::World& world) { return world.System<PictureCache>(); }

    // `variant` tells apart drawings of one path and size that differ (the map's last
    // stretch ends in clouds); a file of the path replaces them all.
    std::shared_ptr<Engine::Texture> Get(const std::string& path, int width, int height,
                                         const std::function<std::string()>& svg, const std::string& variant = {});
    // A picture that only ever is a file (an icon, a character): a missing file is reported,
    // naming the path, and shows as the loud placeholder.
    std::shared_ptr<Engine::Texture> GetFile(const std::string& path, int width, int height);

private:
    Engine::World& world;
};

} // namespace Tavrel::Content
