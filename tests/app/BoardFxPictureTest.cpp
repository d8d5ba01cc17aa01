#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SceneRun.h"
#include "content/BoardFx.h"
#include "core/ObjectPool.h"
#include "engine/Camera.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "engine/GameObject.h"
#include "game/common/BoardNotation.h"
#include "game/common/FxPool.h"
#include "game/common/GameBoard.h"
#include "game/common/LevelPicture.h"
#include "game/scenes/GameScene.h"
#include "tests/support/LevelFiles.h"

namespace Tavrel::Tests {
namespace {

using App::SceneRun;
using App::SceneRunOptions;
using Game::Common::BoosterType;
using Game::Common::FxPool;
using Game::Common::LevelPictureOptions;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Dragging the red at (2, 3) up onto (2, 2) lines up three reds in row 2, the horizontal
// striped red at (1, 2) among them: its beam sweeps the whole row. Row 4 holds no special.
constexpr const char* kStripedRow = R"(
    G  B  Y  G  B  Y
    B  Y  G  B  Y  G
    R  R- G  Y  G  B
    Y  G  R  B  Y  G
    G  Y  B  G  B  Y
    B  G  Y  Y  G  B
)";

// Takes pictures of the game scene in play as a window would draw it.
class BoardFxPictureTest : public ::testing::Test {
protected:
    void Start(const std::string& cells, const std::string& elements = {}) {
        LevelPictureOptions level;
        level.limit = 20;
        level.colors = {"Blue", "Green", "Red", "Yellow"};
        level.goalsJson = ScoreGoalJson(100000);
        SceneRunOptions options;
        options.levelText = Game::Common::LevelJsonFromPicture(cells, elements, level);
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.presented = true;
        // A first play of the level: one of each booster.
        options.profileDir = ProfileDir();
        std::filesystem::remove_all(options.profileDir);
        run.reset();
        run = std::make_unique<SceneRun>(options);
        target = std::make_unique<Engine::OffscreenTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->IsValid()) << target->Error();
        ASSERT_TRUE(run->RunUntilSettled(10.0));
    }

