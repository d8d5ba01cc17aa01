#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/common/Candy.h"
#include "game/common/Combo.h"
#include "game/common/ComboDetector.h"
#include "game/common/FxPool.h"
#include "game/common/GameState.h"
#include "game/common/SpecialBlock.h"
#include "game/support/BoardFixture.h"
#include "game/support/MoveCycleFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using Engine::GameObject;

// Cells as "(x, y) (x, y)", so that failures read as cells.
std::string Cells(const std::vector<BoardCell>& cells) {
    std::string out;
    for (const BoardCell& c : cells) {
        out += (out.empty() ? "(" : " (") + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    }
    return out;
}

class ComboEvents : public RecordingBoardEvents {
public:
    std::vector<std::string> combos;
    std::vector<std::vector<BoardCell>> comboCells;
    // "combo", "gravity", "player pass", "cascade pass", "blocks hit", "end check" in order.
    std::vector<std::string> log;
    void OnBlockDestroyed(SpecialBlockType, int, int) override { log.push_back("blocks hit"); }
    int Logged(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

protected:
    void OnEvent(const BoardEvent& e) override {
        RecordingBoardEvents::OnEvent(e);
        switch (e.kind) {
        case BoardEventKind::Combo:
            combos.push_back(e.combo);
            comboCells.push_back(e.cells);
            log.push_back("combo");
            break;
        case BoardEventKind::Gravity: log.push_back("gravity"); break;
        case BoardEventKind::Pass: log.push_back(e.pass.player ? "player pass" : "cascade pass"); break;
        case BoardEventKind::CheckEndGame: log.push_back("end check"); break;
        default: break;
        }
    }
};

class ComboTest : public ::testing::Test {
protected:
    BoardFixture f;
    ComboEvents events;

    void SetUp() override { f.board->events = &events; }

