#include "game/support/BoardFixture.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "game/common/BoardNotation.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/FxPool.h"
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

constexpr const char* kColorNames[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
constexpr char kColorLetters[] = {'B', 'G', 'O', 'P', 'R', 'Y'};

std::vector<std::vector<std::string>> Tokens(std::string_view picture) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(picture)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        std::string word;
        while (words >> word) row.push_back(word);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

int ColorIndex(char letter) {
    for (int i = 0; i < 6; ++i) {
        if (kColorLetters[i] == letter) return i;
    }
    return -1;
}

nlohmann::json CellJson(const std::string& token) {
    using nlohmann::json;
    const auto typed = [](const char* type, const std::string& value) {
        return json{{"$type", std::string("Tavrel.Game.Common.") + type}, {"type", value}};
    };
    if (token == "..") return json::object();
    if (token == "##") return json{{"$type", "Tavrel.Game.Common.HoleTile"}};
    if (token == "??") return typed("CandyTile", "RandomCandy");
    if (token == "**") return typed("SpecialCandyTile", "ColorBomb");
    if (token == "MM") return typed("SpecialBlockTile", "Marshmallow");
    if (token == "CH") return typed("SpecialBlockTile", "Chocolate");
    if (token == "UB") return typed("SpecialBlockTile", "Unbreakable");
    if (token == "ch") return typed("CollectableTile", "Cherry");
    if (token == "wm") return typed("CollectableTile", "Watermelon");
    const int color = token.empty() ? -1 : ColorIndex(token[0]);
    if (color >= 0 && token.size() <= 2) {
        const std::string name = kColorNames[color];
        if (token.size() == 1) return typed("CandyTile", name + "Candy");
        switch (token[1]) {
        case '-': return typed("SpecialCandyTile", name + "CandyHorizontalStriped");
        case '|': return typed("SpecialCandyTile", name + "CandyVerticalStriped");
        case '@': return typed("SpecialCandyTile", name + "CandyWrapped");
        default: break;
        }
    }
    throw std::invalid_argument("board picture: unknown cell '" + token + "'");
}

std::string ElementName(const std::string& token) {
    if (token == ".") return "None";
    if (token == "H") return "Honey";
    if (token == "I") return "Ice";
    if (token == "S1") return "Syrup1";
    if (token == "S2") return "Syrup2";
    throw std::invalid_argument("element picture: unknown element '" + token + "'");
}

using AddPiece = std::function<void(GameObject&)>;

// A piece template as the game's content builds them: tag, picture, collider, animator.
Engine::TemplateBuilder PieceTemplate(AddPiece add, float cellSize, bool pressable) {
    return [add = std::move(add), cellSize, pressable](GameObject& root) {
        root.tag = "Tile";
        add(root);
        root.AddComponent<TestPicture>()->size = {cellSize, cellSize};
        root.AddComponent<Engine::BoxCollider2D>()->size = {cellSize, cellSize};
        if (pressable) Engine::Animator::MakePieceAnimator(&root);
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

BoardFixture::BoardFixture(float cellSize) {
    scene.world = &world;
    world.resources.SetText("game_configuration", kConfiguration);
    boardCenter = world.CreateObject("BoardCenter");
    boardObject = world.CreateObject("GameBoard");
    board = boardObject->AddComponent<GameBoard>();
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
    using nlohmann::json;
    const auto rows = Tokens(cells);
    const auto elementRows = Tokens(elements);
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    json tiles = json::array();
    for (int y = 0; y < height; ++y) {
        if (static_cast<int>(rows[static_cast<std::size_t>(y)].size()) != width) {
            throw std::invalid_argument("board picture: rows of different lengths");
        }
        for (int x = 0; x < width; ++x) {
            json cell = CellJson(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            std::string element = "None";
            if (!elementRows.empty()) {
                element = ElementName(elementRows.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)));
            }
            cell["elementType"] = element;
            tiles.push_back(std::move(cell));
        }
    }
    json level = {{"id", options.id},
                  {"width", width},
                  {"height", height},
                  {"tiles", tiles},
                  {"limitType", options.limitType == LimitType::Moves ? "Moves" : "Time"},
                  {"limit", options.limit},
                  {"goals", json::parse(options.goalsJson)},
                  {"availableColors", options.colors},
                  {"score1", 1000},
                  {"score2", 2000},
                  {"score3", 3000},
                  {"awardSpecialCandies", true},
                  {"awardedSpecialCandyType", "Striped"},
                  {"collectableChance", options.collectableChance},
                  {"availableBoosters", {{"Bomb", true}, {"Lollipop", true}, {"Switch", true}, {"ColorBomb", true}}}};
    return level.dump();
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
