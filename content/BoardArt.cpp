#include "content/BoardArt.h"

#include <string>

#include "content/PictureCache.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Content {

namespace {

constexpr int kPixels = 160;  // the size of a cell's picture, like every piece file

} // namespace

void RegisterBoardArt(Engine::World& world) {
    // Every piece and cell element is drawn at the cell's picture size, whatever size its
    // file states; the background cells' files take their shades from the theme.
    for (const Game::Common::TileRow& row : Game::Common::kTileRows) {
        const std::string path = std::string("Game/") + row.name;
        if (row.kind != Game::Common::TileKind::Background) {
            if (auto picture = world.resources.LoadTextureSized(path, kPixels, kPixels)) world.resources.SetTexture(path, picture);
            continue;
        }
        world.resources.SetTexture(path, PictureCache::Of(world).GetFile(path, kPixels, kPixels));
    }
}

} // namespace Tavrel::Content
