#pragma once

// The board's and the rules' types by name, for headers that only pass them around.
namespace Tavrel::Game::Common {

class Candy;
class CoinsSystem;
class Combo;
class DestroyAllChocolateGoal;
class FxPool;
class GameBoard;
class GameConfiguration;
class GameState;
class Goal;
class IBoardBoosterBar;
class IBoardDisplay;
class IBoardEvents;
class IBoardScene;
class Level;
class LevelTile;
class LivesSystem;
class PuzzleMatchManager;
class Tile;
class TilePool;
struct FxCue;
struct LevelTip;
struct TileRow;

} // namespace Tavrel::Game::Common
