#pragma once

#include "engine/Fwd.h"

namespace Tavrel::Content {

// The board's pictures are files under assets/Game/ ("Game/BlueCandy" is
// assets/Game/BlueCandy.svg): six candies of distinct colour and shape (so they read
// without colour too), their striped and wrapped forms, the colour bomb, blocks, fruit and
// cell layers. The two shades of the background cells, "Game/LightBgTile" and
// "Game/DarkBgTile", are flat in the theme's "boardCellLight" and "boardCellDark" (their
// opacity too), filled in when they are loaded.
void RegisterBoardArt(Engine::World& world);

} // namespace Tavrel::Content
