/*
 * Puts a real game board into an engine world so that tests can load levels drawn as text and read
 * the result back as text. The constructor wires the board to a fake scene, a fake display, an
 * event recorder and freshly built object pools. Load then stores the level as a text resource,
 * points the scene at it and lets the board load itself. Afterwards the picture methods turn the
 * board into text, which a test compares with a drawing passed through Normalize.
 */
#include "game/support/BoardFixture.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/Animators.h"
#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "game/common/BoardNotation.h"
#include "game/common/FxPool.h"
#include "game/common/LevelPicture.h"
#include "game/common/LevelTile.h"
#include "game/common/PieceKinds.h"
#include "game/common/TilePool.h"

namespace Tavrel::Tests {

using namespace Game::Common;
using Engine::GameObject;

namespace {

// Stored as the game_configuration resource by the constructor, so it is in place before a test
// can call Load. Scores that tests expect follow from these numbers.
constexpr const char* kConfiguration = R"({
  "numExtraMoves": 5, "numExtraTime": 15, "defaultTileScore": 60,
  "scoreOverrides": [
    {"$type": "Tavrel.Game.Common.TileScore", "type": "NormalCandy", "score": 60},
    {"$type": "Tavrel.Game.Common.TileScore", "type": "SpecialCandy", "score": 120},
    {"$type": "Tavrel.Game.Common.TileScore", "type": "SpecialBlock", "score": 100},
    {"$type": "Tavrel.Game.Common.TileScore", "type": "Collectable", "score": 1000},
    {"$type": "Tavrel.Game.Common.ElementScore", "type": "Honey", "score": 100},
    {"$type": "Tavrel.Game.Common.ElementScore", "type": "Ice", "score": 100},
    {"$type": "Tavrel.Game.Common.ElementScore", "type": "Syrup1", "score": 80},
    {"$type": "Tavrel.Game.Common.ElementScore", "type": "Syrup2", "score": 80}
  ]
})";


std::vector<std::vector<std::string>> Tokens(std::string_view picture) { return Game::Common::PictureTokens(picture); }

// A piece template as the game's content builds them (tag, behaviour, picture, collider,
// animator), with a picture of the cell's size in place of the sprite; cell elements and
// background cells are the picture alone.
Engine::TemplateBuilder TileTemplate(const TileRow& row, float cellSize) {
    // The pool keeps this builder beyond the call, so the row is captured by reference only
    // because it lives in the kTileRows table; a temporary row would dangle. The cell size is
    // copied.
    return [&row, cellSize](GameObject& root) {
        // Elements and backgrounds stop here, without tag, behaviour or collider, so they differ
        // from the pieces built below.
        if (row.kind == TileKind::Element || row.kind == TileKind::Background) {
            root.AddComponent<TestPicture>()->size = {cellSize, cellSize};
            return;
        }
        root.tag = "Tile";
        AddTileBehaviour(root, row);
        root.AddComponent<TestPicture>()->size = {cellSize, cellSize};
        root.AddComponent<Engine::BoxCollider2D>()->size = {cellSize, cellSize};
        if (IsPressable(row)) Content::Animators::Piece(&root);
    };
}

// The pool sits on its own child object under the parent, and the builder is moved into it. The
// name serves as both object name and template path.
Core::ObjectPool* MakePool(GameObject& parent, const std::string& name, Engine::TemplateBuilder builder) {
    GameObject* object = parent.GetWorld().CreateObject(name, &parent);
    auto* pool = object->AddComponent<Core::ObjectPool>();
    pool->templateBuilder = std::move(builder);
    pool->templatePath = name;
    return pool;
}

} // namespace

// The size is scaled by the object's overall scale, parents included: a 1 by 1 picture at scale 2
// covers 2 by 2 around its position.
Engine::Rect TestPicture::WorldBounds() const {
    return Engine::Rect::FromCenter(GetTransform().Position(), Engine::Vec2::Scale(size, GetTransform().LossyScale()));
}

void FakeBoardScene::CheckEndGame() {
    ++checkEndGameCalls;
    // Without a world the call is still counted but the time keeps its earlier value, -1 at the
    // start.
    if (world) lastCheckEndGameTime = world->clock.time;
}

