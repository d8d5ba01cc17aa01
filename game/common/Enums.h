#pragma once

#include <cstdint>

#include "core/JsonEnum.h"

// The names and integer values of every enumeration of the board, the levels and the economy.
// The values are stored in level files, the configuration file and the preference keys
// ("num_boosters_3"), so they never change; the name tables are what the data files spell.

namespace Tavrel::Game::Common {

enum class CandyColor : std::int32_t { Blue = 0, Green = 1, Orange = 2, Purple = 3, Red = 4, Yellow = 5 };

// Values 0 to 5 name the CandyColor of the same value; RandomCandy lets the board pick one.
enum class CandyType : std::int32_t {
    BlueCandy = 0,
    GreenCandy = 1,
    OrangeCandy = 2,
    PurpleCandy = 3,
    RedCandy = 4,
    YellowCandy = 5,
    RandomCandy = 6,
};

// Three blocks of six colours (horizontal striped, vertical striped, wrapped), then the
// colour bomb: for v < 18 the colour is v % 6 and v / 6 picks the kind.
enum class SpecialCandyType : std::int32_t {
    BlueCandyHorizontalStriped = 0,
    GreenCandyHorizontalStriped = 1,
    OrangeCandyHorizontalStriped = 2,
    PurpleCandyHorizontalStriped = 3,
    RedCandyHorizontalStriped = 4,
    YellowCandyHorizontalStriped = 5,
    BlueCandyVerticalStriped = 6,
    GreenCandyVerticalStriped = 7,
    OrangeCandyVerticalStriped = 8,
    PurpleCandyVerticalStriped = 9,
    RedCandyVerticalStriped = 10,
    YellowCandyVerticalStriped = 11,
    BlueCandyWrapped = 12,
    GreenCandyWrapped = 13,
    OrangeCandyWrapped = 14,
    PurpleCandyWrapped = 15,
    RedCandyWrapped = 16,
    YellowCandyWrapped = 17,
    ColorBomb = 18,
};

enum class StripeDirection : std::int32_t { Horizontal = 0, Vertical = 1 };

// The layer in a cell: honey and syrup under the piece, ice over it (and locking it).
// Syrup2 is a double layer that one hit turns into Syrup1.
enum class ElementType : std::int32_t { None = 0, Honey = 1, Ice = 2, Syrup1 = 3, Syrup2 = 4 };

enum class SpecialBlockType : std::int32_t { Marshmallow = 0, Chocolate = 1, Unbreakable = 2 };

enum class CollectableType : std::int32_t { Cherry = 0, Watermelon = 1 };

enum class BoosterType : std::int32_t { Bomb = 0, Lollipop = 1, Switch = 2, ColorBomb = 3 };

enum class LimitType : std::int32_t { Moves = 0, Time = 1 };

enum class MatchType : std::int32_t { Horizontal = 0, Vertical = 1, TShaped = 2, LShaped = 3 };

enum class AwardedSpecialCandyType : std::int32_t { Striped = 0, Wrapped = 1 };

enum class TileScoreType : std::int32_t { NormalCandy = 0, SpecialCandy = 1, SpecialBlock = 2, Collectable = 3 };

// Direction of the player's last swap, kept by the board (GameBoard::SwapDirection).
enum class SwapDirection : std::int32_t { Horizontal = 0, Vertical = 1, None = 2 };

// Which coin-pile picture a shop row shows; indexes the row's list of pictures.
enum class CoinIcon : std::int32_t { VerySmall = 0, Small = 1, MediumSmall = 2, MediumLarge = 3, Large = 4, VeryLarge = 5 };

namespace EnumTables {
using Core::EnumEntry;
inline constexpr EnumEntry kCandyColor[] = {{"Blue", 0},   {"Green", 1}, {"Orange", 2},
                                            {"Purple", 3}, {"Red", 4},   {"Yellow", 5}};
inline constexpr EnumEntry kCandyType[] = {{"BlueCandy", 0},   {"GreenCandy", 1},  {"OrangeCandy", 2},
                                           {"PurpleCandy", 3}, {"RedCandy", 4},    {"YellowCandy", 5},
                                           {"RandomCandy", 6}};
inline constexpr EnumEntry kSpecialCandyType[] = {
    {"BlueCandyHorizontalStriped", 0}, {"GreenCandyHorizontalStriped", 1}, {"OrangeCandyHorizontalStriped", 2},
    {"PurpleCandyHorizontalStriped", 3}, {"RedCandyHorizontalStriped", 4}, {"YellowCandyHorizontalStriped", 5},
    {"BlueCandyVerticalStriped", 6},   {"GreenCandyVerticalStriped", 7},   {"OrangeCandyVerticalStriped", 8},
    {"PurpleCandyVerticalStriped", 9}, {"RedCandyVerticalStriped", 10},    {"YellowCandyVerticalStriped", 11},
    {"BlueCandyWrapped", 12},          {"GreenCandyWrapped", 13},          {"OrangeCandyWrapped", 14},
    {"PurpleCandyWrapped", 15},        {"RedCandyWrapped", 16},            {"YellowCandyWrapped", 17},
    {"ColorBomb", 18}};
inline constexpr EnumEntry kStripeDirection[] = {{"Horizontal", 0}, {"Vertical", 1}};
inline constexpr EnumEntry kElementType[] = {{"None", 0}, {"Honey", 1}, {"Ice", 2}, {"Syrup1", 3}, {"Syrup2", 4}};
inline constexpr EnumEntry kSpecialBlockType[] = {{"Marshmallow", 0}, {"Chocolate", 1}, {"Unbreakable", 2}};
inline constexpr EnumEntry kCollectableType[] = {{"Cherry", 0}, {"Watermelon", 1}};
inline constexpr EnumEntry kBoosterType[] = {{"Bomb", 0}, {"Lollipop", 1}, {"Switch", 2}, {"ColorBomb", 3}};
inline constexpr EnumEntry kLimitType[] = {{"Moves", 0}, {"Time", 1}};
inline constexpr EnumEntry kMatchType[] = {{"Horizontal", 0}, {"Vertical", 1}, {"TShaped", 2}, {"LShaped", 3}};
inline constexpr EnumEntry kAwardedSpecialCandyType[] = {{"Striped", 0}, {"Wrapped", 1}};
inline constexpr EnumEntry kTileScoreType[] = {
    {"NormalCandy", 0}, {"SpecialCandy", 1}, {"SpecialBlock", 2}, {"Collectable", 3}};
inline constexpr EnumEntry kSwapDirection[] = {{"Horizontal", 0}, {"Vertical", 1}, {"None", 2}};
inline constexpr EnumEntry kCoinIcon[] = {{"VerySmall", 0},   {"Small", 1}, {"MediumSmall", 2},
                                          {"MediumLarge", 3}, {"Large", 4}, {"VeryLarge", 5}};
} // namespace EnumTables

// Found by argument-dependent lookup (Core::EnumName, Core::EnumFromName, the JSON reader).
constexpr Core::EnumDescription DescribeEnum(const CandyColor*) { return {"CandyColor", EnumTables::kCandyColor}; }
constexpr Core::EnumDescription DescribeEnum(const CandyType*) { return {"CandyType", EnumTables::kCandyType}; }
constexpr Core::EnumDescription DescribeEnum(const SpecialCandyType*) {
    return {"SpecialCandyType", EnumTables::kSpecialCandyType};
}
constexpr Core::EnumDescription DescribeEnum(const StripeDirection*) {
    return {"StripeDirection", EnumTables::kStripeDirection};
}
constexpr Core::EnumDescription DescribeEnum(const ElementType*) { return {"ElementType", EnumTables::kElementType}; }
constexpr Core::EnumDescription DescribeEnum(const SpecialBlockType*) {
    return {"SpecialBlockType", EnumTables::kSpecialBlockType};
}
constexpr Core::EnumDescription DescribeEnum(const CollectableType*) {
    return {"CollectableType", EnumTables::kCollectableType};
}
constexpr Core::EnumDescription DescribeEnum(const BoosterType*) { return {"BoosterType", EnumTables::kBoosterType}; }
constexpr Core::EnumDescription DescribeEnum(const LimitType*) { return {"LimitType", EnumTables::kLimitType}; }
constexpr Core::EnumDescription DescribeEnum(const MatchType*) { return {"MatchType", EnumTables::kMatchType}; }
constexpr Core::EnumDescription DescribeEnum(const AwardedSpecialCandyType*) {
    return {"AwardedSpecialCandyType", EnumTables::kAwardedSpecialCandyType};
}
constexpr Core::EnumDescription DescribeEnum(const TileScoreType*) {
    return {"TileScoreType", EnumTables::kTileScoreType};
}
constexpr Core::EnumDescription DescribeEnum(const SwapDirection*) {
    return {"SwapDirection", EnumTables::kSwapDirection};
}
constexpr Core::EnumDescription DescribeEnum(const CoinIcon*) { return {"CoinIcon", EnumTables::kCoinIcon}; }

} // namespace Tavrel::Game::Common