    // The player drags the piece at `from` onto its neighbour at `onto`: the two change cells
    // as the swap leaves them, and the combo of (piece dropped on, dragged piece) is returned.
    std::unique_ptr<Combo> Drag(BoardCell from, BoardCell onto) {
        GameObject* dragged = f.At(from.x, from.y);
        GameObject* hit = f.At(onto.x, onto.y);
        Place(dragged, onto);
        Place(hit, from);
        return f.board->comboDetector.GetCombo(hit, dragged);
    }
    void Place(GameObject* piece, BoardCell cell) {
        f.board->SetTile(piece, cell.x, cell.y);
        auto* tile = piece->GetComponent<Tile>();
        tile->x = cell.x;
        tile->y = cell.y;
        piece->transform.SetPosition(f.board->tilePositions[static_cast<std::size_t>(cell.x + cell.y * f.board->level.width)]);
    }
    void DragAndResolve(BoardCell from, BoardCell onto) {
        auto combo = Drag(from, onto);
        ASSERT_NE(combo, nullptr);
        combo->Resolve(*f.board, f.board->tiles, f.board->fxPool);
    }
    bool FlagsDown() const {
        return !f.board->stripedCandyBurst && !f.board->isStrippedOrWrappedWithColorBomb &&
               !f.board->isNormalCandyWithColorBombSwitch;
    }
    static std::string Picture(const char* picture) { return BoardFixture::Normalize(picture); }
    const GameState& State() const { return f.board->gameState; }
};

TEST_F(ComboTest, TheDetectorTestsThePairsInItsOrder) {
    // 0 1  2  3  4  5  6 7  8
    f.Load("** ** R- G| B@ Y@ P CH ch");
    struct Case {
        int a, b;
        const char* combo; // null: no combo
    };
    const Case cases[] = {
        {0, 1, "TwoColorBombCombo"},
        {0, 4, "ColorBombWithWrappedCandyCombo"},
        {4, 0, "ColorBombWithWrappedCandyCombo"},
        {0, 2, "ColorBombWithStripedCandyCombo"},
        {3, 0, "ColorBombWithStripedCandyCombo"},
        {0, 6, "ColorBombWithCandyCombo"},
        {6, 1, "ColorBombWithCandyCombo"},
        {4, 5, "TwoWrappedCandyCombo"},
        {4, 2, "WrappedWithStripedCandyCombo"},
        {3, 5, "WrappedWithStripedCandyCombo"},
        {2, 3, "TwoStripedCandyCombo"},
        {0, 7, nullptr},
        {8, 0, nullptr},
        {6, 2, nullptr},
        {4, 6, nullptr},
        {7, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " with " + std::to_string(c.b));
        GameObject* a = f.At(c.a, 0);
        GameObject* b = f.At(c.b, 0);
        auto combo = f.board->comboDetector.GetCombo(a, b);
        if (!c.combo) {
            EXPECT_EQ(combo, nullptr);
            continue;
        }
        ASSERT_NE(combo, nullptr);
        EXPECT_STREQ(combo->Name(), c.combo);
        EXPECT_EQ(combo->tileA.Get(), a);
        EXPECT_EQ(combo->tileB.Get(), b);
        // The same answer through the pieces' behaviours.
        auto again = f.board->comboDetector.GetCombo(a->GetComponent<Tile>(), b->GetComponent<Tile>());
        ASSERT_NE(again, nullptr);
        EXPECT_STREQ(again->Name(), c.combo);
    }
}

// The areas of the striped and wrapped combos, near the edges, with or without chains.
TEST_F(ComboTest, StripedAndWrappedCombosClearTheirAreas) {
    struct Case {
        const char* name;
        const char* board;
        BoardCell from, onto;
        const char* combo;
        const char* after;
    };
    const Case cases[] = {
        {"two horizontal striped candies on the top row clear the two rows inside the board",
         R"(G  R- B- P  B
            Y  O  B  G  Y|
            O  P  G  B  Y
            B  G  Y  O  P)",
         {1, 0}, {2, 0}, "TwoStripedCandyCombo",
         // The vertical striped candy in the area clears its column as well.
         R"(.. .. .. .. ..
            .. .. .. .. ..
            O  P  G  B  ..
            B  G  Y  O  ..)"},
        {"two vertical striped candies in the left column clear two columns",
         R"(R| G| B  P
            Y  O  B  G
            O  P  G  B)",
         {1, 0}, {0, 0}, "TwoStripedCandyCombo",
         R"(.. .. B  P
            .. .. B  G
            .. .. G  B)"},
        {"a horizontal and a vertical striped candy clear the dragged candy's row and column",
         R"(G  B  O  P
            Y  O  B  G
            O  P  G  B|
            B  G  Y  R-)",
         {3, 2}, {3, 3}, "TwoStripedCandyCombo",
         // The horizontal one now stands in row 2 and takes that row with it.
         R"(G  B  O  ..
            Y  O  B  ..
            .. .. .. ..
            .. .. .. ..)"},
        {"two wrapped candies clear the 5 x 5 around the combo cell, but not fruit or unbreakable blocks",
         R"(G  B  O  P  G  B
            Y  R@ G@ G  Y  O
            O  P  UB ch P  P
            B  G  CH O| P  Y
            P  Y  O  G  B  G
            G  O  P  Y  G  B)",
         {2, 1}, {1, 1}, "TwoWrappedCandyCombo",
         R"(.. .. .. .. G  B
            .. .. .. .. Y  O
            .. .. UB ch P  P
            .. .. .. .. P  Y
            P  Y  O  .. B  G
            G  O  P  .. G  B)"},
        {"a wrapped with a striped candy clears a cross three wide, without the wrapped candy's block",
         R"(G  B  O  P  G  B  O
            Y  O  G  B  Y  O  G
            Y@ P  B  G  P  Y  B
            B  G  O  R- P@ O  Y
            P  Y  G  O  B  G  P
            G  O  Y  B  G  P  Y
            O  G  P  Y  O  B  G)",
         {4, 3}, {3, 3}, "WrappedWithStripedCandyCombo",
         R"(G  B  .. .. .. B  O
            Y  O  .. .. .. O  G
            .. .. .. .. .. .. ..
            .. .. .. .. .. .. ..
            .. .. .. .. .. .. ..
            G  O  .. .. .. P  Y
            O  G  .. .. .. B  G)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.Load(c.board);
        events.combos.clear();
        DragAndResolve(c.from, c.onto);
        EXPECT_EQ(f.Picture(), Picture(c.after));
        ASSERT_EQ(events.combos.size(), 1u);
        EXPECT_EQ(events.combos[0], c.combo);
        EXPECT_TRUE(FlagsDown());
        EXPECT_FALSE(f.board->isColorBomb);
    }
}

