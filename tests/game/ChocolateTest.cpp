/*
 * Checks how chocolate grows at the end of a turn: by one neighbouring cell, and not at all after
 * a move that broke a chocolate. The first tests call ExpandChocolate directly on a loaded board,
 * so nothing falls or refills; the last two play moves through the full resolution cycle. The
 * event recorder keeps its totals across moves and loads, so tests clear them or compare with a
 * value taken before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/GameState.h"
#include "game/common/SpecialBlock.h"
#include "game/support/BoardFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using Engine::GameObject;

// Adds chocolate counts to the base recorder. The base OnEvent must still run, or what it records
// itself would be lost.
class ChocolateEvents : public RecordingBoardEvents {
public:
    std::vector<BoardCell> spreads;
    int chocolatesHit = 0;
    int endsOfTurn = 0;
    void OnBlockDestroyed(SpecialBlockType type, int, int) override {
        if (type == SpecialBlockType::Chocolate) ++chocolatesHit;
    }

protected:
    void OnEvent(const BoardEvent& e) override {
        RecordingBoardEvents::OnEvent(e);
        if (e.kind == BoardEventKind::Chocolate) spreads.push_back(e.cell);
        if (e.kind == BoardEventKind::EndOfTurn) ++endsOfTurn;
    }
};

class ChocolateTest : public ::testing::Test {
protected:
    BoardFixture f;
    ChocolateEvents events;

    void SetUp() override {
        f.board->events = &events;
        // A fixed seed makes the random draws, and the boards that depend on them, repeat from run
        // to run.
        f.world.SeedRandom(7);
    }
    static std::string Picture(const char* picture) { return BoardFixture::Normalize(picture); }
    int Chocolates() const {
        int n = 0;
        for (const auto& handle : f.board->tiles) {
            if (handle.Get() && handle.Get()->GetComponent<Chocolate>()) ++n;
        }
        return n;
    }
    // A player's move as the swap leaves it: the two pieces change cells, the resolution
    // cycle runs to its end of turn.
    void Move(BoardCell a, BoardCell b) {
        // Both pieces are fetched before either is placed: the first SetTile overwrites cell a,
        // and its old piece could no longer be looked up there.
        GameObject* pa = f.At(a.x, a.y);
        GameObject* pb = f.At(b.x, b.y);
        f.board->SetTile(pb, a.x, a.y);
        f.board->SetTile(pa, b.x, b.y);
        pa->GetComponent<Tile>()->x = b.x;
        pa->GetComponent<Tile>()->y = b.y;
        pb->GetComponent<Tile>()->x = a.x;
        pb->GetComponent<Tile>()->y = a.y;
        f.board->isBlock = true;
        const int ends = events.endsOfTurn;
        ASSERT_TRUE(f.board->HandleMatches(true));
        // The counter is not reset between moves, so the wait is for one more end of turn than
        // before.
        ASSERT_TRUE(f.world.RunUntil([&] { return events.endsOfTurn > ends; }, 60.0));
    }
};

TEST_F(ChocolateTest, AChocolateEatsItsFirstFreeNeighbourBelowRightLeftAbove) {
    struct Case {
        const char* name;
        const char* board;
        const char* elements;
        const char* after;
    };
    // The chocolate sits at (1, 1), and the cases close one direction after another. In the fourth
    // an unbreakable block is below, a colour bomb right and ice left, so the cell above is taken.
    const Case cases[] = {
        {"below first", "G B O\nY CH R\nP G B", "", "G B O\nY CH R\nP CH B"},
        {"then right", "G B O\nY CH R\nP MM B", "", "G B O\nY CH CH\nP MM B"},
        {"then left, past a colour bomb and a hole", "G B O\nY CH **\nP ## B", "", "G B O\nCH CH **\nP ## B"},
        {"then above, past ice", "G B O\nY CH **\nP UB B", ". . .\nI . .\n. . .", "G CH O\nY CH **\nP UB B"},
        {"a fruit is eaten too", "G B O\nY CH R\nP ch B", "", "G B O\nY CH R\nP CH B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.Load(c.board, c.elements);
        f.board->ExpandChocolate();
        EXPECT_EQ(f.Picture(), Picture(c.after));
    }
}

TEST_F(ChocolateTest, OnlyOneCellIsTakenAndABoxedInChocolateLeavesItToTheOthers) {
    // Whatever the shuffled order, only the free chocolate can grow.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        f.world.SeedRandom(seed);
        f.Load(R"(
            CH G  G  B
            ** P  O  CH
            Y  P  B  R
        )", R"(
            .  I  .  .
            .  .  .  .
            .  .  .  .
        )");
        events.spreads.clear();
        events.sounds.clear();
        // Kept from before the growth, because the cell holds a chocolate afterwards.
        GameObject* eaten = f.At(3, 2);
        f.board->ExpandChocolate();
        EXPECT_EQ(f.Picture(), Picture(R"(
            CH G  G  B
            ** P  O  CH
            Y  P  B  CH
        )"));
        ASSERT_EQ(events.spreads.size(), 1u);
        EXPECT_EQ(events.spreads[0].x, 3);
        EXPECT_EQ(events.spreads[0].y, 2);
        EXPECT_EQ(events.Count("ChocolateExpand"), 1);
        EXPECT_FALSE(eaten->ActiveSelf());
        // The stored moves must match a fresh search, since the eaten candy may have been part of
        // one.
        EXPECT_EQ(f.board->possibleSwaps.size(), f.board->DetectPossibleSwaps().size());
        // The eaten candy is not counted, and the chocolate stands where the cell is.
        EXPECT_EQ(f.board->gameState.CollectedCandies(CandyColor::Red), 0);
        EXPECT_EQ(f.At(3, 2)->transform.Position(), f.board->tilePositions[3 + 2 * 4]);
    }
}

TEST_F(ChocolateTest, NothingGrowsAfterAMoveThatDestroyedAChocolate) {
    f.Load("G R CH\nB Y O");
    // The chocolate has free neighbours at (1, 0) and (2, 1), so the flag alone holds it back.
    f.board->explodedChocolate = true;
    f.board->ExpandChocolate();
    EXPECT_EQ(f.Picture(), Picture("G R CH\nB Y O"));
    EXPECT_TRUE(events.spreads.empty());
}

// Through the real cycle: the move that breaks a chocolate next to its match lets none grow;
// the next quiet move lets one grow by one cell.
TEST_F(ChocolateTest, ChocolateSpreadsAfterQuietMovesOnly) {
    f.Load(R"(
        G  B  O  Y  P  G
        Y  O  B  P  O  Y
        R  R  G  R  B  P
        O  B  CH O  P  G
        P  Y  G  CH Y  O
    )");
    const int chocolates = Chocolates();
    // Lines up R R R in row 2, whose cell (2, 2) lies right above the chocolate at (2, 3).
    Move({2, 2}, {3, 2});
    EXPECT_GE(events.chocolatesHit, 1);
    EXPECT_TRUE(events.spreads.empty());
    EXPECT_EQ(Chocolates(), chocolates - events.chocolatesHit);
    EXPECT_FALSE(f.board->explodedChocolate) << "cleared at the end of the turn";

    ASSERT_FALSE(f.board->possibleSwaps.empty());
    const int hitBefore = events.chocolatesHit;
    const int left = Chocolates();
    ASSERT_GT(left, 0);
    const GameBoard::Swap swap = f.board->possibleSwaps.front();
    const auto cell = [&](const GameObject* piece) {
        // Cells are numbered row by row: with a width of 6, index 14 is column 2, row 2.
        const int index = f.board->IndexOfTile(piece);
        return BoardCell{index % f.board->level.width, index / f.board->level.width};
    };
    Move(cell(swap.tileA.Get()), cell(swap.tileB.Get()));
    // Which move comes first depends on the refill and so on the seed; another seed or board may
    // pick one that hits a chocolate.
    ASSERT_EQ(events.chocolatesHit, hitBefore) << "the second move must be a quiet one";
    EXPECT_EQ(events.spreads.size(), 1u);
    EXPECT_EQ(Chocolates(), left + 1);
}

// A move whose fall brings a fruit to the bottom goes on with the fruit's own fall; the
// chocolate still grows once, at the end of the whole move.
TEST_F(ChocolateTest, AMoveThatCollectsAFruitLetsTheChocolateGrowOnce) {
    f.Load(R"(
        CH G  B  O
        P  ch B  Y
        R  G  R  R
    )");
    // Row 2 becomes G R R R; once the three reds go, the fruit drops from (1, 1) to the bottom
    // row.
    Move({0, 2}, {1, 2});
    // Move returns at the first end of turn, so this runs on to let a second one show up in the
    // counts.
    ASSERT_TRUE(f.world.RunUntil([&] { return f.board->AcceptsInput() && !f.board->ChainGoesOn(0); }, 60.0));
    f.world.Step(0.02f);
    EXPECT_EQ(f.board->gameState.CollectedCollectables(CollectableType::Cherry), 1);
    EXPECT_EQ(events.endsOfTurn, 1);
    EXPECT_EQ(events.spreads.size(), 1u);
    EXPECT_EQ(f.scene.checkEndGameCalls, 1);
}

} // namespace
} // namespace Tavrel::Tests