namespace Tavrel::Game::UI {

// The compliment picture shown after a cascade.
enum class ComplimentType : std::int32_t { Good = 0, Super = 1, Yummy = 2 };

namespace EnumTables {
inline constexpr Core::EnumEntry kComplimentType[] = {{"Good", 0}, {"Super", 1}, {"Yummy", 2}};
}
constexpr Core::EnumDescription DescribeEnum(const ComplimentType*) {
    return {"ComplimentType", EnumTables::kComplimentType};
}

} // namespace Tavrel::Game::UI

// A fortune-wheel prize. Its booster order is not BoosterType's.
enum class RewardType : std::int32_t {
    Switch = 0,
    ColorBomb = 1,
    Bomb = 2,
    Coin20 = 3,
    Coin50 = 4,
    Coin200 = 5,
    Coin2000 = 6,
    Lollipop = 7,
};

namespace RewardTypeTables {
inline constexpr Tavrel::Core::EnumEntry kRewardType[] = {{"Switch", 0}, {"ColorBomb", 1}, {"Bomb", 2},
                                                          {"Coin20", 3}, {"Coin50", 4},    {"Coin200", 5},
                                                          {"Coin2000", 6}, {"Lollipop", 7}};
}
constexpr Tavrel::Core::EnumDescription DescribeEnum(const RewardType*) {
    return {"RewardType", RewardTypeTables::kRewardType};
}
