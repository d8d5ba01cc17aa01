#pragma once

#include <functional>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Fwd.h"
#include "core/SoundTable.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/common/BoosterButtonRef.h"
#include "game/common/ComboDetector.h"
#include "game/common/Enums.h"
#include "game/common/Fwd.h"
#include "game/common/GameConfiguration.h"
#include "game/common/GameState.h"
#include "game/common/IBoardEvents.h"
#include "game/common/Level.h"
#include "game/common/Match.h"
#include "game/common/MatchDetector.h"
#include "game/common/PossibleSwaps.h"

namespace Tavrel::Game::Common {

// The move cycle, from one touch to the next, with the flags each step sets:
//
//   HandleInput       a press picks a piece; sliding onto a neighbour, or tapping one after
//                     a tap, starts the swap                           selectedTile, tapSelected
//   StartSwap         a combo, a listed match, or there and back; a move is spent and the
//                     hint stopped (PerformMove)                       currentlySwapping, isBlock
//   swap lands        combo->Resolve (its explosions, then a fall), or HandleMatches(true)
//   pass              HandleMatchIenumerator, one frame after it was asked for  passesPending
//     matches         they go, special pieces are made, cascades are praised, a fall
//                     follows (ApplyGravityAsync)                      isBlock, chainPasses
//     none            when nothing else of the move is to come, the move is over: the
//                     award's next candy or its win popup, then CheckEndGame    isBlock = false
//   fall              ApplyGravityAsync: after its delay drops and refills, waits, asks for
//                     the next pass; fruit at the bottom leaves and starts another fall;
//                     when no pass will match and nothing is to come, EndOfTurn
//                                                                      inputLocked, fallsPending
//   EndOfTurn         chocolate spreads, input opens, the hint starts again
//                                                                      inputLocked = false
//   CheckEndGame      the scene: won (the award first), lost, or play on
//
// A move is one chain of falls and passes: fallsPending and passesPending count what is still
// to come, so only the last step ends the turn and asks for the end of the level; a chain past
// kMaxChainPasses is cut. Every timing is in GameplayConstants.h.
//
// The board of the game scene: the grid of pieces and cell elements, the cell positions, the
// move or time limit, and the flags that the board's routines share. Cell (x, y) has index
// x + y * width in every per-cell list; y grows downwards, pieces fall towards larger y.
class GameBoard : public Engine::Behaviour {
public:
    using SwapDirection = Common::SwapDirection;

    // Two pieces whose exchange makes a match.
    using Swap = BoardSwap;

    GameBoard();
    ~GameBoard() override;

    // Set by the scene
    IBoardScene* gameScene = nullptr;
    IBoardDisplay* gameUi = nullptr;
    IBoardBoosterBar* boosterBar = nullptr;
    TilePool* tilePool = nullptr;
    FxPool* fxPool = nullptr;
    // Only its vertical position is used: the board is centred on x = 0.
    Engine::Transform* boardCenter = nullptr;
    std::vector<std::shared_ptr<Engine::AudioClip>> gameSounds;
    // Where the board reports what happens; none by default.
    IBoardEvents* events = nullptr;
    // The level to load when there is no scene to ask (tools and tests).
    int selectedLevel = 1;

