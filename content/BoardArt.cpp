#include "content/BoardArt.h"

#include <string>

#include "core/Theme.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Content {

namespace {

constexpr int kPixels = 160;  // the size of a cell's picture, like every piece file

std::string FlatCell(Core::Theme& theme, const char* colour) {
    const float opacity = theme.Colour(colour).a;
    return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>"
           "<rect x='0' y='0' width='128' height='128' fill='" +
           theme.Hex(colour) + "' fill-opacity='" + std::to_string(opacity) + "'/></svg>";
}

} // namespace

void RegisterBoardArt(Engine::World& world) {
    // Every piece and cell element is drawn at the cell's picture size, whatever size its
    // file states; the background cells are drawn flat in the theme's two shades.
    auto& theme = Core::Theme::Of(world);
    for (const Game::Common::TileRow& row : Game::Common::kTileRows) {
        const std::string path = std::string("Game/") + row.name;
        if (row.kind != Game::Common::TileKind::Background) {
            if (auto picture = world.resources.LoadTextureSized(path, kPixels, kPixels)) world.resources.SetTexture(path, picture);
            continue;
        }
        // A picture file shipped with the game wins over the drawn one.
        if (world.resources.Find(path, {".png", ".svg"})) continue;
        const char* colour = row.value == 0 ? "boardCellLight" : "boardCellDark";
        world.resources.SetTexture(path, Engine::Texture::FromSvgText(FlatCell(theme, colour), kPixels, kPixels, row.name));
    }
}

} // namespace Tavrel::Content