    ~BoardFxPictureTest() override { std::filesystem::remove_all(ProfileDir()); }
    static std::string ProfileDir() {
        return (std::filesystem::temp_directory_path() /
                ("m3_board_fx_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    }

    // A window point from board cells: column and row, fractions between cells.
    Engine::Vec2 OnBoard(Engine::Vec2 cell) const {
        const Engine::Vec2 origin = run->CellOnScreen(0, 0);
        const Engine::Vec2 pitch = run->CellOnScreen(1, 1) - origin;
        return {origin.x + cell.x * pitch.x, origin.y + cell.y * pitch.y};
    }
    // Steps frames until a copy of `pool` shows, for at most `seconds`.
    bool StepUntilShowing(const Core::ObjectPool* pool, double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            for (const Engine::Transform* copy : pool->gameObject->transform.Children()) {
                if (copy->gameObject->ActiveSelf()) return true;
            }
            run->StepFrames(1.0 / 60.0);
        }
        return false;
    }

    // Renders the frame and reads the pixel at window point p.
    void Render() { ASSERT_TRUE(target->Render(run->World())); }
    SDL_Color PixelAt(Engine::Vec2 p) const {
        SDL_Surface* s = target->Surface();
        const int x = std::clamp(static_cast<int>(p.x), 0, s->w - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, s->h - 1);
        std::uint32_t value = 0;
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        SDL_Color c;
        SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
        return c;
    }
    // The beam's core: white tinted towards the candy's colour (red here), brighter than any candy.
    static bool NearWhite(SDL_Color c) { return c.r > 215 && c.g > 110 && c.b > 110; }
    // How many cells of row `y` show a beam-bright pixel on the row's middle line, between
    // their centre and their left edge (where no candy's gloss sits).
    int WhiteCellsOnRow(int y) const {
        int white = 0;
        const int width = run->Board().level.width;
        for (int x = 0; x < width; ++x) {
            const Engine::Vec2 centre = run->CellOnScreen(x, y);
            const Engine::Vec2 left = run->CellOnScreen(x > 0 ? x - 1 : x + 1, y);
            const float step = (centre.x - left.x) * 0.5f;
            bool found = false;
            for (int i = 1; i <= 4 && !found; ++i) found = NearWhite(PixelAt({centre.x - step * 0.2f * i, centre.y}));
            white += found;
        }
        return white;
    }

    std::unique_ptr<SceneRun> run;
    std::unique_ptr<Engine::OffscreenTarget> target;
};

int Distance(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST_F(BoardFxPictureTest, AStripedCandysBeamLightsItsWholeRowAndNoOther) {
    Start(kStripedRow);
    Render();
    const int before = WhiteCellsOnRow(2);
    run->Drag(2, 3, 2, 2);
    // The swap takes a quarter of a second; the beam has swept the row a fifth of one later.
    run->StepFrames(0.48);
    Render();
    EXPECT_LE(before, 1);
    EXPECT_EQ(WhiteCellsOnRow(2), run->Board().level.width);
    EXPECT_LE(WhiteCellsOnRow(4), 1);
}

// One effect frozen a moment after it appears: the picture with it and without it (its pool's
// copies hidden) must differ at the points it covers, and not at the points it does not.
struct EffectMoment {
    const char* name;
    const char* cells;
    // A drag from `from` to `to`, or the booster touched on `from`.
    std::optional<BoosterType> booster;
    Engine::Vec2 from, to;
    Core::ObjectPool* FxPool::*pool;
    double after;
    // Board cells (fractions between them) the effect must show on, and must not.
    std::vector<Engine::Vec2> on;
    std::vector<Engine::Vec2> off;
};

// Dragging the red at (2, 3) up lines up the wrapped red at (1, 2) with two reds.
constexpr const char* kWrappedRow = R"(
    G  B  Y  G  B  Y
    B  Y  G  B  Y  G
    R  R@ G  Y  G  B
    Y  G  R  B  Y  G
    G  Y  B  G  B  Y
    B  G  Y  Y  G  B
)";

// The colour bomb at (2, 2) swapped with the yellow at (3, 2) takes every yellow.
constexpr const char* kColorBomb = R"(
    G  B  Y  G  B  Y
    B  Y  G  B  Y  G
    Y  G  ** Y  G  B
    G  Y  R  B  Y  G
    B  G  Y  G  B  Y
    Y  B  G  Y  G  B
)";

constexpr const char* kPlain = R"(
    G  B  Y  G  B  Y
    B  Y  G  B  Y  G
    Y  G  B  Y  G  B
    G  Y  R  B  Y  G
    B  G  Y  G  B  Y
    Y  B  G  Y  G  B
)";