    // State
    Level level;
    GameState gameState;
    int currentLimit = 0;
    std::vector<Engine::Handle<Engine::GameObject>> tiles;
    std::vector<Engine::Handle<Engine::GameObject>> honeys;
    std::vector<Engine::Handle<Engine::GameObject>> ices;
    std::vector<Engine::Handle<Engine::GameObject>> syrups1;
    std::vector<Engine::Handle<Engine::GameObject>> syrups2;
    std::vector<Engine::Vec2> tilePositions;
    bool drag = false;
    Engine::Handle<Engine::GameObject> selectedTile;
    // The selected piece was tapped (pressed and let go on itself): it pulses, and the next
    // press on a neighbour swaps it there; a press anywhere else lets it go.
    bool tapSelected = false;
    // The press under way began on the tapped piece: letting go on it again lets it go.
    bool pressOnTapped = false;
    // Taken after every change of the board (TakePossibleSwaps), worked out when read.
    PossibleSwaps possibleSwaps;
    float tileW = 0.0f;
    float tileH = 0.0f;
    Engine::Handle<Engine::GameObject> lastSelectedTile;
    int lastSelectedTileX = 0;
    int lastSelectedTileY = 0;
    CandyColor lastSelectedCandyColor = CandyColor::Blue;
    Engine::Handle<Engine::GameObject> lastOtherSelectedTile;
    int lastOtherSelectedTileX = 0;
    int lastOtherSelectedTileY = 0;
    CandyColor lastOtherSelectedCandyColor = CandyColor::Blue;
    GameConfiguration gameConfig;
    std::vector<Engine::Handle<Engine::GameObject>> suggestedMatch;
    Engine::RoutineHandle suggestedMatchRoutine;
    // A reshuffle waiting to happen; a rebuilt level cancels it.
    Engine::RoutineHandle regenerateRoutine;
    Engine::RoutineHandle countdownRoutine;
    // The countdown waits while the player is away from the board (pause, exit question, a
    // shop): what was left of the running second, and whether a countdown is held.
    bool countdownPaused = false;
    bool countdownHeld = false;
    double countdownSecondEnds = 0.0;
    float countdownRest = 0.0f;
    bool currentlyAwarding = false;
    bool inputLocked = false;
    std::vector<CollectableType> eligibleCollectables;
    bool explodedChocolate = false;
    // Until the first pass with matches, cascades of four make no striped candy.
    SwapDirection swapDirection = SwapDirection::Horizontal;
    bool currentlySwapping = false;
    std::unique_ptr<MatchDetector> horizontalMatchDetector;
    std::unique_ptr<MatchDetector> verticalMatchDetector;
    std::unique_ptr<MatchDetector> tShapedMatchDetector;
    std::unique_ptr<MatchDetector> lShapedMatchDetector;
    int consecutiveCascades = 0;
    // Passes that found matches since the board last settled. A chain longer than this is
    // cut: the next pass is taken as finding nothing and the turn ends as usual, so input can
    // never stay locked by a board that keeps matching (real chains stop after a dozen).
    static constexpr int kMaxChainPasses = 60;
    int chainPasses = 0;
    // Levels that load but could never be played to an end are refused (CheckLevelCanEnd).
    // The board's own tests turn this off to try its rules on boards of two or three cells.
    bool refuseLevelsThatCannotEnd = true;
    bool isBlock = false;
    bool stripedCandyBurst = false;
    bool isStrippedOrWrappedWithColorBomb = false;
    bool isNormalCandyWithColorBombSwitch = false;
    bool isColorBomb = false;
    // Falls started and not yet through their follow-up pass: a move is one chain of falls,
    // and only the last fall of the chain ends the turn and asks for the end of the level.
    int fallsPending = 0;
    // Passes started and not yet run; a pass that finds nothing ends the chain only when it
    // is the last thing of the move still to come.
    int passesPending = 0;
    // Bumped when the board is rebuilt, so falls of the old board no longer count.
    int fallGeneration = 0;

    bool CurrentlyAwarding() const { return currentlyAwarding; }

    void Start() override;
    void OnDestroy() override;

    // Level and pieces
    // Reads "game_configuration" and builds the selected level; throws Core::JsonLoadError
    // when a resource cannot be read, leaving the board as it was.
    void LoadLevel();
    void ResetLevelData();
    Engine::GameObject* CreateTileFromLevel(const LevelTile* levelTile, int x, int y);
    Engine::GameObject* CreateTile(int x, int y, bool runtime);
    // The cell of a per-cell index, and the index of a cell (row-major from the top-left).
    BoardCell CellOf(int index) const {
        return level.width > 0 ? BoardCell{index % level.width, index / level.width} : BoardCell{};
    }
    int IndexOf(int x, int y) const { return x + y * level.width; }
    int IndexOf(BoardCell cell) const { return IndexOf(cell.x, cell.y); }
    // Null outside the board and for cells not built yet.
    Engine::GameObject* GetTile(int x, int y) const {
        if (x < 0 || y < 0 || x >= level.width || y >= level.height) return nullptr;
        const auto index = static_cast<std::size_t>(IndexOf(x, y));
        return index < tiles.size() ? tiles[index].Get() : nullptr;
    }
    void SetTile(Engine::GameObject* tile, int x, int y);
    // The cell index of the piece in `tiles` (by identity), or -1.
    int IndexOfTile(const Engine::GameObject* tile) const;
    // One cell's size in world units (a cell of 1 before the level is laid out).
    Engine::Vec2 CellSize() const;
    // The world area the cells cover, edge to edge; nullopt before the level is laid out.
    std::optional<Engine::Rect> CellBounds() const;
    void CreateSpawnParticles(Engine::Vec2 position);
    // The level in play; the scene's choice, else `selectedLevel`.
    int SelectedLevelNumber() const;

