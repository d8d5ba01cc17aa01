#pragma once

#include "engine/Resources.h"

namespace Tavrel::Content {

// The first version of the board's pictures, drawn as vector art when the game starts:
// six candies of distinct colour and shape (so they read without colour too), their
// striped and wrapped forms, the colour bomb, blocks, fruit, cell layers and background
// cells. Registered as "Game/<name>" unless a picture file of that name ships with the game.
void RegisterBoardArt(Engine::Resources& resources);

} // namespace Tavrel::Content
