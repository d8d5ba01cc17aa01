#pragma once

#include <string>

#include "engine/Fwd.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"

namespace Tavrel::Content {

// Every board piece, cell element, background cell and board effect as an object template.
// Pieces carry the tag "Tile", a sprite of one cell, a box collider of the cell for picking
// and (all but the blocks) the piece animator. Pictures come from "Game/<name>"; a missing
// picture shows the engine's placeholder, never an error.
void RegisterBoardTemplates(Engine::Resources& resources);

// World units of one board cell: the size of every piece's picture and collider.
inline constexpr float kBoardCellSize = 1.0f;

// Template paths, as the piece and effect tables (PieceKinds.h) give them.
std::string CandyTemplatePath(Game::Common::CandyColor color);
std::string StripedCandyTemplatePath(Game::Common::StripeDirection direction, Game::Common::CandyColor color);
std::string WrappedCandyTemplatePath(Game::Common::CandyColor color);
std::string SpecialBlockTemplatePath(Game::Common::SpecialBlockType type);
std::string CollectableTemplatePath(Game::Common::CollectableType type);
std::string ElementTemplatePath(Game::Common::ElementType type); // not for None
std::string CandyExplosionTemplatePath(Game::Common::CandyColor color);

// Builds the "TilePool" and "FxPool" objects under `parent` with one child pool per field,
// each making copies of the template above. The HUD's pools of the FxPool (compliment text,
// booster animations) are left unset for the scene to fill.
Game::Common::TilePool* MakeTilePool(Engine::World& world, Engine::GameObject* parent);
Game::Common::FxPool* MakeFxPool(Engine::World& world, Engine::GameObject* parent);

} // namespace Tavrel::Content