    bool IsNormalCandy(const Engine::GameObject* tile) const;
    bool IsSpecialCandy(const Engine::GameObject* tile) const;
    CandyColor GetRandomCandyColor();

    // The limit
    void StartGame();
    void Continue();
    void EndGame();
    void UpdateLimitText();
    void StartCountdown();
    // Holds the countdown where it is, or lets it go on from there.
    void SetCountdownPaused(bool paused);

    // Matching
    bool HasMatch(int x, int y) const;
    bool HasHorizontalMatch(int x, int y) const;
    bool HasVerticalMatch(int x, int y) const;
    // The four detectors in the order T, L, horizontal, vertical, combined.
    std::vector<Match> DetectAndCombineMatches() const;
    // The colours of the board as it stands, read again only when it changed since the last
    // time they were asked for.
    const CandyGrid& Grid() const;
    // The swaps of the board as it stands now.
    std::vector<Swap> DetectPossibleSwaps() const;
    // Notes the board for `possibleSwaps`.
    void TakePossibleSwaps() { possibleSwaps.Take(*this); }

    // Hints
    void ClearSuggestedMatch();
    void HighlightRandomMatch();

    // Explosions
    void ExplodeTile(Engine::GameObject* tile);
    // With `beats`, also notes for each listed piece the beat its explosion shows on (below).
    void ExplodeTileRecursive(Engine::GameObject* tile, std::vector<Engine::GameObject*>& explodedTiles,
                              std::vector<int>* beats = nullptr);
    void ExplodeTileNonRecursive(Engine::GameObject* tile);
    void DestroyElements(Engine::GameObject* tile);
    void DestroySpecialBlocks(Engine::GameObject* tile);
    void DestroySpecialBlocksInternal(Engine::GameObject* block);
    bool CheckCollectables();
    void UpdateScore(int score);
    // The goals on the HUD catch up with the game state: at once, or when a batch of
    // explosions is under way, once at its end. A pass's pieces all go in one frame, so the
    // HUD shows the same as when it followed each piece, and only its last count is drawn.
    void RefreshGoals();
    class GoalsBatch {
    public:
        explicit GoalsBatch(GameBoard& b) : board(b) { ++board.goalsBatchDepth; }
        ~GoalsBatch();
        GoalsBatch(const GoalsBatch&) = delete;
        GoalsBatch& operator=(const GoalsBatch&) = delete;

    private:
        GameBoard& board;
    };

    // Move cycle
    // The per-frame input step: a press picks a piece, sliding onto a neighbour swaps; a tap
    // selects a piece and a tap on a neighbour swaps it.
    void HandleInput();
    // Lets the tapped piece go (its pulse stops); the drag selection is left as it is.
    void ClearTapSelection();
    // Whether the player can take hold of this piece and move it: a piece on the board that
    // is no block and stands in no ice. A listed swap is played only when both of its pieces
    // can be moved.
    bool CanMovePiece(const Engine::GameObject* piece) const;
    // Counts one move (moves levels) and clears the hint.
    void PerformMove();
    // Starts one resolution pass and tells whether it will find a match (the board as it
    // stands now holds one).
    bool HandleMatches(bool isPlayerMatch);
    // One resolution pass; reports through `callback` whether it found a match.
    Engine::Routine HandleMatchIenumerator(bool isPlayerMatch, std::function<void(bool)> callback);
    // A new special piece in cell (x, y), replacing whatever stood there.
    Engine::GameObject* CreateHorizontalStripedTile(int x, int y, CandyColor color);
    Engine::GameObject* CreateVerticalStripedTile(int x, int y, CandyColor color);
    Engine::GameObject* CreateWrappedTile(int x, int y, CandyColor color);
    Engine::GameObject* CreateColorBomb(int x, int y);
    // Starts the fall routine with no delay.
    void ApplyGravity();
    // The fall routine: drops and refills after `delay`, then asks for the next pass and,
    // when there is none, ends the turn. Start it on the board.
    Engine::Routine ApplyGravityAsync(float delay);
    // Drops and refills the grid at once and starts the pieces' falls.
    void ApplyGravityInternal();
    // The pieces go off 1.5 s from now, and the fall follows 0.5 s later.
    void ExplodeGeneratedTiles(std::vector<Engine::GameObject*> genTiles);
    // Whether a piece could be pressed now (no swap, fall, move or award running).
    // Something of the current move is still to come: a fall, or a pass other than `self`.
    bool ChainGoesOn(int ownPasses) const { return fallsPending > 0 || passesPending > ownPasses; }
    bool AcceptsInput() const { return !inputLocked && !currentlySwapping && !currentlyAwarding && !isBlock; }
    // End of move cycle