TEST_F(BoardFxPictureTest, EachEffectShowsWhereItActsAtTheMomentItPlays) {
    const EffectMoment moments[] = {
        // The blast fills and rims the three by three around the wrapped candy.
        // The blast's rim widens round the three by three of the wrapped candy at (1, 2): a
        // moment in, it runs through the middles of the next cells.
        {"wrapped blast", kWrappedRow, std::nullopt, {2, 3}, {2, 2}, &FxPool::wrappedCandyExplosion, 0.12,
         {{0, 2}, {2, 2}, {1, 1}, {1, 3}}, {{4.5f, 4.5f}, {5, 0}}},
        // Beams run from the bomb (moved to (3, 2)) to the yellows it takes: a third of the
        // way out to those at (5, 0), (0, 5), (3, 5), (2, 0) and (1, 1).
        {"colour bomb beams", kColorBomb, std::nullopt, {2, 2}, {3, 2}, &FxPool::colorBombExplosion, 0.2,
         {{3.67f, 1.33f}, {2, 3}, {3, 3}, {2.67f, 1.33f}, {2.33f, 1.67f}}, {}},
        // A bright ring widens over the bomb's square.
        {"bomb booster shock ring", kPlain, BoosterType::Bomb, {2, 2}, {}, &FxPool::boosterBombAnimationPool, 0.2,
         {{2, 2}, {1.2f, 2}, {2.8f, 2}, {2, 1.2f}, {2, 2.8f}},
         {{5, 5}, {0, 5}}},
        // The lollipop strikes its cell from above right.
        {"lollipop strike", kPlain, BoosterType::Lollipop, {2, 2}, {}, &FxPool::lollipopAnimationPool, 0.44,
         {{2.2f, 1.7f}, {2.2f, 1.4f}, {2.15f, 2.1f}},
         {{0, 5}, {5, 5}}},
    };
    for (const EffectMoment& m : moments) {
        SCOPED_TRACE(m.name);
        Start(m.cells);
        const Core::ObjectPool* pool = run->Board().fxPool->*m.pool;
        ASSERT_NE(pool, nullptr);
        if (m.booster) {
            run->PressBoosterButton(*m.booster);
            run->StepFrames(0.5);
            run->Tap(int(m.from.x), int(m.from.y));
        } else {
            run->Drag(int(m.from.x), int(m.from.y), int(m.to.x), int(m.to.y));
        }
        ASSERT_TRUE(StepUntilShowing(pool, 1.0));
        run->StepFrames(m.after);
        // Each point stands for the few pixels within a tenth of a cell of it.
        auto around = [&](Engine::Vec2 p) {
            std::vector<SDL_Color> pixels;
            for (float dy : {-0.1f, 0.0f, 0.1f}) {
                for (float dx : {-0.1f, 0.0f, 0.1f}) pixels.push_back(PixelAt(OnBoard(p + Engine::Vec2{dx, dy})));
            }
            return pixels;
        };
        Render();
        std::vector<std::vector<SDL_Color>> with;
        for (const auto* points : {&m.on, &m.off}) {
            for (Engine::Vec2 p : *points) with.push_back(around(p));
        }
        pool->gameObject->SetActive(false);
        Render();
        auto change = [&](std::size_t i, Engine::Vec2 p) {
            const std::vector<SDL_Color> without = around(p);
            int most = 0;
            for (std::size_t k = 0; k < without.size(); ++k) most = std::max(most, Distance(with[i][k], without[k]));
            return most;
        };
        std::size_t i = 0;
        for (Engine::Vec2 p : m.on) EXPECT_GT(change(i++, p), 60) << "no effect at cell " << p.x << ", " << p.y;
        for (Engine::Vec2 p : m.off) EXPECT_LT(change(i++, p), 30) << "an effect at cell " << p.x << ", " << p.y;
    }
}

// A stripe's beam takes a wrapped candy and a vertical stripe on its row: the three go off
// on screen one after another, in the order the beam takes them, and the board, the score
// and the goals end the same as when nobody watches.
constexpr const char* kChainRow = R"(
    G  B  Y  G  B  Y
    B  Y  G  B  Y  G
    R  R- G  Y@ G  B|
    Y  G  R  B  Y  G
    G  Y  B  G  B  Y
    B  G  Y  Y  G  B
)";

