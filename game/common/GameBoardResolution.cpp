#include <optional>

#include "core/Saturating.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/GameBoard.h"
#include "game/common/GameplayConstants.h"
#include "game/common/IBoardDisplay.h"
#include "game/common/IBoardEvents.h"
#include "game/common/IBoardScene.h"
#include "game/common/TilePool.h"

namespace Tavrel::Game::Common {

using Engine::GameObject;

namespace {

struct Compliment {
    int cascades;
    UI::ComplimentType type;
    int bonusSeconds;
};
constexpr Compliment kCompliments[] = {
    {2, UI::ComplimentType::Good, 2},
    {4, UI::ComplimentType::Super, 4},
    {6, UI::ComplimentType::Yummy, 10},
};

bool IsStraight(MatchType type) { return type == MatchType::Horizontal || type == MatchType::Vertical; }

// The special piece a match of this size and shape earns, before asking where it goes.
std::optional<SpecialPieceKind> KindForMatch(const Match& m, bool isPlayerMatch, SwapDirection swapDirection,
                                             bool anyHorizontal, bool anyVertical) {
    const std::size_t n = m.tiles.size();
    if (n >= 5) return IsStraight(m.type) ? SpecialPieceKind::ColorBomb : SpecialPieceKind::Wrapped;
    if (n != 4 || !IsStraight(m.type)) return std::nullopt;
    if (isPlayerMatch) {
        // The stripes follow the player's swap.
        if (swapDirection == SwapDirection::Horizontal) return SpecialPieceKind::HorizontalStriped;
        if (swapDirection == SwapDirection::Vertical) return SpecialPieceKind::VerticalStriped;
        return std::nullopt;
    }
    // A cascade's stripes cross the lines that fell into place; a swap direction still set
    // (no pass with matches since the board was built) makes none.
    if (swapDirection != SwapDirection::None) return std::nullopt;
    if (anyHorizontal) return SpecialPieceKind::VerticalStriped;
    if (anyVertical) return SpecialPieceKind::HorizontalStriped;
    return std::nullopt;
}

} // namespace

bool GameBoard::HandleMatches(bool isPlayerMatch) {
    // Every T or L shape holds a straight line of three, and the straight detectors find a
    // run wherever three candies of one colour stand in a row: the grid's notes tell whether
    // any of the four finds something.
    bool found = false;
    if (chainPasses < kMaxChainPasses) {
        const CandyGrid& now = Grid();
        found = now.runAcross || now.runDown;
    }
    ++passesPending;
    StartCoroutine(HandleMatchIenumerator(isPlayerMatch, [](bool) {}));
    return found;
}

Engine::Routine GameBoard::HandleMatchIenumerator(bool isPlayerMatch, std::function<void(bool)> callback) {
    const int generation = fallGeneration;
    co_await Engine::NextFrame{};
    if (generation != fallGeneration) co_return;  // the board was rebuilt meanwhile
    // This pass no longer waits to run; what it starts counts for itself.
    if (passesPending > 0) --passesPending;
    const PassMatches found = FindPassMatches();
    PassReport report;
    report.player = isPlayerMatch;

    if (!found.matches.empty()) {
        isBlock = true;
        ++chainPasses;
        const bool specialCandyMatched = ClearMatches(found, isPlayerMatch, report);
        CountCascade(isPlayerMatch);
        report.cascade = consecutiveCascades;
        if (events) events->OnPass(report);
        PraiseCascade(isPlayerMatch);
        StartCoroutine(ApplyGravityAsync(specialCandyMatched ? GameplayConstants::SpecialExplosionSeconds : 0.0f));
        swapDirection = SwapDirection::None;
        callback(true);
        co_return;
    }

    report.cascade = consecutiveCascades;
    if (events) events->OnPass(report);
    // A fall or a pass of this move is still to come (fruit leaving the bottom, pieces a
    // combo has yet to set off): the last of them ends the move, not this one.
    if (ChainGoesOn(0)) {
        callback(false);
        co_return;
    }
    chainPasses = 0;  // the move is over
    // The fall before this pass saw a match on the board and left the end of the turn to
    // the pass; when the board changed meanwhile and the pass found nothing, the turn ends
    // here, so a move can never leave input locked.
    if (inputLocked) EndOfTurn();
    if (currentlyAwarding) {
        // The award sets off what it made one piece per cascade, until none is left.
        if (!ExplodeNextAwardedCandy()) co_await OpenWinPopupAfterAward();
    }
    isBlock = false;
    isColorBomb = false;
    if (events) events->OnCheckEndGame();
    if (gameScene) gameScene->CheckEndGame();
    callback(false);
}

GameBoard::PassMatches GameBoard::FindPassMatches() const {
    PassMatches found;
    const CandyGrid& now = Grid();
    auto tShapedMatches = tShapedMatchDetector->DetectMatches(*this, now);
    auto lShapedMatches = lShapedMatchDetector->DetectMatches(*this, now);
    auto horizontalMatches = horizontalMatchDetector->DetectMatches(*this, now);
    auto verticalMatches = verticalMatchDetector->DetectMatches(*this, now);
    found.anyHorizontal = !horizontalMatches.empty();
    found.anyVertical = !verticalMatches.empty();
    found.matches = CombineMatches(std::move(tShapedMatches), std::move(lShapedMatches), std::move(horizontalMatches),
                                   std::move(verticalMatches));
    // A chain past the bound ends here as if this pass found nothing.
    if (chainPasses >= kMaxChainPasses) found.matches.clear();
    return found;
}

bool GameBoard::ClearMatches(const PassMatches& found, bool isPlayerMatch, PassReport& report) {
    // The cells as the pass found them, before anything goes.
    for (const Match& m : found.matches) {
        PassReport::MatchCells cells{m.type, {}};
        for (const auto& tile : m.tiles) {
            const int index = IndexOfTile(tile.Get());
            if (index >= 0) cells.cells.push_back(CellOf(index));
        }
        report.matches.push_back(std::move(cells));
    }
    bool creationSuppressed = false;
    bool specialCandyMatched = false;
    Engine::Random& random = GetWorld().random;
    const GoalsBatch goals(*this);
    for (const Match& m : found.matches) {
        if (m.tiles.empty()) continue;
        GameObject* chosen = m.tiles[static_cast<std::size_t>(random.Range(0, static_cast<int>(m.tiles.size())))].Get();
        const int chosenIndex = IndexOfTile(chosen);
        const Candy* chosenCandy = chosen ? chosen->GetComponent<Candy>() : nullptr;
        const CandyColor chosenColor = chosenCandy ? chosenCandy->color : CandyColor::Blue;
        for (const auto& tile : m.tiles) {
            const GameObject* piece = tile.Get();
            if (piece && (piece->GetComponent<StripedCandy>() || piece->GetComponent<WrappedCandy>())) {
                specialCandyMatched = true;
            }
        }
        const int scoreBefore = gameState.score;
        for (const auto& tile : m.tiles) ExplodeTile(tile.Get());
        ShowMatchScore(report.matches[static_cast<std::size_t>(&m - found.matches.data())].cells,
                       gameState.score - scoreBefore,
                       chosenCandy ? std::optional<CandyColor>(chosenColor) : std::nullopt);
        if (creationSuppressed) continue;

        const auto kind = KindForMatch(m, isPlayerMatch, swapDirection, found.anyHorizontal, found.anyVertical);
        // One special piece per cascade pass: the first large match takes it.
        if (!isPlayerMatch && m.tiles.size() >= 4) creationSuppressed = true;
        if (kind) MakeSpecialPiece(m, *kind, isPlayerMatch, chosenIndex, chosenColor, report);
    }
    return specialCandyMatched;
}

void GameBoard::MakeSpecialPiece(const Match& m, SpecialPieceKind kind, bool isPlayerMatch, int chosenIndex,
                                 CandyColor chosenColor, PassReport& report) {
    // The player's special candy appears where the swapped candy came to rest; a cascade's
    // where its randomly chosen piece stood.
    std::optional<BoardCell> cell;
    CandyColor color = chosenColor;
    if (isPlayerMatch) {
        if (lastSelectedTile && m.Contains(lastSelectedTile.Get())) {
            cell = BoardCell{lastSelectedTileX, lastSelectedTileY};
            color = lastSelectedCandyColor;
        } else if (lastOtherSelectedTile && m.Contains(lastOtherSelectedTile.Get())) {
            cell = BoardCell{lastOtherSelectedTileX, lastOtherSelectedTileY};
            color = lastOtherSelectedCandyColor;
        }
    } else if (chosenIndex >= 0) {
        cell = CellOf(chosenIndex);
    }
    if (!cell) return;
    GameObject* made = nullptr;
    switch (kind) {
    case SpecialPieceKind::HorizontalStriped: made = CreateHorizontalStripedTile(cell->x, cell->y, color); break;
    case SpecialPieceKind::VerticalStriped: made = CreateVerticalStripedTile(cell->x, cell->y, color); break;
    case SpecialPieceKind::Wrapped: made = CreateWrappedTile(cell->x, cell->y, color); break;
    case SpecialPieceKind::ColorBomb: made = CreateColorBomb(cell->x, cell->y); break;
    }
    if (!made) return;
    PassReport::Created created{kind, std::nullopt, cell->x, cell->y};
    if (kind != SpecialPieceKind::ColorBomb) created.color = color;
    report.created.push_back(created);
}

// Cascades two, four and six of a move praise the player, and add seconds on a time level.
void GameBoard::PraiseCascade(bool isPlayerMatch) {
    for (const Compliment& c : kCompliments) {
        if (isPlayerMatch || consecutiveCascades != c.cascades) continue;
        if (events) events->OnCompliment(c.type);
        if (gameScene) gameScene->ShowComplimentText(c.type);
        if (level.limitType == LimitType::Time) {
            if (events) events->OnBonusTime(c.bonusSeconds);
            if (gameScene) gameScene->GiveBonusTime(c.bonusSeconds);
            Core::SaturatingAddTo(currentLimit, c.bonusSeconds);
        }
    }
}

void GameBoard::CountCascade(bool isPlayerMatch) {
    if (isPlayerMatch) {
        consecutiveCascades = 0;
    } else {
        ++consecutiveCascades;
    }
}

GameObject* GameBoard::CreateHorizontalStripedTile(int x, int y, CandyColor color) {
    return PlaceSpecialPiece(tilePool ? tilePool->GetStripedCandyPool(StripeDirection::Horizontal, color) : nullptr, x, y);
}

GameObject* GameBoard::CreateVerticalStripedTile(int x, int y, CandyColor color) {
    return PlaceSpecialPiece(tilePool ? tilePool->GetStripedCandyPool(StripeDirection::Vertical, color) : nullptr, x, y);
}

GameObject* GameBoard::CreateWrappedTile(int x, int y, CandyColor color) {
    return PlaceSpecialPiece(tilePool ? tilePool->GetWrappedCandyPool(color) : nullptr, x, y);
}

GameObject* GameBoard::CreateColorBomb(int x, int y) {
    return PlaceSpecialPiece(tilePool ? tilePool->colorBombCandyPool : nullptr, x, y);
}

// A piece that stood in the cell is no longer the board's: it goes back to its pool rather
// than stay on screen. That happens when overlapping matches of one player pass all make
// their piece in the swapped candy's cell; the last one stays.
GameObject* GameBoard::PlaceSpecialPiece(Core::ObjectPool* pool, int x, int y) {
    if (x < 0 || y < 0 || x >= level.width || y >= level.height) return nullptr;
    const auto index = static_cast<std::size_t>(IndexOf(x, y));
    if (index >= tiles.size() || index >= tilePositions.size()) return nullptr;
    GameObject* piece = TakePiece(pool, x, y);
    if (!piece) return nullptr;
    piece->transform.SetPosition(tilePositions[index]);
    GameObject* previous = tiles[index].Get();
    if (previous && previous != piece) ReturnToPool(previous);
    tiles[index].Reset(piece);
    CreateSpawnParticles(tilePositions[index]);
    if (events) events->OnSpecialCreated(*piece, x, y);
    return piece;
}

} // namespace Tavrel::Game::Common