TEST_F(ComboTest, PiecesTakenByAChainingComboCountTwice) {
    f.Load(R"(
        G  R- B- P  B
        Y  O  B  G  Y|
        O  P  G  B  Y
        B  G  Y  O  P
    )");
    DragAndResolve({1, 0}, {2, 0});
    // Row 1 is whole when the combo takes it: each piece counts for the combo and again for
    // its own explosion. In row 0 the first striped candy's line took the rest of the row, and
    // (4, 2) went with the vertical line only: those count once.
    EXPECT_EQ(State().CollectedCandies(CandyColor::Green), 2 + 2);
    EXPECT_EQ(State().CollectedCandies(CandyColor::Yellow), 2 + 2 + 1);
    EXPECT_EQ(State().CollectedCandies(CandyColor::Purple), 1 + 1);
    // The combo's own line effects: one per row whose first cell holds a piece.
    EXPECT_EQ(BoardFixture::ActiveCopies(f.fxPool->horizontalStripedCandyExplosion), 2);
    // The combo's own sound, then each striped candy's: twice for the two the combo took
    // itself, once for the one reached by a chain.
    EXPECT_EQ(events.Count("LineVerticalHorizontal"), 1 + 2 + 2 + 1);
    ASSERT_EQ(events.comboCells.size(), 1u);
    EXPECT_EQ(Cells(events.comboCells[0]), "(0, 0) (1, 0) (0, 1) (1, 1) (2, 1) (3, 1) (4, 1)");
}