    // Combos, chocolate and hints
    ComboDetector comboDetector;
    // The hint routine: waits TimeBetweenRandomMatchSuggestions, then HighlightRandomMatch once.
    Engine::Routine HighlightRandomMatchAsync();
    // The pieces to light up for the line `tile` would make at (x, y), `tile` first; reads
    // the grid as it stands.
    std::vector<Engine::GameObject*> GetTilesToHighlight(Engine::GameObject* tile, int x, int y) const;
    // The reshuffle routine: two seconds later every plain candy is replaced, the possible
    // swaps are recomputed and the hint routine starts again.
    Engine::Routine RegenerateLevel();
    // The board has no move and waits for its reshuffle (the notice is up in the game).
    bool WaitsToReshuffle() const;
    // One chocolate grows into a neighbouring cell, unless a chocolate went during the move.
    void ExpandChocolate();
    Engine::GameObject* CreateChocolate(int x, int y);
    // End of combos, chocolate and hints

    // Boosters
    // The scene armed a booster: the hint goes, and waits for the next settled move.
    void OnBoosterModeEnabled();
    void OnBoosterModeDisabled();
    // Every frame while a lollipop, bomb or colour bomb is armed: a touch starts it.
    void HandleBoosterInput(BoosterButtonRef button);
    // Every frame while the switch is armed: press a piece, slide onto a neighbour, and the
    // two change places without a match and without costing a move.
    void HandleSwitchBoosterInput(BoosterButtonRef button);
    // Every frame while any booster is armed: the switch's handler or the touch-and-go one.
    void HandleArmedBoosterInput(BoosterButtonRef button);
    // One booster of the button's kind less in stock, and the button shows it.
    void ConsumeBooster(const BoosterButtonRef& button);
    // A touch-and-go booster: picks the piece under the touch, shows its cue, waits, and sets
    // it off; a touch beside the board disarms it unspent. Start it on the board.
    Engine::Routine GapForBoosterPowerUP(BoosterButtonRef button);
    // End of boosters

    // End-of-level award
    // The level is won with moves or seconds to spare: they become special candies, which go
    // off one by one before the win popup. Called once by the scene's end check.
    void AwardSpecialCandies();
    Engine::Routine AwardSpecialCandiesAsync();
    // End of end-of-level award

    // A board sound: reported to the events sink and played by the sound manager.
    void PlaySound(Core::Sound sound) const;

    // What the player sees (nothing of it when nothing is presented)
    // The world ends of row `line` (horizontal) or column `line`, edge to edge: as far as a
    // stripe's beam reaches.
    std::pair<Engine::Vec2, Engine::Vec2> LineEnds(bool horizontal, int line) const;
    // The points a match scored rise from the middle of its cells, in its colour.
    void ShowMatchScore(const std::vector<BoardCell>& cells, int points, std::optional<CandyColor> color);
    // Special candies set off in the same frame go off on screen one after another, in the
    // order they were set off, and what each one takes with it on its beat. Only the effects
    // wait; the pieces and the score change at once. The first goes at once, the next about a
    // beat apart; a long chain closes up so that all of it has gone off within the show's
    // time, before the board's fall has got far.
    static constexpr float kSpecialBeatSeconds = 0.14f;
    static constexpr float kSpecialShowSeconds = 0.42f;
    // When the effects of the `beat`th special of a frame play (0 for the first).
    static float SpecialBeatDelay(int beat);
    // The next beat of this frame.
    int NextSpecialBeat();
    // How long the effects shown now wait (while an explosion is being shown).
    float fxDelay = 0.0f;
    // An effect's cue carrying that wait.
    FxCue BeatCue() const;

private:
    // The grid Grid() last read.
    mutable CandyGrid grid;
    // The batches of explosions under way, and whether one of them changed the goals.
    int goalsBatchDepth = 0;
    bool goalsChanged = false;
    std::uint64_t specialBeatFrame = ~std::uint64_t{0};
    // CellBounds as last worked out, with the cell count and size it was worked out for: the
    // screen fit asks for it every frame, and the cells only move when a level is laid out.
    mutable std::optional<Engine::Rect> cellBoundsMemo;
    mutable std::size_t cellBoundsCells = 0;
    mutable Engine::Vec2 cellBoundsSize;
    int specialBeatsThisFrame = 0;
    // `firstWait` is what is left of a second the countdown was held in; negative for a
    // fresh countdown, whose first second goes at once.
    Engine::Routine CountdownRoutine(float firstWait);
    Engine::Routine SuggestedMatchRoutine();
    // A copy from `pool` standing in cell (x, y) of this board; null without a pool.
    Engine::GameObject* TakePiece(Core::ObjectPool* pool, int x, int y);
    Engine::GameObject* TakeElement(Core::ObjectPool* pool, Engine::Vec2 position, int sortingOrder);
    void ResetPools();
    void LayOutCells();
    bool AnyChocolateLeft() const;
    // The cell AnyChocolateLeft last found a chocolate in, looked at first the next time.
    mutable std::size_t chocolateSeenAt = 0;
    void ReturnToPool(Engine::GameObject* object) const;

