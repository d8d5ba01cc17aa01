#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fwd.h"
#include "game/common/FxPool.h"
#include "game/common/TilePool.h"

namespace Tavrel::Game::Common {

// What a tile pool holds.
enum class TileKind { Candy, HorizontalStriped, VerticalStriped, Wrapped, ColorBomb, Element, SpecialBlock, Collectable, Background };

// One row per TilePool field, in field order; everything that fills, lists or builds the
// pools (the pool lookups, the content's templates and pictures, the test boards and the
// board pictures' notation) reads this table, so a new kind is one row (and its picture
// file "Game/<name>").
struct TileRow {
    const char* name;  // its picture "Game/<name>"; the name level files give it
    Core::ObjectPool* TilePool::*field;
    TileKind kind;
    // The CandyColor, ElementType, SpecialBlockType or CollectableType it stands for;
    // for the background, 0 light and 1 dark.
    int value;
    // Its token in the board pictures (BoardNotation.h): a candy's colour letter, with "-",
    // "|" or "@" for its stripes or wrapper; an element's in the elements picture. The
    // background cells have none.
    const char* token;
    const char* templatePath;
    // The drawing order of its picture: the background cells under honey and syrup, which
    // lie under the pieces, and ice over them.
    int order;
};

inline constexpr TileRow kTileRows[] = {
    {"BlueCandy", &TilePool::blueCandyPool, TileKind::Candy, 0, "B", "Game/Pieces/BlueCandy", 0},
    {"GreenCandy", &TilePool::greenCandyPool, TileKind::Candy, 1, "G", "Game/Pieces/GreenCandy", 0},
    {"OrangeCandy", &TilePool::orangeCandyPool, TileKind::Candy, 2, "O", "Game/Pieces/OrangeCandy", 0},
    {"PurpleCandy", &TilePool::purpleCandyPool, TileKind::Candy, 3, "P", "Game/Pieces/PurpleCandy", 0},
    {"RedCandy", &TilePool::redCandyPool, TileKind::Candy, 4, "R", "Game/Pieces/RedCandy", 0},
    {"YellowCandy", &TilePool::yellowCandyPool, TileKind::Candy, 5, "Y", "Game/Pieces/YellowCandy", 0},
    {"BlueCandyHorizontalStriped", &TilePool::blueHorizontalStripedCandyPool, TileKind::HorizontalStriped, 0,
     "B-", "Game/Pieces/BlueCandyHorizontalStriped", 0},
    {"GreenCandyHorizontalStriped", &TilePool::greenHorizontalStripedCandyPool, TileKind::HorizontalStriped, 1,
     "G-", "Game/Pieces/GreenCandyHorizontalStriped", 0},
    {"OrangeCandyHorizontalStriped", &TilePool::orangeHorizontalStripedCandyPool, TileKind::HorizontalStriped, 2,
     "O-", "Game/Pieces/OrangeCandyHorizontalStriped", 0},
    {"PurpleCandyHorizontalStriped", &TilePool::purpleHorizontalStripedCandyPool, TileKind::HorizontalStriped, 3,
     "P-", "Game/Pieces/PurpleCandyHorizontalStriped", 0},
    {"RedCandyHorizontalStriped", &TilePool::redHorizontalStripedCandyPool, TileKind::HorizontalStriped, 4,
     "R-", "Game/Pieces/RedCandyHorizontalStriped", 0},
    {"YellowCandyHorizontalStriped", &TilePool::yellowHorizontalStripedCandyPool, TileKind::HorizontalStriped, 5,
     "Y-", "Game/Pieces/YellowCandyHorizontalStriped", 0},
    {"BlueCandyVerticalStriped", &TilePool::blueVerticalStripedCandyPool, TileKind::VerticalStriped, 0,
     "B|", "Game/Pieces/BlueCandyVerticalStriped", 0},
    {"GreenCandyVerticalStriped", &TilePool::greenVerticalStripedCandyPool, TileKind::VerticalStriped, 1,
     "G|", "Game/Pieces/GreenCandyVerticalStriped", 0},
    {"OrangeCandyVerticalStriped", &TilePool::orangeVerticalStripedCandyPool, TileKind::VerticalStriped, 2,
     "O|", "Game/Pieces/OrangeCandyVerticalStriped", 0},
    {"PurpleCandyVerticalStriped", &TilePool::purpleVerticalStripedCandyPool, TileKind::VerticalStriped, 3,
     "P|", "Game/Pieces/PurpleCandyVerticalStriped", 0},
    {"RedCandyVerticalStriped", &TilePool::redVerticalStripedCandyPool, TileKind::VerticalStriped, 4,
     "R|", "Game/Pieces/RedCandyVerticalStriped", 0},
    {"YellowCandyVerticalStriped", &TilePool::yellowVerticalStripedCandyPool, TileKind::VerticalStriped, 5,
     "Y|", "Game/Pieces/YellowCandyVerticalStriped", 0},
    {"BlueCandyWrapped", &TilePool::blueWrappedCandyPool, TileKind::Wrapped, 0,
     "B@", "Game/Pieces/BlueCandyWrapped", 0},
    {"GreenCandyWrapped", &TilePool::greenWrappedCandyPool, TileKind::Wrapped, 1,
     "G@", "Game/Pieces/GreenCandyWrapped", 0},
    {"OrangeCandyWrapped", &TilePool::orangeWrappedCandyPool, TileKind::Wrapped, 2,
     "O@", "Game/Pieces/OrangeCandyWrapped", 0},
    {"PurpleCandyWrapped", &TilePool::purpleWrappedCandyPool, TileKind::Wrapped, 3,
     "P@", "Game/Pieces/PurpleCandyWrapped", 0},
    {"RedCandyWrapped", &TilePool::redWrappedCandyPool, TileKind::Wrapped, 4, "R@", "Game/Pieces/RedCandyWrapped", 0},
    {"YellowCandyWrapped", &TilePool::yellowWrappedCandyPool, TileKind::Wrapped, 5,
     "Y@", "Game/Pieces/YellowCandyWrapped", 0},
    {"ColorBomb", &TilePool::colorBombCandyPool, TileKind::ColorBomb, 0, "**", "Game/Pieces/ColorBomb", 0},
    {"Honey", &TilePool::honeyPool, TileKind::Element, 1, "H", "Game/Elements/Honey", -1},
    {"Ice", &TilePool::icePool, TileKind::Element, 2, "I", "Game/Elements/Ice", 1},
    {"Syrup1", &TilePool::syrup1Pool, TileKind::Element, 3, "S1", "Game/Elements/Syrup1", -1},
    {"Syrup2", &TilePool::syrup2Pool, TileKind::Element, 4, "S2", "Game/Elements/Syrup2", -1},
    {"Marshmallow", &TilePool::marshmallowPool, TileKind::SpecialBlock, 0, "MM", "Game/Pieces/Marshmallow", 0},
    {"Chocolate", &TilePool::chocolatePool, TileKind::SpecialBlock, 1, "CH", "Game/Pieces/Chocolate", 0},
    {"Unbreakable", &TilePool::unbreakablePool, TileKind::SpecialBlock, 2, "UB", "Game/Pieces/Unbreakable", 0},
    {"Cherry", &TilePool::cherryPool, TileKind::Collectable, 0, "ch", "Game/Pieces/Cherry", 0},
    {"Watermelon", &TilePool::watermelonPool, TileKind::Collectable, 1, "wm", "Game/Pieces/Watermelon", 0},
    {"LightBgTile", &TilePool::lightBgTilePool, TileKind::Background, 0, "", "Game/Background/LightTile", -2},
    {"DarkBgTile", &TilePool::darkBgTilePool, TileKind::Background, 1, "", "Game/Background/DarkTile", -2},
};

// The pools' lists by enumeration value: the pool at a value (null past the end or unset),
// and a pool put at its value's place, the list growing as needed (a negative value is none).
template <class E>
Core::ObjectPool* PoolAt(const std::vector<Core::ObjectPool*>& list, E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < list.size() ? list[index] : nullptr;
}
inline void PlacePool(std::vector<Core::ObjectPool*>& list, int value, Core::ObjectPool* pool) {
    if (value < 0) return;
    const auto index = static_cast<std::size_t>(value);
    if (list.size() <= index) list.resize(index + 1, nullptr);
    list[index] = pool;
}

// The row of a kind (TileKind) and value, or of a board picture's token; null when none.
constexpr const TileRow* FindTileRow(TileKind kind, int value) {
    for (const TileRow& row : kTileRows) {
        if (row.kind == kind && row.value == value) return &row;
    }
    return nullptr;
}
constexpr const TileRow* FindTileRowByToken(std::string_view token) {
    for (const TileRow& row : kTileRows) {
        if (*row.token && token == row.token) return &row;
    }
    return nullptr;
}

// What a piece of the row is made of: its Tile behaviour, set up as the row says (nothing
// for cell elements and background cells, which are pictures only). Content's templates and
// the test boards both build their pieces with it.
void AddTileBehaviour(Engine::GameObject& root, const TileRow& row);
// The row of a piece on the board, from its Tile behaviour; null for an object that is none.
const TileRow* TileRowOf(const Engine::GameObject& piece);
// Whether a piece of the row is one the player presses and drags (blocks are not).
constexpr bool IsPressable(const TileRow& row) {
    return row.kind != TileKind::SpecialBlock && row.kind != TileKind::Element && row.kind != TileKind::Background;
}

// What an effect pool holds.
enum class EffectKind { Spawn, CandyExplosion, StripedExplosion, WrappedExplosion, ColorBombExplosion,
                        ElementExplosion, SpecialBlockExplosion, CollectableExplosion, Points, Hud };

// One row per FxPool field, in field order, like kTileRows. `colour` names the palette
// colour of its burst in the theme (empty: the effect's own look); HUD rows are pools the
// game scene fills with its own templates, the others make copies of "Game/Fx/<name>".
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
    {"ScoreText", &FxPool::scoreTextPool, EffectKind::Points, -1, ""},
};

constexpr const EffectRow* FindEffectRow(EffectKind kind, int value) {
    for (const EffectRow& row : kEffectRows) {
        if (row.kind == kind && row.value == value) return &row;
    }
    return nullptr;
}

inline std::string EffectTemplatePath(const EffectRow& row) { return std::string("Game/Fx/") + row.name; }

} // namespace Tavrel::Game::Common
