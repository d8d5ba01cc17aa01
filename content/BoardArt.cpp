#include "content/BoardArt.h"

#include <string>

#include "core/Theme.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace Tavrel::Content {

namespace {

constexpr int kPixels = 160;  // the size of a cell's picture, like every piece file

std::string FlatCell(Core::Theme& theme, const char* colour) {
    const float opacity = theme.Colour(colour).a;
    return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>"
           "<rect x='0' y='0' width='128' height='128' fill='" +
           theme.Hex(colour) + "' fill-opacity='" + std::to_string(opacity) + "'/></svg>";
}

const char* const kPieces[] = {
    "BlueCandy", "BlueCandyHorizontalStriped", "BlueCandyVerticalStriped", "BlueCandyWrapped",
    "GreenCandy", "GreenCandyHorizontalStriped", "GreenCandyVerticalStriped", "GreenCandyWrapped",
    "OrangeCandy", "OrangeCandyHorizontalStriped", "OrangeCandyVerticalStriped", "OrangeCandyWrapped",
    "PurpleCandy", "PurpleCandyHorizontalStriped", "PurpleCandyVerticalStriped", "PurpleCandyWrapped",
    "RedCandy", "RedCandyHorizontalStriped", "RedCandyVerticalStriped", "RedCandyWrapped",
    "YellowCandy", "YellowCandyHorizontalStriped", "YellowCandyVerticalStriped", "YellowCandyWrapped",
    "ColorBomb", "Marshmallow", "Chocolate", "Unbreakable", "Cherry", "Watermelon", "Honey", "Ice", "Syrup1", "Syrup2"};

} // namespace

void RegisterBoardArt(Engine::World& world) {
    // Every piece is drawn at the cell's picture size, whatever size its file states.
    for (const char* name : kPieces) {
        const std::string path = std::string("Game/") + name;
        if (auto picture = world.resources.LoadTextureSized(path, kPixels, kPixels)) world.resources.SetTexture(path, picture);
    }
    auto& theme = Core::Theme::Of(world);
    for (auto [name, colour] : {std::pair{"LightBgTile", "boardCellLight"}, std::pair{"DarkBgTile", "boardCellDark"}}) {
        const std::string path = std::string("Game/") + name;
        // A picture file shipped with the game wins over the drawn one.
        if (world.resources.Find(path, {".png", ".svg"})) continue;
        world.resources.SetTexture(path, Engine::Texture::FromSvgText(FlatCell(theme, colour), kPixels, kPixels, name));
    }
}

} // namespace Tavrel::Content