TEST_F(BoardFxPictureTest, SpecialsSetOffTogetherGoOffABeatApartAndEndAsWhenUnseen) {
    const float beat = Game::Common::GameBoard::SpecialBeatDelay(1);
    const Engine::Vec2 wrapped{3, 2}, aboveIt{3, 1.3f};
    // Plays the move and stops `after` seconds past the moment the row's beam appears.
    auto freeze = [&](double after) {
        Start(kChainRow);
        run->Drag(2, 3, 2, 2);
        ASSERT_TRUE(StepUntilShowing(run->Board().fxPool->horizontalStripedCandyExplosion, 1.0));
        run->StepFrames(after);
    };
    auto sample = [&](Engine::Vec2 cell) {
        Render();
        return PixelAt(OnBoard(cell));
    };
    auto hide = [&](Core::ObjectPool* FxPool::*pool) { (run->Board().fxPool->*pool)->gameObject->SetActive(false); };

    freeze(0.0);
    auto delayOf = [](const Core::ObjectPool* pool) {
        for (const Engine::Transform* copy : pool->gameObject->transform.Children()) {
            if (!copy->gameObject->ActiveSelf()) continue;
            if (auto* player = copy->gameObject->GetComponent<Content::BoardFxPlayer>()) return player->Delay();
        }
        return -1.0f;
    };
    const FxPool& fx = *run->Board().fxPool;
    EXPECT_FLOAT_EQ(delayOf(fx.horizontalStripedCandyExplosion), 0.0f);
    EXPECT_FLOAT_EQ(delayOf(fx.wrappedCandyExplosion), beat);
    EXPECT_FLOAT_EQ(delayOf(fx.verticalStripedCandyExplosion), Game::Common::GameBoard::SpecialBeatDelay(2));
    // However long the chain, it has all gone off within the show's time.
    for (int k = 1; k < 40; ++k) {
        EXPECT_GT(Game::Common::GameBoard::SpecialBeatDelay(k), Game::Common::GameBoard::SpecialBeatDelay(k - 1));
        EXPECT_LT(Game::Common::GameBoard::SpecialBeatDelay(k), Game::Common::GameBoard::kSpecialShowSeconds);
    }
    // Before its beat the wrapped candy still stands in its cell (the board has let it go:
    // its picture is the pop's), and its blast shows nothing yet.
    const SDL_Color all = sample(aboveIt);
    hide(&FxPool::wrappedCandyExplosion);
    EXPECT_LT(Distance(all, sample(aboveIt)), 30) << "the blast waits for its beat";
    const SDL_Color standing = sample(wrapped);
    hide(&FxPool::yellowCandyExplosion);
    EXPECT_GT(Distance(standing, sample(wrapped)), 60) << "the wrapped candy is gone before its beat";

    freeze(beat + 0.1);
    const SDL_Color blast = sample(aboveIt);
    hide(&FxPool::wrappedCandyExplosion);
    EXPECT_GT(Distance(blast, sample(aboveIt)), 60) << "the blast shows on its beat";
    ASSERT_TRUE(run->RunUntilSettled(20.0));

    SceneRunOptions unseen;
    LevelPictureOptions level;
    level.limit = 20;
    level.colors = {"Blue", "Green", "Red", "Yellow"};
    level.goalsJson = ScoreGoalJson(100000);
    unseen.levelText = Game::Common::LevelJsonFromPicture(kChainRow, {}, level);
    unseen.screenWidth = kWidth;
    unseen.screenHeight = kHeight;
    SceneRun blind(unseen);
    blind.Drag(2, 3, 2, 2);
    ASSERT_TRUE(blind.RunUntilSettled(20.0));
    EXPECT_EQ(Game::Common::BoardPicture(blind.Board()), Game::Common::BoardPicture(run->Board()));
    EXPECT_EQ(blind.Board().gameState.score, run->Board().gameState.score);
    EXPECT_EQ(blind.Board().gameState.collectedCandies, run->Board().gameState.collectedCandies);
}
// The layers under the candies read at a glance: in the margin a candy leaves in its cell,
// a single syrup stands out clearly from a bare cell, and a double one from a single one.
TEST_F(BoardFxPictureTest, SyrupLayersStandOutFromBareCellsAndFromEachOther) {
    Start(kPlain, R"(
        .  S1 S2 .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .
    )");
    Render();
    // Bare cells of the same shade of the board's checks: (3, 0) beside (1, 0), (4, 0) beside (2, 0).
    // Points in the margin beside and below the candy, inside the layer's rim.
    for (Engine::Vec2 d : {Engine::Vec2{-0.4f, 0.4f}, Engine::Vec2{0.4f, 0.4f}, Engine::Vec2{-0.44f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "at " << d.x << ", " << d.y << " from the cell's centre");
        const SDL_Color single = PixelAt(OnBoard(Engine::Vec2{1, 0} + d));
        const SDL_Color doubled = PixelAt(OnBoard(Engine::Vec2{2, 0} + d));
        EXPECT_GT(Distance(single, PixelAt(OnBoard(Engine::Vec2{3, 0} + d))), 150) << "a single syrup fades into its cell";
        EXPECT_GT(Distance(doubled, PixelAt(OnBoard(Engine::Vec2{4, 0} + d))), 150);
        EXPECT_GT(Distance(doubled, single), 150) << "a double syrup looks like a single one";
    }
}
} // namespace
} // namespace Tavrel::Tests