TEST_F(ComboTest, AColourBombWithAPlainCandyTakesEveryCandyOfItsColour) {
    f.Load(R"(
        G  O  MM O  B
        Y  P  R  G  B
        P  G  ** Y  G
        O  Y  B  P  R@
        B  R- G  O  Y
    )");
    DragAndResolve({2, 1}, {2, 2});
    // Red striped and wrapped candies go with their line and block; the marshmallow next to
    // the bomb's cell is hit.
    EXPECT_EQ(f.Picture(), Picture(R"(
        G  O  .. O  B
        Y  P  .. G  B
        P  G  .. .. ..
        O  Y  B  .. ..
        .. .. .. .. ..
    )"));
    EXPECT_EQ(State().CollectedSpecialBlocks(SpecialBlockType::Marshmallow), 1);
    EXPECT_EQ(events.Count("Marshmallow"), 1);
    EXPECT_EQ(State().CollectedCandies(CandyColor::Red), 3 * 2);
    ASSERT_EQ(events.comboCells.size(), 1u);
    EXPECT_EQ(Cells(events.comboCells[0]), "(2, 1) (2, 2) (4, 3) (1, 4)");
    EXPECT_EQ(events.combos[0], "ColorBombWithCandyCombo");
    EXPECT_TRUE(FlagsDown());
    EXPECT_FALSE(f.board->isColorBomb);
}

TEST_F(ComboTest, TwoColourBombsLeaveOnlyBlocksAndFruit) {
    f.Load(R"(
        G  ** ** MM
        R@ CH ch B|
        UB Y  O  G
    )");
    DragAndResolve({2, 0}, {1, 0});
    EXPECT_EQ(f.Picture(), Picture(R"(
        .. .. .. MM
        .. CH ch ..
        UB .. .. ..
    )"));
    // No chain and no block hit: each candy counts once.
    EXPECT_EQ(State().CollectedSpecialBlocks(SpecialBlockType::Marshmallow), 0);
    EXPECT_EQ(State().CollectedSpecialBlocks(SpecialBlockType::Chocolate), 0);
    EXPECT_FALSE(f.board->explodedChocolate);
    EXPECT_EQ(State().CollectedCandies(CandyColor::Green), 2);
    EXPECT_EQ(events.combos[0], "TwoColorBombCombo");
    EXPECT_TRUE(FlagsDown());
}

// A colour bomb with a striped or wrapped candy turns every candy of that colour into the
// same kind; they go off 1.5 s later, and the blocks stay safe meanwhile.
TEST_F(ComboTest, AColourBombWithASpecialCandyMakesCandiesThatGoOffLater) {
    struct Case {
        const char* partner;
        bool wrapped;
    };
    for (const Case c : {Case{"R-", false}, Case{"R@", true}}) {
        SCOPED_TRACE(c.partner);
        f.Load(std::string(R"(
            G  B  O  P  G
            Y  R  CH B  Y
            O  **  )") + c.partner + R"(  G  P
            B  G  Y  O  R
        )");
        events.combos.clear();
        const int redBefore = State().CollectedCandies(CandyColor::Red);
        DragAndResolve({2, 2}, {1, 2});
        ASSERT_EQ(events.combos.size(), 1u);
        EXPECT_EQ(events.combos[0], c.wrapped ? "ColorBombWithWrappedCandyCombo" : "ColorBombWithStripedCandyCombo");
        // Every red candy, the swapped one included, was replaced; each counted once.
        const std::vector<BoardCell> reds = {{1, 1}, {1, 2}, {4, 3}};
        for (const BoardCell cell : reds) {
            const GameObject* piece = f.At(cell.x, cell.y);
            ASSERT_NE(piece, nullptr);
            const Candy* candy = piece->GetComponent<Candy>();
            ASSERT_NE(candy, nullptr);
            EXPECT_EQ(candy->color, CandyColor::Red);
            if (c.wrapped) {
                EXPECT_NE(piece->GetComponent<WrappedCandy>(), nullptr);
            } else {
                EXPECT_NE(piece->GetComponent<StripedCandy>(), nullptr);
            }
        }
        EXPECT_EQ(Cells(events.comboCells[0]), "(2, 2) (1, 1) (1, 2) (4, 3)");
        EXPECT_EQ(f.At(2, 2), nullptr); // the bomb
        EXPECT_EQ(State().CollectedCandies(CandyColor::Red) - redBefore, 3);
        EXPECT_TRUE(FlagsDown());
        EXPECT_TRUE(f.board->isColorBomb);

        f.world.Step(1.4f);
        EXPECT_NE(f.At(1, 1), nullptr);
        f.world.Step(0.2f);
        for (const BoardCell cell : reds) EXPECT_EQ(f.At(cell.x, cell.y), nullptr);
        // The chocolate next to (1, 1) was not hit by adjacency.
        if (c.wrapped) {
            EXPECT_EQ(f.At(2, 1), nullptr) << "inside the wrapped block";
        } else if (f.At(2, 1)) {
            EXPECT_NE(f.At(2, 1)->GetComponent<Chocolate>(), nullptr);
        }
        EXPECT_FALSE(f.board->explodedChocolate);
        EXPECT_EQ(State().CollectedCandies(CandyColor::Red) - redBefore, 6);
    }
}

// The combo's own explosions are reported before anything falls; the cycle that follows
// has cascade passes only, and the blocks stay safe from adjacency until its last pass.
TEST_F(ComboTest, AColourBombComboRunsNoPlayerPassAndKeepsBlocksSafeToTheEnd) {
    f.Load(R"(
        G  B  O  P  G
        Y  R  CH B  Y
        O  ** R@ G  P
        B  G  Y  O  R
        MM Y  CH B  G
    )");
    f.board->consecutiveCascades = 3;
    DragAndResolve({2, 2}, {1, 2});
    ASSERT_TRUE(f.world.RunUntil([&] { return events.Logged("end check") > 0; }, 120.0));
    ASSERT_FALSE(events.log.empty());
    EXPECT_EQ(events.log.front(), "combo");
    EXPECT_EQ(events.Logged("player pass"), 0);
    EXPECT_GE(events.Logged("cascade pass"), 1);
    EXPECT_EQ(events.Logged("blocks hit"), 0);
    EXPECT_GE(f.board->consecutiveCascades, 3);
    EXPECT_FALSE(f.board->isColorBomb) << "cleared by the pass that found no match";
    EXPECT_FALSE(f.board->isBlock);
}

// The player's own drag: the combo goes off when the swap animation ends, centred on the
// cell the dragged piece landed in, and costs a move.
class ComboInputEvents : public MoveCycleEvents {
public:
    std::vector<BoardCell> cells;

protected:
    void OnEvent(const BoardEvent& e) override {
        MoveCycleEvents::OnEvent(e);
        if (e.kind == BoardEventKind::Combo) cells = e.cells;
    }
};

TEST(ComboByDragTest, TheComboGoesOffWhereTheDraggedPieceLands) {
    MoveCycleFixture f;
    ComboInputEvents events;
    f.board->events = &events;
    f.Load(R"(
        G  B  O  P
        Y  O  B  G
        O  P  G  B
        B  R- Y- O
    )");
    const int limit = f.board->currentLimit;
    f.Drag(1, 3, 2, 3);
    ASSERT_TRUE(f.RunUntilSettled());
    // Rows 2 and 3 (the row below the combo cell is outside the board). The other striped
    // candy, now in (1, 3), took the rest of its row through its own line.
    EXPECT_EQ(Cells(events.cells), "(0, 2) (1, 2) (2, 2) (3, 2) (0, 3) (1, 3)");
    EXPECT_EQ(f.board->currentLimit, limit - 1);
    ASSERT_GE(events.log.size(), 3u);
    EXPECT_EQ(events.log[0], "swap:combo");
    EXPECT_EQ(events.log[1], "combo");
    EXPECT_EQ(events.log[2], "gravity:0.0");
    for (const PassReport& pass : events.passes) EXPECT_FALSE(pass.player);
}

// A board whose only move is the colour bomb's: the hint, due two seconds after the start,
// falls while the combo's striped candies wait to go off. It must not go off in the middle
// of the move (with the bomb gone it found no move and reshuffled the board under the
// falling pieces, and input stayed locked for good).
TEST(ComboByDragTest, AHintDueWhileTheComboPlaysOutNeitherReshufflesNorLocksInput) {
    class Scene : public FakeBoardScene {
    public:
        int notices = 0;
        void OpenRegenerateNotice() override { ++notices; }
    };
    MoveCycleFixture f;
    Scene scene;
    scene.world = &f.world;
    f.board->gameScene = &scene;
    f.Load(R"(
        R  G  B  Y
        B  Y  R  G
        R  G  B  Y
        B  ** R- G
    )");
    f.board->StartGame();
    ASSERT_TRUE(f.board->possibleSwaps.empty()) << "the bomb's swap must be the only move";
    f.world.Step(1.2f);
    f.Drag(1, 3, 2, 3);
    ASSERT_TRUE(f.RunUntilSettled());
    EXPECT_EQ(f.moves.Count(BoardEventKind::Reshuffle), 0);
    EXPECT_EQ(scene.notices, 0);
    EXPECT_EQ(f.moves.CountOf("endOfTurn"), 1);
    EXPECT_FALSE(f.board->inputLocked);
    EXPECT_FALSE(f.board->isBlock);
}

} // namespace
} // namespace Tavrel::Tests
