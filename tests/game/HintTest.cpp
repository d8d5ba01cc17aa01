#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Resources.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/support/BoardFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
using Engine::GameObject;

class HintScene : public FakeBoardScene {
public:
    int notices = 0;
    void OpenRegenerateNotice() override { ++notices; }
};

class HintEvents : public RecordingBoardEvents {
public:
    int reshuffles = 0;

protected:
    void OnEvent(const BoardEvent& e) override {
        RecordingBoardEvents::OnEvent(e);
        if (e.kind == BoardEventKind::Reshuffle) ++reshuffles;
    }
};

class HintTest : public ::testing::Test {
protected:
    BoardFixture f;
    HintScene scene;
    HintEvents events;

    void SetUp() override {
        scene.world = &f.world;
        f.board->gameScene = &scene;
        f.board->events = &events;
    }
    void Load(const char* cells, const char* elements = "", const BoardLevelOptions& options = {}) {
        scene.selectedLevel = options.id;
        f.world.resources.SetText("Levels/" + std::to_string(options.id),
                                  BoardFixture::LevelJson(cells, elements, options));
        f.board->LoadLevel();
    }
    std::vector<GameObject*> Hint() const {
        std::vector<GameObject*> lit;
        for (const auto& handle : f.board->suggestedMatch) lit.push_back(handle.Get());
        return lit;
    }
    static std::string State(const GameObject* piece) {
        return piece->GetComponent<Engine::Animator>()->CurrentState();
    }
};

// A board whose one line needs the marshmallow moved; the same with the candy locked in ice.
constexpr const char* kBlockedByMarshmallow = R"(
    R  R  MM R
    G  B  O  P
    O  P  G  B
)";
constexpr const char* kBlockedByIce = R"(
    R  R  G  R
    G  B  O  P
    O  P  G  B
)";
constexpr const char* kIceOnTheLastRed = R"(
    . . . I
    . . . .
    . . . .
)";

TEST_F(HintTest, TwoSecondsOfIdleLightUpTheLineASwapWouldMake) {
    Load(R"(
        R  R  G  R
        G  B  O  P
        O  P  G  B
    )");
    ASSERT_EQ(f.board->possibleSwaps.size(), 1u);
    f.board->StartGame();
    f.world.Step(1.9f);
    EXPECT_TRUE(Hint().empty());
    f.world.Step(0.2f);
    // The red that would move in first, then the reds it would join, walking left.
    EXPECT_EQ(Hint(), (std::vector<GameObject*>{f.At(3, 0), f.At(1, 0), f.At(0, 0)}));
    f.world.Step(0.0f);
    EXPECT_EQ(State(f.At(0, 0)), "SuggestedMatch");
    EXPECT_EQ(State(f.At(2, 0)), "Idle");
    // The grid is as it was.
    EXPECT_EQ(f.Picture(), BoardFixture::Normalize("R R G R\nG B O P\nO P G B"));

    f.board->ClearSuggestedMatch();
    EXPECT_TRUE(Hint().empty());
    f.world.Step(0.0f);
    EXPECT_EQ(State(f.At(0, 0)), "Idle");
}

TEST_F(HintTest, TheHighlightedPiecesFollowTheLineOfTheMovedCandy) {
    Load(R"(
        G  B  Y
        R  O  B
        P  R  G
        Y  R  O
    )");
    // The red at (0, 1) swapped with (1, 1) joins the two reds below that cell.
    GameObject* red = f.At(0, 1);
    GameObject* orange = f.At(1, 1);
    f.board->SetTile(orange, 0, 1);
    f.board->SetTile(red, 1, 1);
    const auto lit = f.board->GetTilesToHighlight(red, 1, 1);
    EXPECT_EQ(lit, (std::vector<GameObject*>{red, f.At(1, 2), f.At(1, 3)}));
    // No line at the cell: only the piece itself.
    EXPECT_EQ(f.board->GetTilesToHighlight(f.At(2, 0), 2, 0), (std::vector<GameObject*>{f.At(2, 0)}));
}