int RecordingBoardEvents::Count(std::string_view sound) const {
    // Compares whole names, so a sound that merely contains the given text is not counted.
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

int RecordingBoardEvents::Count(Game::Common::BoardEventKind kind) const {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [kind](const Game::Common::BoardEvent& e) { return e.kind == kind; }));
}

BoardFixture::BoardFixture(float cellSize) {
    scene.world = &world;
    world.resources.SetText("game_configuration", kConfiguration);
    boardCenter = world.CreateObject("BoardCenter");
    boardObject = world.CreateObject("GameBoard");
    board = boardObject->AddComponent<GameBoard>();
    // The rules are tried on boards far smaller than a real level.
    board->refuseLevelsThatCannotEnd = false;
    // These are plain pointers to members of this fixture. A derived fixture may point gameScene
    // and events elsewhere once this constructor has run, as BoosterFixture does.
    board->gameScene = &scene;
    board->gameUi = &display;
    board->events = &events;
    board->boardCenter = &boardCenter->transform;
    // Must come before the two assignments below, since tilePool and fxPool are null until the
    // pools are made.
    MakePools(cellSize);
    board->tilePool = tilePool;
    board->fxPool = fxPool;
}

BoardFixture::~BoardFixture() = default;

void BoardFixture::MakePools(float cellSize) {
    GameObject* tiles = world.CreateObject("TilePool");
    tilePool = tiles->AddComponent<TilePool>();
    for (const TileRow& row : kTileRows) {
        // The row's field is a pointer to member that says which TilePool slot receives the pool,
        // so a row added to the table gets its pool without a change here.
        tilePool->*row.field = MakePool(*tiles, std::string(row.name) + "Pool", TileTemplate(row, cellSize));
    }
    GameObject* effects = world.CreateObject("FxPool");
    fxPool = effects->AddComponent<FxPool>();
    for (const EffectRow& row : kEffectRows) {
        // Effect copies are bare objects: the empty builder gives them no picture or animator.
        fxPool->*row.field = MakePool(*effects, std::string(row.name) + "Pool", [](GameObject&) {});
    }
}

std::string BoardFixture::LevelJson(std::string_view cells, std::string_view elements,
                                    const BoardLevelOptions& options) {
    // Options are copied one by one, so a field added to BoardLevelOptions has no effect until it
    // is copied here too.
    Game::Common::LevelPictureOptions level;
    level.id = options.id;
    level.limitType = options.limitType;
    level.limit = options.limit;
    level.colors = options.colors;
    level.goalsJson = options.goalsJson;
    level.collectableChance = options.collectableChance;
    return Game::Common::LevelJsonFromPicture(cells, elements, level);
}

void BoardFixture::Load(std::string_view cells, std::string_view elements, const BoardLevelOptions& options) {
    // The resource path and selectedLevel must carry the same id, and both must be set before
    // LoadLevel; id 1 gives Levels/1. BoosterScene answers 1 whatever is set here.
    world.resources.SetText("Levels/" + std::to_string(options.id), LevelJson(cells, elements, options));
    scene.selectedLevel = options.id;
    board->LoadLevel();
}

std::string BoardFixture::Picture() const { return BoardPicture(*board); }

std::string BoardFixture::ElementsPicture() const { return Game::Common::ElementsPicture(*board); }

std::string BoardFixture::Normalize(std::string_view picture) {
    std::string out;
    for (const auto& row : Tokens(picture)) {
        // The break goes before each row except the first, so the text has no trailing newline:
        // two indented rows "B G" and "O P" become "B G", a newline and "O P".
        if (!out.empty()) out += '\n';
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ' ';
            out += row[i];
        }
    }
    return out;
}

int BoardFixture::ActiveCopies(const Core::ObjectPool* pool) {
    // A missing pool counts as having no copies out.
    if (!pool) return 0;
    int count = 0;
    // Counts by the children of the pool's object, so a copy moved under another parent would drop
    // out of the count.
    for (Engine::Transform* child : pool->gameObject->transform.Children()) {
        if (child->gameObject->ActiveSelf()) ++count;
    }
    return count;
}

} // namespace Tavrel::Tests
