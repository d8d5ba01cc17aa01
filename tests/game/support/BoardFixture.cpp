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
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/FxPool.h"
#include "game/common/LevelPicture.h"
#include "game/common/LevelTile.h"
#include "game/common/SpecialBlock.h"
#include "game/common/TilePool.h"

namespace Tavrel::Tests {

using namespace Game::Common;
using Engine::GameObject;

namespace {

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

using AddPiece = std::function<void(GameObject&)>;

// A piece template as the game's content builds them: tag, picture, collider, animator.
Engine::TemplateBuilder PieceTemplate(AddPiece add, float cellSize, bool pressable) {
    return [add = std::move(add), cellSize, pressable](GameObject& root) {
        root.tag = "Tile";
        add(root);
        root.AddComponent<TestPicture>()->size = {cellSize, cellSize};
        root.AddComponent<Engine::BoxCollider2D>()->size = {cellSize, cellSize};
        if (pressable) Content::Animators::Piece(&root);
    };
}

Engine::TemplateBuilder PlainTemplate(float cellSize) {
    return [cellSize](GameObject& root) { root.AddComponent<TestPicture>()->size = {cellSize, cellSize}; };
}

template <class T>
AddPiece With(std::function<void(T&)> setUp = {}) {
    return [setUp](GameObject& root) {
        T* piece = root.AddComponent<T>();
        if (setUp) setUp(*piece);
    };
}

Core::ObjectPool* MakePool(GameObject& parent, const std::string& name, Engine::TemplateBuilder builder) {
    GameObject* object = parent.GetWorld().CreateObject(name, &parent);
    auto* pool = object->AddComponent<Core::ObjectPool>();
    pool->templateBuilder = std::move(builder);
    pool->templatePath = name;
    return pool;
}

} // namespace

Engine::Rect TestPicture::WorldBounds() const {
    return Engine::Rect::FromCenter(GetTransform().Position(), Engine::Vec2::Scale(size, GetTransform().LossyScale()));
}

void FakeBoardScene::CheckEndGame() {
    ++checkEndGameCalls;
    if (world) lastCheckEndGameTime = world->clock.time;
}

int RecordingBoardEvents::Count(std::string_view sound) const {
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
    board->gameScene = &scene;
    board->gameUi = &display;
    board->events = &events;
    board->boardCenter = &boardCenter->transform;
    MakePools(cellSize);
    board->tilePool = tilePool;
    board->fxPool = fxPool;
}

BoardFixture::~BoardFixture() = default;

void BoardFixture::MakePools(float cellSize) {
    GameObject* tiles = world.CreateObject("TilePool");
    tilePool = tiles->AddComponent<TilePool>();
    const std::string shades[6] = {"blue", "green", "orange", "purple", "red", "yellow"};
    Core::ObjectPool** candyPools[6] = {&tilePool->blueCandyPool,   &tilePool->greenCandyPool,
                                        &tilePool->orangeCandyPool, &tilePool->purpleCandyPool,
                                        &tilePool->redCandyPool,    &tilePool->yellowCandyPool};
    Core::ObjectPool** horizontal[6] = {&tilePool->blueHorizontalStripedCandyPool,
                                        &tilePool->greenHorizontalStripedCandyPool,
                                        &tilePool->orangeHorizontalStripedCandyPool,
                                        &tilePool->purpleHorizontalStripedCandyPool,
                                        &tilePool->redHorizontalStripedCandyPool,
                                        &tilePool->yellowHorizontalStripedCandyPool};
    Core::ObjectPool** vertical[6] = {&tilePool->blueVerticalStripedCandyPool,   &tilePool->greenVerticalStripedCandyPool,
                                      &tilePool->orangeVerticalStripedCandyPool, &tilePool->purpleVerticalStripedCandyPool,
                                      &tilePool->redVerticalStripedCandyPool,    &tilePool->yellowVerticalStripedCandyPool};
    Core::ObjectPool** wrapped[6] = {&tilePool->blueWrappedCandyPool,   &tilePool->greenWrappedCandyPool,
                                     &tilePool->orangeWrappedCandyPool, &tilePool->purpleWrappedCandyPool,
                                     &tilePool->redWrappedCandyPool,    &tilePool->yellowWrappedCandyPool};
    for (int i = 0; i < 6; ++i) {
        const auto color = static_cast<CandyColor>(i);
        *candyPools[i] = MakePool(*tiles, shades[i] + "CandyPool",
                                  PieceTemplate(With<Candy>([color](Candy& c) { c.color = color; }), cellSize, true));
        *horizontal[i] = MakePool(*tiles, shades[i] + "HorizontalStripedCandyPool",
                                  PieceTemplate(With<StripedCandy>([color](StripedCandy& c) {
                                                    c.color = color;
                                                    c.direction = StripeDirection::Horizontal;
                                                }),
                                                cellSize, true));
        *vertical[i] = MakePool(*tiles, shades[i] + "VerticalStripedCandyPool",
                                PieceTemplate(With<StripedCandy>([color](StripedCandy& c) {
                                                  c.color = color;
                                                  c.direction = StripeDirection::Vertical;
                                              }),
                                              cellSize, true));
        *wrapped[i] = MakePool(*tiles, shades[i] + "WrappedCandyPool",
                               PieceTemplate(With<WrappedCandy>([color](WrappedCandy& c) { c.color = color; }),
                                             cellSize, true));
    }
    tilePool->colorBombCandyPool = MakePool(*tiles, "colorBombCandyPool", PieceTemplate(With<ColorBomb>(), cellSize, true));
    tilePool->honeyPool = MakePool(*tiles, "honeyPool", PlainTemplate(cellSize));
    tilePool->icePool = MakePool(*tiles, "icePool", PlainTemplate(cellSize));
    tilePool->syrup1Pool = MakePool(*tiles, "syrup1Pool", PlainTemplate(cellSize));
    tilePool->syrup2Pool = MakePool(*tiles, "syrup2Pool", PlainTemplate(cellSize));
    tilePool->marshmallowPool = MakePool(*tiles, "marshmallowPool", PieceTemplate(With<Marshmallow>(), cellSize, false));
    tilePool->chocolatePool = MakePool(*tiles, "chocolatePool", PieceTemplate(With<Chocolate>(), cellSize, false));
    tilePool->unbreakablePool = MakePool(*tiles, "unbreakablePool", PieceTemplate(With<Unbreakable>(), cellSize, false));
    tilePool->cherryPool = MakePool(
        *tiles, "cherryPool",
        PieceTemplate(With<Collectable>([](Collectable& c) { c.type = CollectableType::Cherry; }), cellSize, true));
    tilePool->watermelonPool = MakePool(
        *tiles, "watermelonPool",
        PieceTemplate(With<Collectable>([](Collectable& c) { c.type = CollectableType::Watermelon; }), cellSize, true));
    tilePool->lightBgTilePool = MakePool(*tiles, "lightBgTilePool", PlainTemplate(cellSize));
    tilePool->darkBgTilePool = MakePool(*tiles, "darkBgTilePool", PlainTemplate(cellSize));

    GameObject* effects = world.CreateObject("FxPool");
    fxPool = effects->AddComponent<FxPool>();
    const auto empty = [](GameObject&) {};
    Core::ObjectPool** fx[] = {&fxPool->spawnParticles,
                               &fxPool->blueCandyExplosion,
                               &fxPool->greenCandyExplosion,
                               &fxPool->orangeCandyExplosion,
                               &fxPool->purpleCandyExplosion,
                               &fxPool->redCandyExplosion,
                               &fxPool->yellowCandyExplosion,
                               &fxPool->horizontalStripedCandyExplosion,
                               &fxPool->verticalStripedCandyExplosion,
                               &fxPool->wrappedCandyExplosion,
                               &fxPool->colorBombExplosion,
                               &fxPool->honeyExplosion,
                               &fxPool->iceExplosion,
                               &fxPool->syrupExplosion,
                               &fxPool->marshmallowExplosion,
                               &fxPool->chocolateExplosion,
                               &fxPool->collectableExplosion,
                               &fxPool->complimentTextPool,
                               &fxPool->lollipopAnimationPool,
                               &fxPool->boosterBombAnimationPool};
    int n = 0;
    for (Core::ObjectPool** field : fx) *field = MakePool(*effects, "fx" + std::to_string(n++), empty);
}

std::string BoardFixture::LevelJson(std::string_view cells, std::string_view elements,
                                    const BoardLevelOptions& options) {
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
    world.resources.SetText("Levels/" + std::to_string(options.id), LevelJson(cells, elements, options));
    scene.selectedLevel = options.id;
    board->LoadLevel();
}

std::string BoardFixture::Picture() const { return BoardPicture(*board); }

std::string BoardFixture::ElementsPicture() const { return Game::Common::ElementsPicture(*board); }

std::string BoardFixture::Normalize(std::string_view picture) {
    std::string out;
    for (const auto& row : Tokens(picture)) {
        if (!out.empty()) out += '\n';
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ' ';
            out += row[i];
        }
    }
    return out;
}

int BoardFixture::ActiveCopies(const Core::ObjectPool* pool) {
    if (!pool) return 0;
    int count = 0;
    for (Engine::Transform* child : pool->gameObject->transform.Children()) {
        if (child->gameObject->ActiveSelf()) ++count;
    }
    return count;
}

} // namespace Tavrel::Tests