    // Move cycle
    Engine::GameObject* PickTile(Engine::Vec2 screenPosition) const;
    // The piece under the touch, picked the first time one of the steps of HandleInput asks
    // and kept for the others: nothing a step does before the next one asks moves a piece
    // (the triggers it fires act in the animators' next update).
    struct TouchPick {
        const GameBoard& board;
        Engine::Vec2 at;
        bool picked = false;
        Engine::GameObject* hit = nullptr;
        Engine::GameObject* Hit();
    };
    // The three steps of HandleInput. A press picks the piece under it, or swaps it with the
    // tapped piece when it is that one's neighbour (true: a swap started, nothing else this
    // frame); letting go on the pressed piece taps it; a drag onto a neighbour swaps.
    bool PressOn(TouchPick& touch);
    void ReleaseOn(TouchPick& touch);
    void DragOver(TouchPick& touch);
    void RunSwapAnimation(Engine::GameObject* selected, Engine::GameObject* hit, std::function<void()> onEnd);
    void RunIllegalSwapAnimation(Engine::GameObject* selected, Engine::GameObject* hit);
    void SwapPieces(Engine::GameObject* selected, Engine::GameObject* hit);
    // The cells of a move from `selected` onto `hit` when `hit` is an orthogonal neighbour
    // that may take part; false otherwise.
    bool SwappableNeighbours(Engine::GameObject* selected, Engine::GameObject* hit, BoardCell& from,
                             BoardCell& to) const;
    // Plays the move from `selected` onto its neighbour `hit`: a combo, a match or there and back.
    void StartSwap(Engine::GameObject* selected, Engine::GameObject* hit, BoardCell from, BoardCell to);
    Engine::GameObject* PlaceSpecialPiece(Core::ObjectPool* pool, int x, int y);
    // The steps of one resolution pass (HandleMatchIenumerator): the matches on the board as
    // it stands; their pieces going, with the special pieces they earn (true when a striped or
    // wrapped candy was among them, whose explosion the fall waits for); the praise of the
    // cascade; and the count of cascades.
    struct PassMatches {
        std::vector<Match> matches;
        bool anyHorizontal = false;
        bool anyVertical = false;
    };
    PassMatches FindPassMatches() const;
    bool ClearMatches(const PassMatches& found, bool isPlayerMatch, PassReport& report);
    void MakeSpecialPiece(const Match& m, SpecialPieceKind kind, bool isPlayerMatch, int chosenIndex,
                          CandyColor chosenColor, PassReport& report);
    void PraiseCascade(bool isPlayerMatch);
    void CountCascade(bool isPlayerMatch);
    void EndOfTurn();
    Engine::Routine ExplodeGeneratedTilesRoutine(std::vector<Engine::Handle<Engine::GameObject>> genTiles);
    // End of move cycle

    // Boosters and award
    bool CellHoldsIce(int index) const;
    bool CellHoldsElement(int index) const;
    void EndSwitch(Engine::GameObject* selected, const BoosterButtonRef& button);
    // Sets off the first special candy in cell order and lets the board fall; false when
    // none is left.
    bool ExplodeNextAwardedCandy();
    Engine::Routine OpenWinPopupAfterAward();
    // End of boosters and award
};

} // namespace Tavrel::Game::Common
