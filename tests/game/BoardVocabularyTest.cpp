/*
 * Pins the fixed vocabulary of the board: the names and numbers of its enumerations, and the small
 * functions that translate one kind of value into another. Each test holds a table of expected
 * results and loops over it, passing the row's value or name as the failure message so that a
 * broken row can be found. The enumeration test comes first and matters to the second, which casts
 * raw numbers to SpecialCandyType and so relies on the order the first one checks. The last test
 * draws from a random source and checks which colours turn up instead of an exact sequence. No
 * state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/common/BoardVocabulary.h"
#include "game/common/Enums.h"

namespace {

using namespace Tavrel::Game::Common;
using Tavrel::Core::EnumDescription;

// The names and values are stored in level files, the configuration and preference keys.
TEST(BoardVocabulary, EnumerationNamesAndValuesAreTheStoredOnes) {
    struct Table {
        EnumDescription description;
        std::vector<std::string> names; // in value order from 0
    };
    // A name's place in its list is also its expected value, so the order here matters as much as
    // the spelling. An enumerator added anywhere but at the end shifts those after it and fails
    // their rows.
    const std::vector<Table> tables = {
        {Tavrel::Core::EnumDescriptionOf<CandyColor>(), {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"}},
        {Tavrel::Core::EnumDescriptionOf<CandyType>(),
         {"BlueCandy", "GreenCandy", "OrangeCandy", "PurpleCandy", "RedCandy", "YellowCandy", "RandomCandy"}},
        {Tavrel::Core::EnumDescriptionOf<SpecialCandyType>(),
         {"BlueCandyHorizontalStriped", "GreenCandyHorizontalStriped", "OrangeCandyHorizontalStriped",
          "PurpleCandyHorizontalStriped", "RedCandyHorizontalStriped", "YellowCandyHorizontalStriped",
          "BlueCandyVerticalStriped", "GreenCandyVerticalStriped", "OrangeCandyVerticalStriped",
          "PurpleCandyVerticalStriped", "RedCandyVerticalStriped", "YellowCandyVerticalStriped", "BlueCandyWrapped",
          "GreenCandyWrapped", "OrangeCandyWrapped", "PurpleCandyWrapped", "RedCandyWrapped", "YellowCandyWrapped",
          "ColorBomb"}},
        {Tavrel::Core::EnumDescriptionOf<StripeDirection>(), {"Horizontal", "Vertical"}},
        {Tavrel::Core::EnumDescriptionOf<ElementType>(), {"None", "Honey", "Ice", "Syrup1", "Syrup2"}},
        {Tavrel::Core::EnumDescriptionOf<SpecialBlockType>(), {"Marshmallow", "Chocolate", "Unbreakable"}},
        {Tavrel::Core::EnumDescriptionOf<CollectableType>(), {"Cherry", "Watermelon"}},
        {Tavrel::Core::EnumDescriptionOf<BoosterType>(), {"Bomb", "Lollipop", "Switch", "ColorBomb"}},
        {Tavrel::Core::EnumDescriptionOf<LimitType>(), {"Moves", "Time"}},
        {Tavrel::Core::EnumDescriptionOf<MatchType>(), {"Horizontal", "Vertical", "TShaped", "LShaped"}},
        {Tavrel::Core::EnumDescriptionOf<AwardedSpecialCandyType>(), {"Striped", "Wrapped"}},
        {Tavrel::Core::EnumDescriptionOf<TileScoreType>(), {"NormalCandy", "SpecialCandy", "SpecialBlock", "Collectable"}},
        {Tavrel::Core::EnumDescriptionOf<SwapDirection>(), {"Horizontal", "Vertical", "None"}},
        {Tavrel::Core::EnumDescriptionOf<CoinIcon>(),
         {"VerySmall", "Small", "MediumSmall", "MediumLarge", "Large", "VeryLarge"}},
        {Tavrel::Core::EnumDescriptionOf<Tavrel::Game::UI::ComplimentType>(), {"Good", "Super", "Yummy"}},
        {Tavrel::Core::EnumDescriptionOf<RewardType>(),
         {"Switch", "ColorBomb", "Bomb", "Coin20", "Coin50", "Coin200", "Coin2000", "Lollipop"}},
    };
    for (const auto& table : tables) {
        // Must be an ASSERT: the loop below indexes both lists with the same i, and a shorter
        // description would be read past its end. It also catches an enumerator added without a
        // row here.
        ASSERT_EQ(table.description.entries.size(), table.names.size()) << table.description.typeName;
        for (std::size_t i = 0; i < table.names.size(); ++i) {
            EXPECT_EQ(table.description.entries[i].name, table.names[i]) << table.description.typeName;
            EXPECT_EQ(table.description.entries[i].value, static_cast<std::int32_t>(i)) << table.names[i];
        }
    }
    // The tables agree with the enumerators themselves.
    EXPECT_EQ(Tavrel::Core::EnumName(SpecialCandyType::ColorBomb), "ColorBomb");
    // Six colours in three groups (horizontal, vertical, wrapped) take 0 to 17, which leaves 18
    // for the bomb.
    EXPECT_EQ(static_cast<int>(SpecialCandyType::ColorBomb), 18);
    // The template argument picks the table: "Switch" is 2 in BoosterType but 0 in RewardType.
    EXPECT_EQ(Tavrel::Core::EnumFromName<BoosterType>("Switch"), BoosterType::Switch);
    EXPECT_EQ(static_cast<int>(RewardType::Lollipop), 7);
    EXPECT_EQ(Tavrel::Core::EnumName(ElementType::Syrup2), "Syrup2");
}

TEST(BoardVocabulary, SpecialCandyTypesMapToKindColourAndDirection) {
    struct Case {
        int value;
        SpecialCandyKind kind;
        CandyColor color;
        StripeDirection direction;
    };
    // The values run in blocks of six, with the colour order repeated in each. So 10 is 10 - 6 =
    // 4, a vertical Red, and 17 is 17 - 12 = 5, a wrapped Yellow. The rows sit mostly at the block
    // edges, where an off-by-one would show.
    const Case cases[] = {
        {0, SpecialCandyKind::Striped, CandyColor::Blue, StripeDirection::Horizontal},
        {5, SpecialCandyKind::Striped, CandyColor::Yellow, StripeDirection::Horizontal},
        {6, SpecialCandyKind::Striped, CandyColor::Blue, StripeDirection::Vertical},
        {10, SpecialCandyKind::Striped, CandyColor::Red, StripeDirection::Vertical},
        {11, SpecialCandyKind::Striped, CandyColor::Yellow, StripeDirection::Vertical},
        {12, SpecialCandyKind::Wrapped, CandyColor::Blue, StripeDirection::Horizontal},
        {17, SpecialCandyKind::Wrapped, CandyColor::Yellow, StripeDirection::Horizontal},
    };
    for (const auto& c : cases) {
        const auto d = DescribeSpecialCandy(static_cast<SpecialCandyType>(c.value));
        EXPECT_EQ(d.kind, c.kind) << c.value;
        EXPECT_EQ(d.color, c.color) << c.value;
        // Wrapped candies have no stripes; the Horizontal in their rows is filler and is not
        // compared.
        if (c.kind == SpecialCandyKind::Striped) {
            EXPECT_EQ(d.direction, c.direction) << c.value;
        }
    }
    // Values outside 0 to 17 count as a colour bomb too, negative ones included, so testing only
    // the upper bound would not be enough.
    for (int bomb : {18, 19, 1000, -1})
        EXPECT_EQ(DescribeSpecialCandy(static_cast<SpecialCandyType>(bomb)).kind, SpecialCandyKind::ColorBomb) << bomb;

    // RandomCandy names no fixed colour, so callers must be ready for an empty result.
    EXPECT_EQ(ColorOfCandyType(CandyType::PurpleCandy), CandyColor::Purple);
    EXPECT_EQ(ColorOfCandyType(CandyType::RandomCandy), std::nullopt);
}

TEST(BoardVocabulary, ClassifiesPiecesSpecialsFirst) {
    struct Case {
        const char* piece;
        TileBehaviours carries;
        bool normal;
        bool special;
        std::optional<TileScoreType> scoreClass;
    };
    // Striped and wrapped pieces carry the candy flag as well, so the special flags have to be
    // looked at before it; otherwise both would pass as normal candies. The colour bomb is special
    // without being a candy, and a tile with no flags has no score class.
    const Case cases[] = {
        {"candy", {.candy = true}, true, false, TileScoreType::NormalCandy},
        {"striped", {.candy = true, .stripedCandy = true}, false, true, TileScoreType::SpecialCandy},
        {"wrapped", {.candy = true, .wrappedCandy = true}, false, true, TileScoreType::SpecialCandy},
        {"colour bomb", {.colorBomb = true}, false, true, TileScoreType::SpecialCandy},
        {"block", {.specialBlock = true}, false, false, TileScoreType::SpecialBlock},
        {"fruit", {.collectable = true}, false, false, TileScoreType::Collectable},
        {"nothing", {}, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNormalCandy(c.carries), c.normal) << c.piece;
        EXPECT_EQ(IsSpecialCandy(c.carries), c.special) << c.piece;
        EXPECT_EQ(ClassifyForScore(c.carries), c.scoreClass) << c.piece;
    }
}

TEST(BoardVocabulary, RandomCandyColourComesFromTheList) {
    Tavrel::Engine::Random random(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GetRandomCandyColor({CandyColor::Purple}, random), CandyColor::Purple);

    // One counter per CandyColor, indexed by its value, Blue 0 to Yellow 5.
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 200; ++i) ++seen[static_cast<int>(GetRandomCandyColor({CandyColor::Red, CandyColor::Green}, random))];
    EXPECT_GT(seen[static_cast<int>(CandyColor::Red)], 0);
    EXPECT_GT(seen[static_cast<int>(CandyColor::Green)], 0);
    // The two counts adding up to all 200 draws proves that no colour outside the list was
    // returned.
    EXPECT_EQ(seen[static_cast<int>(CandyColor::Red)] + seen[static_cast<int>(CandyColor::Green)], 200);
}

} // namespace
