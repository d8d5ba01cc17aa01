#pragma once

#include "game/common/FxPool.h"
#include "game/common/TilePool.h"

namespace Tavrel::Game::Common {

// What a tile pool holds.
enum class TileKind { Candy, HorizontalStriped, VerticalStriped, Wrapped, ColorBomb, Element, SpecialBlock, Collectable, Background };

// One row per TilePool field, in field order; everything that fills, lists or builds the
// pools (the pool lookups, the content's templates and pictures, the test boards) reads
// this table, so a new kind is one row (and its picture file "Game/<name>").
struct TileRow {
    const char* name;  // its picture "Game/<name>" and the end of its template's path
    Core::ObjectPool* TilePool::*field;
    TileKind kind;
    // The CandyColor, ElementType, SpecialBlockType or CollectableType it stands for;
    // for the background, 0 light and 1 dark.
    int value;
};

inline constexpr TileRow kTileRows[] = {
    {"BlueCandy", &TilePool::blueCandyPool, TileKind::Candy, 0},
    {"GreenCandy", &TilePool::greenCandyPool, TileKind::Candy, 1},
    {"OrangeCandy", &TilePool::orangeCandyPool, TileKind::Candy, 2},
    {"PurpleCandy", &TilePool::purpleCandyPool, TileKind::Candy, 3},
    {"RedCandy", &TilePool::redCandyPool, TileKind::Candy, 4},
    {"YellowCandy", &TilePool::yellowCandyPool, TileKind::Candy, 5},
    {"BlueCandyHorizontalStriped", &TilePool::blueHorizontalStripedCandyPool, TileKind::HorizontalStriped, 0},
    {"GreenCandyHorizontalStriped", &TilePool::greenHorizontalStripedCandyPool, TileKind::HorizontalStriped, 1},
    {"OrangeCandyHorizontalStriped", &TilePool::orangeHorizontalStripedCandyPool, TileKind::HorizontalStriped, 2},
    {"PurpleCandyHorizontalStriped", &TilePool::purpleHorizontalStripedCandyPool, TileKind::HorizontalStriped, 3},
    {"RedCandyHorizontalStriped", &TilePool::redHorizontalStripedCandyPool, TileKind::HorizontalStriped, 4},
    {"YellowCandyHorizontalStriped", &TilePool::yellowHorizontalStripedCandyPool, TileKind::HorizontalStriped, 5},
    {"BlueCandyVerticalStriped", &TilePool::blueVerticalStripedCandyPool, TileKind::VerticalStriped, 0},
    {"GreenCandyVerticalStriped", &TilePool::greenVerticalStripedCandyPool, TileKind::VerticalStriped, 1},
    {"OrangeCandyVerticalStriped", &TilePool::orangeVerticalStripedCandyPool, TileKind::VerticalStriped, 2},
    {"PurpleCandyVerticalStriped", &TilePool::purpleVerticalStripedCandyPool, TileKind::VerticalStriped, 3},
    {"RedCandyVerticalStriped", &TilePool::redVerticalStripedCandyPool, TileKind::VerticalStriped, 4},
    {"YellowCandyVerticalStriped", &TilePool::yellowVerticalStripedCandyPool, TileKind::VerticalStriped, 5},
    {"BlueCandyWrapped", &TilePool::blueWrappedCandyPool, TileKind::Wrapped, 0},
    {"GreenCandyWrapped", &TilePool::greenWrappedCandyPool, TileKind::Wrapped, 1},
    {"OrangeCandyWrapped", &TilePool::orangeWrappedCandyPool, TileKind::Wrapped, 2},
    {"PurpleCandyWrapped", &TilePool::purpleWrappedCandyPool, TileKind::Wrapped, 3},
    {"RedCandyWrapped", &TilePool::redWrappedCandyPool, TileKind::Wrapped, 4},
    {"YellowCandyWrapped", &TilePool::yellowWrappedCandyPool, TileKind::Wrapped, 5},
    {"ColorBomb", &TilePool::colorBombCandyPool, TileKind::ColorBomb, 0},
    {"Honey", &TilePool::honeyPool, TileKind::Element, 1},
    {"Ice", &TilePool::icePool, TileKind::Element, 2},
    {"Syrup1", &TilePool::syrup1Pool, TileKind::Element, 3},
    {"Syrup2", &TilePool::syrup2Pool, TileKind::Element, 4},
    {"Marshmallow", &TilePool::marshmallowPool, TileKind::SpecialBlock, 0},
    {"Chocolate", &TilePool::chocolatePool, TileKind::SpecialBlock, 1},
    {"Unbreakable", &TilePool::unbreakablePool, TileKind::SpecialBlock, 2},
    {"Cherry", &TilePool::cherryPool, TileKind::Collectable, 0},
    {"Watermelon", &TilePool::watermelonPool, TileKind::Collectable, 1},
    {"LightBgTile", &TilePool::lightBgTilePool, TileKind::Background, 0},
    {"DarkBgTile", &TilePool::darkBgTilePool, TileKind::Background, 1},
};

// What an effect pool holds.
enum class EffectKind { Spawn, CandyExplosion, StripedExplosion, WrappedExplosion, ColorBombExplosion,
                        ElementExplosion, SpecialBlockExplosion, CollectableExplosion, Hud };

// One row per FxPool field, in field order, like kTileRows. `colour` names the palette
// colour of its burst in the theme (empty: the effect's own look); HUD rows are pools the
// game scene fills with its own templates.
struct EffectRow {
    const char* name;  // the end of its template's path ("Game/Fx/<name>")
    Core::ObjectPool* FxPool::*field;
    EffectKind kind;
    // The CandyColor, StripeDirection, ElementType or SpecialBlockType it is for; -1 for all.
    int value;
    const char* colour;
};

inline constexpr EffectRow kEffectRows[] = {
    {"SpawnParticles", &FxPool::spawnParticles, EffectKind::Spawn, -1, "spawnSparkle"},
    {"BlueCandyExplosion", &FxPool::blueCandyExplosion, EffectKind::CandyExplosion, 0, "blueBurst"},
    {"GreenCandyExplosion", &FxPool::greenCandyExplosion, EffectKind::CandyExplosion, 1, "greenBurst"},
    {"OrangeCandyExplosion", &FxPool::orangeCandyExplosion, EffectKind::CandyExplosion, 2, "orangeBurst"},
    {"PurpleCandyExplosion", &FxPool::purpleCandyExplosion, EffectKind::CandyExplosion, 3, "purpleBurst"},
    {"RedCandyExplosion", &FxPool::redCandyExplosion, EffectKind::CandyExplosion, 4, "redBurst"},
    {"YellowCandyExplosion", &FxPool::yellowCandyExplosion, EffectKind::CandyExplosion, 5, "yellowBurst"},
    {"HorizontalStripedCandyExplosion", &FxPool::horizontalStripedCandyExplosion, EffectKind::StripedExplosion, 0, "stripedBurst"},
    {"VerticalStripedCandyExplosion", &FxPool::verticalStripedCandyExplosion, EffectKind::StripedExplosion, 1, "stripedBurst"},
    {"WrappedCandyExplosion", &FxPool::wrappedCandyExplosion, EffectKind::WrappedExplosion, -1, "wrappedBurst"},
    {"ColorBombExplosion", &FxPool::colorBombExplosion, EffectKind::ColorBombExplosion, -1, "colorBombSparkle"},
    {"HoneyExplosion", &FxPool::honeyExplosion, EffectKind::ElementExplosion, 1, "honeyBurst"},
    {"IceExplosion", &FxPool::iceExplosion, EffectKind::ElementExplosion, 2, "iceBurst"},
    // Both syrup layers share one effect.
    {"SyrupExplosion", &FxPool::syrupExplosion, EffectKind::ElementExplosion, 3, "syrupBurst"},
    {"MarshmallowExplosion", &FxPool::marshmallowExplosion, EffectKind::SpecialBlockExplosion, 0, "marshmallowBurst"},
    {"ChocolateExplosion", &FxPool::chocolateExplosion, EffectKind::SpecialBlockExplosion, 1, ""},
    {"CollectableExplosion", &FxPool::collectableExplosion, EffectKind::CollectableExplosion, -1, "collectableSparkle"},
    {"ComplimentText", &FxPool::complimentTextPool, EffectKind::Hud, -1, ""},
    {"LollipopAnimation", &FxPool::lollipopAnimationPool, EffectKind::Hud, -1, ""},
    {"BoosterBombAnimation", &FxPool::boosterBombAnimationPool, EffectKind::Hud, -1, ""},
    {"ScoreText", &FxPool::scoreTextPool, EffectKind::Hud, -1, ""},
};

} // namespace Tavrel::Game::Common
