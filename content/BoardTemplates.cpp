#include "content/BoardTemplates.h"

#include "content/BoardFx.h"

#include <cassert>
#include <functional>
#include <utility>

#include "content/Animators.h"
#include "core/AutoKillPooled.h"
#include "core/ObjectPool.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/common/FxPool.h"
#include "game/common/PieceKinds.h"
#include "game/common/TilePool.h"

namespace Tavrel::Content {

using namespace Game::Common;
using Engine::Color;
using Engine::GameObject;

namespace {

// An effect goes back to its pool after this long.
constexpr float kEffectSeconds = 1.0f;

Engine::Sprite* AddPicture(GameObject& root, const std::string& picture, int order) {
    auto* sprite = root.AddComponent<Engine::Sprite>(root.GetWorld().resources.LoadTexture("Game/" + picture));
    sprite->size = {kBoardCellSize, kBoardCellSize};
    sprite->sortingOrder = order;
    return sprite;
}

// A piece (tag, behaviour, picture, collider, and the animator for everything the player
// can press), or for a cell element or background cell, its picture alone.
Engine::TemplateBuilder TileTemplate(const TileRow& row) {
    return [&row](GameObject& root) {
        if (row.kind == TileKind::Element || row.kind == TileKind::Background) {
            AddPicture(root, row.name, row.order);
            return;
        }
        root.tag = "Tile";
        AddTileBehaviour(root, row);
        AddPicture(root, row.name, row.order);
        root.AddComponent<Engine::BoxCollider2D>()->size = {kBoardCellSize, kBoardCellSize};
        if (IsPressable(row)) Animators::Piece(&root);
    };
}

const TileRow& RowOf(TileKind kind, int value) {
    const TileRow* row = FindTileRow(kind, value);
    assert(row && "a kind and value of the piece table");
    return *row;
}

// A one-shot burst that gives itself back to its pool (later when it waits its beat).
// Its colours are the theme's, read as each copy is made.
Engine::TemplateBuilder Effect(std::function<Engine::ParticleSettings(Core::Theme&)> settings) {
    return [settings = std::move(settings)](GameObject& root) {
        BurstEffect(settings(Core::Theme::Of(root.GetWorld())), kEffectSeconds)(root);
    };
}

Core::ObjectPool* Pool(Engine::World& world, GameObject* parent, const std::string& name, const std::string& path) {
    GameObject* object = world.CreateObject(name, parent);
    auto* pool = object->AddComponent<Core::ObjectPool>();
    pool->templatePath = path;
    return pool;
}

} // namespace

std::string CandyTemplatePath(CandyColor color) {
    return RowOf(TileKind::Candy, static_cast<int>(color)).templatePath;
}

std::string StripedCandyTemplatePath(StripeDirection direction, CandyColor color) {
    const TileKind kind = direction == StripeDirection::Horizontal ? TileKind::HorizontalStriped : TileKind::VerticalStriped;
    return RowOf(kind, static_cast<int>(color)).templatePath;
}

std::string WrappedCandyTemplatePath(CandyColor color) {
    return RowOf(TileKind::Wrapped, static_cast<int>(color)).templatePath;
}

std::string SpecialBlockTemplatePath(SpecialBlockType type) {
    return RowOf(TileKind::SpecialBlock, static_cast<int>(type)).templatePath;
}

std::string CollectableTemplatePath(CollectableType type) {
    return RowOf(TileKind::Collectable, static_cast<int>(type)).templatePath;
}

std::string ElementTemplatePath(ElementType type) { return RowOf(TileKind::Element, static_cast<int>(type)).templatePath; }

std::string CandyExplosionTemplatePath(CandyColor color) {
    const EffectRow* row = FindEffectRow(EffectKind::CandyExplosion, static_cast<int>(color));
    assert(row && "a colour of the effect table");
    return EffectTemplatePath(*row);
}

namespace {

// The effect of an effect row: a burst in its colour, a sweep, a blast or a sparkle.
Engine::TemplateBuilder EffectTemplate(const EffectRow& row) {
    using namespace Engine::ParticlePresets;
    // The palette colour the row names, read from the theme as each copy is made.
    const std::string colour = row.colour;
    const auto burst = [colour](Core::Theme& t) { return Burst(t.Colour(colour)); };
    const auto sparkle = [colour](Core::Theme& t) { return Sparkle(t.Colour(colour)); };
    switch (row.kind) {
    case EffectKind::Spawn: return Effect(sparkle);
    case EffectKind::CandyExplosion: return CandyPopEffect(static_cast<CandyColor>(row.value));
    case EffectKind::StripedExplosion: return LineSweepEffect(row.value == static_cast<int>(StripeDirection::Horizontal));
    case EffectKind::WrappedExplosion: return WrappedBlastEffect();
    case EffectKind::ColorBombExplosion: return ColorBombEffect();
    case EffectKind::ElementExplosion: return Effect(burst);  // honey, ice, syrup
    case EffectKind::SpecialBlockExplosion:
        if (row.value == static_cast<int>(SpecialBlockType::Chocolate)) {
            // Chocolate crumbles into smoke of its own two browns.
            return Effect([](Core::Theme& t) { return Smoke(t.Colour("chocolateSmoke"), t.Colour("chocolateSmokeFade")); });
        }
        return Effect(burst);  // marshmallow
    case EffectKind::CollectableExplosion: return Effect(sparkle);
    case EffectKind::Points: return ScoreTextEffect();
    case EffectKind::Hud: break;
    }
    return {};
}

} // namespace

void RegisterBoardTemplates(Engine::Resources& resources) {
    for (const TileRow& row : kTileRows) resources.RegisterTemplate(row.templatePath, TileTemplate(row));
    for (const EffectRow& row : kEffectRows) {
        // The HUD's effects are the game scene's own templates.
        if (row.kind != EffectKind::Hud) resources.RegisterTemplate(EffectTemplatePath(row), EffectTemplate(row));
    }
}

TilePool* MakeTilePool(Engine::World& world, GameObject* parent) {
    GameObject* object = world.CreateObject("TilePool", parent);
    auto* pool = object->AddComponent<TilePool>();
    for (const TileRow& row : kTileRows) {
        const std::string path = row.templatePath;
        pool->*row.field = Pool(world, object, path.substr(path.find_last_of('/') + 1) + "Pool", path);
    }
    return pool;
}

FxPool* MakeFxPool(Engine::World& world, GameObject* parent) {
    GameObject* object = world.CreateObject("FxPool", parent);
    auto* pool = object->AddComponent<FxPool>();
    for (const EffectRow& row : kEffectRows) {
        if (row.kind == EffectKind::Hud) continue;
        pool->*row.field = Pool(world, object, std::string(row.name) + "Pool", EffectTemplatePath(row));
    }
    return pool;
}

} // namespace Tavrel::Content
