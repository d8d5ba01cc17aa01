#include "content/BoardTemplates.h"

#include "content/BoardFx.h"

#include <functional>
#include <utility>

#include "content/Animators.h"
#include "core/AutoKillPooled.h"
#include "core/ObjectPool.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/FxPool.h"
#include "game/common/SpecialBlock.h"
#include "game/common/TilePool.h"

namespace Tavrel::Content {

using namespace Game::Common;
using Engine::Color;
using Engine::GameObject;

namespace {

constexpr const char* kColorNames[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
// Background cells sit behind honey and syrup (-1), which sit behind the pieces (0).
constexpr int kBackgroundOrder = -2;
// An effect goes back to its pool after this long.
constexpr float kEffectSeconds = 1.0f;

const char* ColorName(CandyColor color) { return kColorNames[static_cast<int>(color)]; }

Engine::Sprite* AddPicture(GameObject& root, const std::string& picture, int order) {
    auto* sprite = root.AddComponent<Engine::Sprite>(root.GetWorld().resources.LoadTexture("Game/" + picture));
    sprite->size = {kBoardCellSize, kBoardCellSize};
    sprite->sortingOrder = order;
    return sprite;
}

// A piece: tag, picture, collider, and the animator for everything the player can press.
template <class T>
Engine::TemplateBuilder Piece(std::string picture, bool pressable, std::function<void(T&)> setUp = {}) {
    return [picture = std::move(picture), pressable, setUp](GameObject& root) {
        root.tag = "Tile";
        T* piece = root.AddComponent<T>();
        if (setUp) setUp(*piece);
        AddPicture(root, picture, 0);
        root.AddComponent<Engine::BoxCollider2D>()->size = {kBoardCellSize, kBoardCellSize};
        if (pressable) Animators::Piece(&root);
    };
}

Engine::TemplateBuilder Plain(std::string picture, int order) {
    return [picture = std::move(picture), order](GameObject& root) { AddPicture(root, picture, order); };
}

// A one-shot burst that gives itself back to its pool (later when it waits its beat).
Engine::TemplateBuilder Effect(Engine::ParticleSettings settings) { return BurstEffect(std::move(settings), kEffectSeconds); }

template <class E>
const char* Name(E value, std::initializer_list<const char*> names) {
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names.begin()[index] : "Unknown";
}

Core::ObjectPool* Pool(Engine::World& world, GameObject* parent, const std::string& name, const std::string& path) {
    GameObject* object = world.CreateObject(name, parent);
    auto* pool = object->AddComponent<Core::ObjectPool>();
    pool->templatePath = path;
    return pool;
}

} // namespace

std::string CandyTemplatePath(CandyColor color) { return std::string("Game/Pieces/") + ColorName(color) + "Candy"; }

std::string StripedCandyTemplatePath(StripeDirection direction, CandyColor color) {
    return CandyTemplatePath(color) + (direction == StripeDirection::Horizontal ? "HorizontalStriped" : "VerticalStriped");
}

std::string WrappedCandyTemplatePath(CandyColor color) { return CandyTemplatePath(color) + "Wrapped"; }

std::string SpecialBlockTemplatePath(SpecialBlockType type) {
    return std::string("Game/Pieces/") + Name(type, {"Marshmallow", "Chocolate", "Unbreakable"});
}

std::string CollectableTemplatePath(CollectableType type) {
    return std::string("Game/Pieces/") + Name(type, {"Cherry", "Watermelon"});
}

std::string ElementTemplatePath(ElementType type) {
    return std::string("Game/Elements/") + Name(type, {"None", "Honey", "Ice", "Syrup1", "Syrup2"});
}

std::string CandyExplosionTemplatePath(CandyColor color) {
    return std::string("Game/Fx/") + ColorName(color) + "CandyExplosion";
}

void RegisterBoardTemplates(Engine::Resources& resources) {
    for (int i = 0; i < 6; ++i) {
        const auto color = static_cast<CandyColor>(i);
        const std::string name = std::string(ColorName(color)) + "Candy";
        resources.RegisterTemplate(CandyTemplatePath(color),
                                   Piece<Candy>(name, true, [color](Candy& c) { c.color = color; }));
        for (auto direction : {StripeDirection::Horizontal, StripeDirection::Vertical}) {
            const std::string path = StripedCandyTemplatePath(direction, color);
            resources.RegisterTemplate(path, Piece<StripedCandy>(path.substr(12), true, [color, direction](StripedCandy& c) {
                                           c.color = color;
                                           c.direction = direction;
                                       }));
        }
        resources.RegisterTemplate(WrappedCandyTemplatePath(color),
                                   Piece<WrappedCandy>(name + "Wrapped", true, [color](WrappedCandy& c) { c.color = color; }));
        resources.RegisterTemplate(CandyExplosionTemplatePath(color), CandyPopEffect(CandyFxColor(color)));
    }
    resources.RegisterTemplate(kColorBombTemplate, Piece<ColorBomb>("ColorBomb", true));
    // Blocks cannot be pressed, so they have no animator. Unbreakable blocks survive every
    // explosion; fruit is immune to explosions and leaves only at the bottom of the board.
    resources.RegisterTemplate(SpecialBlockTemplatePath(SpecialBlockType::Marshmallow),
                               Piece<Marshmallow>("Marshmallow", false));
    resources.RegisterTemplate(SpecialBlockTemplatePath(SpecialBlockType::Chocolate), Piece<Chocolate>("Chocolate", false));
    resources.RegisterTemplate(SpecialBlockTemplatePath(SpecialBlockType::Unbreakable),
                               Piece<Unbreakable>("Unbreakable", false, [](Unbreakable& u) { u.destructable = false; }));
    for (auto type : {CollectableType::Cherry, CollectableType::Watermelon}) {
        const std::string path = CollectableTemplatePath(type);
        resources.RegisterTemplate(path, Piece<Collectable>(path.substr(12), true, [type](Collectable& c) {
                                       c.type = type;
                                       c.destructable = false;
                                   }));
    }
    resources.RegisterTemplate(ElementTemplatePath(ElementType::Honey), Plain("Honey", -1));
    resources.RegisterTemplate(ElementTemplatePath(ElementType::Ice), Plain("Ice", 1));
    resources.RegisterTemplate(ElementTemplatePath(ElementType::Syrup1), Plain("Syrup1", -1));
    resources.RegisterTemplate(ElementTemplatePath(ElementType::Syrup2), Plain("Syrup2", -1));
    resources.RegisterTemplate(kLightBgTileTemplate, Plain("LightBgTile", kBackgroundOrder));
    resources.RegisterTemplate(kDarkBgTileTemplate, Plain("DarkBgTile", kBackgroundOrder));

    using namespace Engine::ParticlePresets;
    const Color sparkle = Color::Hex(0xfff4b0);
    resources.RegisterTemplate(kSpawnParticlesTemplate, Effect(Sparkle(sparkle)));
    resources.RegisterTemplate(kHorizontalStripedExplosionTemplate, LineSweepEffect(true));
    resources.RegisterTemplate(kVerticalStripedExplosionTemplate, LineSweepEffect(false));
    resources.RegisterTemplate(kWrappedExplosionTemplate, WrappedBlastEffect());
    resources.RegisterTemplate(kColorBombExplosionTemplate, ColorBombEffect());
    resources.RegisterTemplate(kScoreTextTemplate, ScoreTextEffect());
    resources.RegisterTemplate(kHoneyExplosionTemplate, Effect(Burst(Color::Hex(0xf2b233))));
    resources.RegisterTemplate(kIceExplosionTemplate, Effect(Burst(Color::Hex(0xbfe8ff))));
    resources.RegisterTemplate(kSyrupExplosionTemplate, Effect(Burst(Color::Hex(0xd0455f))));
    resources.RegisterTemplate(kMarshmallowExplosionTemplate, Effect(Burst(Color::Hex(0xfbe3ee))));
    resources.RegisterTemplate(kChocolateExplosionTemplate, Effect(Smoke(Color::Hex(0x6b3e26), Color::Hex(0x3b2418))));
    resources.RegisterTemplate(kCollectableExplosionTemplate, Effect(Sparkle(sparkle)));
}

TilePool* MakeTilePool(Engine::World& world, GameObject* parent) {
    GameObject* object = world.CreateObject("TilePool", parent);
    auto* pool = object->AddComponent<TilePool>();
    const auto make = [&](const std::string& path) {
        const std::string name = path.substr(path.find_last_of('/') + 1) + "Pool";
        return Pool(world, object, name, path);
    };
    Core::ObjectPool** candies[] = {&pool->blueCandyPool,   &pool->greenCandyPool, &pool->orangeCandyPool,
                                    &pool->purpleCandyPool, &pool->redCandyPool,   &pool->yellowCandyPool};
    Core::ObjectPool** horizontal[] = {&pool->blueHorizontalStripedCandyPool,   &pool->greenHorizontalStripedCandyPool,
                                       &pool->orangeHorizontalStripedCandyPool, &pool->purpleHorizontalStripedCandyPool,
                                       &pool->redHorizontalStripedCandyPool,    &pool->yellowHorizontalStripedCandyPool};
    Core::ObjectPool** vertical[] = {&pool->blueVerticalStripedCandyPool,   &pool->greenVerticalStripedCandyPool,
                                     &pool->orangeVerticalStripedCandyPool, &pool->purpleVerticalStripedCandyPool,
                                     &pool->redVerticalStripedCandyPool,    &pool->yellowVerticalStripedCandyPool};
    Core::ObjectPool** wrapped[] = {&pool->blueWrappedCandyPool,   &pool->greenWrappedCandyPool,
                                    &pool->orangeWrappedCandyPool, &pool->purpleWrappedCandyPool,
                                    &pool->redWrappedCandyPool,    &pool->yellowWrappedCandyPool};
    for (int i = 0; i < 6; ++i) {
        const auto color = static_cast<CandyColor>(i);
        *candies[i] = make(CandyTemplatePath(color));
        *horizontal[i] = make(StripedCandyTemplatePath(StripeDirection::Horizontal, color));
        *vertical[i] = make(StripedCandyTemplatePath(StripeDirection::Vertical, color));
        *wrapped[i] = make(WrappedCandyTemplatePath(color));
    }
    pool->colorBombCandyPool = make(kColorBombTemplate);
    pool->honeyPool = make(ElementTemplatePath(ElementType::Honey));
    pool->icePool = make(ElementTemplatePath(ElementType::Ice));
    pool->syrup1Pool = make(ElementTemplatePath(ElementType::Syrup1));
    pool->syrup2Pool = make(ElementTemplatePath(ElementType::Syrup2));
    pool->marshmallowPool = make(SpecialBlockTemplatePath(SpecialBlockType::Marshmallow));
    pool->chocolatePool = make(SpecialBlockTemplatePath(SpecialBlockType::Chocolate));
    pool->unbreakablePool = make(SpecialBlockTemplatePath(SpecialBlockType::Unbreakable));
    pool->cherryPool = make(CollectableTemplatePath(CollectableType::Cherry));
    pool->watermelonPool = make(CollectableTemplatePath(CollectableType::Watermelon));
    pool->lightBgTilePool = make(kLightBgTileTemplate);
    pool->darkBgTilePool = make(kDarkBgTileTemplate);
    return pool;
}

FxPool* MakeFxPool(Engine::World& world, GameObject* parent) {
    GameObject* object = world.CreateObject("FxPool", parent);
    auto* pool = object->AddComponent<FxPool>();
    const auto make = [&](const std::string& path) {
        return Pool(world, object, path.substr(path.find_last_of('/') + 1) + "Pool", path);
    };
    pool->spawnParticles = make(kSpawnParticlesTemplate);
    Core::ObjectPool** candies[] = {&pool->blueCandyExplosion,   &pool->greenCandyExplosion, &pool->orangeCandyExplosion,
                                    &pool->purpleCandyExplosion, &pool->redCandyExplosion,   &pool->yellowCandyExplosion};
    for (int i = 0; i < 6; ++i) *candies[i] = make(CandyExplosionTemplatePath(static_cast<CandyColor>(i)));
    pool->horizontalStripedCandyExplosion = make(kHorizontalStripedExplosionTemplate);
    pool->verticalStripedCandyExplosion = make(kVerticalStripedExplosionTemplate);
    pool->wrappedCandyExplosion = make(kWrappedExplosionTemplate);
    pool->colorBombExplosion = make(kColorBombExplosionTemplate);
    pool->honeyExplosion = make(kHoneyExplosionTemplate);
    pool->iceExplosion = make(kIceExplosionTemplate);
    pool->syrupExplosion = make(kSyrupExplosionTemplate);
    pool->marshmallowExplosion = make(kMarshmallowExplosionTemplate);
    pool->chocolateExplosion = make(kChocolateExplosionTemplate);
    pool->collectableExplosion = make(kCollectableExplosionTemplate);
    pool->scoreTextPool = make(kScoreTextTemplate);
    return pool;
}

} // namespace Tavrel::Content
