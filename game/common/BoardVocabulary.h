#pragma once

#include <optional>
#include <vector>

#include "engine/Fwd.h"
#include "game/common/Enums.h"

namespace Tavrel::Game::Common {

// What a SpecialCandyTile's type places on the board.
enum class SpecialCandyKind { Striped, Wrapped, ColorBomb };

struct SpecialCandyDescription {
    SpecialCandyKind kind = SpecialCandyKind::ColorBomb;
    CandyColor color = CandyColor::Blue;                      // striped and wrapped only
    StripeDirection direction = StripeDirection::Horizontal; // striped only
};

// 0-5 horizontal striped, 6-11 vertical striped, 12-17 wrapped (colour = v % 6); anything
// else, 18 and out-of-table values alike, is the colour bomb.
SpecialCandyDescription DescribeSpecialCandy(SpecialCandyType type);

// The colour a CandyTile names; none for RandomCandy (the board draws one).
std::optional<CandyColor> ColorOfCandyType(CandyType type);

// Which piece behaviours a piece's scene object carries. The board fills this from the
// object's components; striped and wrapped candies are candies too, the colour bomb is not.
struct TileBehaviours {
    bool candy = false;
    bool stripedCandy = false;
    bool wrappedCandy = false;
    bool colorBomb = false;
    bool specialBlock = false; // marshmallow, chocolate, unbreakable
    bool collectable = false;
};

// A plain coloured candy: a candy that is neither striped, wrapped nor a colour bomb.
bool IsNormalCandy(const TileBehaviours& tile);
// Striped, wrapped or colour bomb.
bool IsSpecialCandy(const TileBehaviours& tile);

// The score class of a piece. Special candies are tested before plain candies because striped
// and wrapped candies are candies as well; none when the piece is none of the four classes.
std::optional<TileScoreType> ClassifyForScore(const TileBehaviours& tile);

// A colour drawn uniformly from the list (a colour listed twice is twice as likely). The list
// must not be empty; level loading refuses levels without colours.
CandyColor GetRandomCandyColor(const std::vector<CandyColor>& availableColors, Engine::Random& random);

} // namespace Tavrel::Game::Common