TEST_F(HintTest, SwapsThroughBlocksOrIceAreNoHintButAColourBombNextToACandyIs) {
    struct Case {
        const char* name;
        const char* cells;
        const char* elements;
    };
    const Case cases[] = {{"marshmallow", kBlockedByMarshmallow, ""}, {"ice", kBlockedByIce, kIceOnTheLastRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.cells, c.elements);
        ASSERT_EQ(f.board->possibleSwaps.size(), 1u);
        const int before = scene.notices;
        f.board->HighlightRandomMatch();
        EXPECT_TRUE(Hint().empty());
        EXPECT_EQ(scene.notices, before + 1);
    }

    // With a colour bomb the player still has a move: the bomb and its first candy neighbour,
    // looking left, right, up, down.
    Load(R"(
        R  R  MM R
        G  B  O  P
        O  P  G  **
    )");
    const int before = scene.notices;
    f.board->HighlightRandomMatch();
    EXPECT_EQ(Hint(), (std::vector<GameObject*>{f.At(3, 2), f.At(2, 2)}));
    EXPECT_EQ(scene.notices, before);
}

TEST_F(HintTest, ARebuiltLevelCancelsAReshuffleOfTheOldBoard) {
    Load(R"(
        R  R  MM R
        G  B- O  P
        O  P  G  Y@
    )");
    f.board->StartGame();
    f.world.Step(2.05f);
    ASSERT_EQ(scene.notices, 1);
    f.board->EndGame();
    f.board->ResetLevelData();
    const std::string rebuilt = f.Picture();
    f.world.Step(2.5f);
    EXPECT_EQ(events.reshuffles, 0);
    EXPECT_EQ(f.Picture(), rebuilt);
}

TEST_F(HintTest, ABoardWithoutMovesReplacesItsPlainCandiesTwoSecondsLater) {
    BoardLevelOptions options;
    // Fruit would come with every runtime refill; a reshuffle makes none.
    options.collectableChance = 20;
    options.goalsJson =
        R"([{"$type": "Tavrel.Game.Common.CollectCollectableGoal", "collectableType": "Cherry", "amount": 5}])";
    Load(R"(
        R  R  MM R
        G  B- O  P
        O  P  G  Y@
    )", "", options);
    std::vector<GameObject*> before;
    for (const auto& handle : f.board->tiles) before.push_back(handle.Get());
    f.board->StartGame();
    f.world.Step(2.05f);
    EXPECT_EQ(scene.notices, 1);
    EXPECT_EQ(events.reshuffles, 0);
    f.world.Step(1.9f);
    EXPECT_EQ(events.reshuffles, 0);
    f.world.Step(0.2f);
    EXPECT_EQ(events.reshuffles, 1);

    for (std::size_t i = 0; i < before.size(); ++i) {
        GameObject* now = f.board->tiles[i].Get();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->GetComponent<Collectable>(), nullptr);
        if (f.board->IsNormalCandy(before[i])) {
            EXPECT_NE(now, before[i]) << "cell " << i;
            EXPECT_TRUE(f.board->IsNormalCandy(now));
        } else {
            EXPECT_EQ(now, before[i]) << "cell " << i;
        }
    }
    EXPECT_EQ(f.board->possibleSwaps.size(), f.board->DetectPossibleSwaps().size());
    EXPECT_TRUE(f.world.scheduler.IsRunning(f.board->suggestedMatchRoutine));
}

// The list is worked out when first read, but always for the board as it stood when it was
// taken: pieces moved in between (a pass clearing, a fall) change nothing of it.
TEST_F(HintTest, PossibleSwapsAreThoseOfTheBoardWhenTheyWereTaken) {
    Load(R"(
        R  R  G  R
        G  B  O  P
        O  P  G  B
    )");
    GameObject* green = f.board->GetTile(2, 0);
    GameObject* red = f.board->GetTile(3, 0);
    f.board->TakePossibleSwaps();
    // The swap that lines up the reds is made on the grid before anyone reads the list.
    f.board->SetTile(red, 2, 0);
    f.board->SetTile(green, 3, 0);
    ASSERT_EQ(f.board->possibleSwaps.size(), 1u);
    EXPECT_EQ(f.board->possibleSwaps[0].tileA.Get(), green);
    EXPECT_EQ(f.board->possibleSwaps[0].tileB.Get(), red);
    // Taken again, it follows the board as it is now.
    f.board->TakePossibleSwaps();
    const auto now = f.board->DetectPossibleSwaps();
    ASSERT_EQ(f.board->possibleSwaps.size(), now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(f.board->possibleSwaps[i].tileA.Get(), now[i].tileA.Get());
        EXPECT_EQ(f.board->possibleSwaps[i].tileB.Get(), now[i].tileB.Get());
    }
}

} // namespace
} // namespace Tavrel::Tests
