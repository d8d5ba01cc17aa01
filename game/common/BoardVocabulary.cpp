/*
 * Decodes level tile types into kinds and colours, classifies pieces by their behaviour flags, and
 * draws a random candy colour. The functions hold no state; the draw changes only the generator
 * passed in.
 */
#include "game/common/BoardVocabulary.h"

#include <cassert>

#include "engine/Random.h"

namespace Tavrel::Game::Common {

SpecialCandyDescription DescribeSpecialCandy(SpecialCandyType type) {
    const auto value = static_cast<std::int32_t>(type);
    SpecialCandyDescription description;
    // The default description is already the colour bomb.
    if (value < 0 || value >= 18) return description;
    // The remainder is the colour and the quotient the kind: 8 gives colour 2 and vertical
    // stripes, 15 gives colour 3 and wrapped.
    description.color = static_cast<CandyColor>(value % 6);
    switch (value / 6) {
    case 0:
        description.kind = SpecialCandyKind::Striped;
        description.direction = StripeDirection::Horizontal;
        break;
    case 1:
        description.kind = SpecialCandyKind::Striped;
        description.direction = StripeDirection::Vertical;
        break;
    default:
        description.kind = SpecialCandyKind::Wrapped;
        break;
    }
    return description;
}

std::optional<CandyColor> ColorOfCandyType(CandyType type) {
    const auto value = static_cast<std::int32_t>(type);
    // The cast relies on CandyType and CandyColor numbering their six colours alike.
    if (value < 0 || value > 5) return std::nullopt;
    return static_cast<CandyColor>(value);
}

bool IsNormalCandy(const TileBehaviours& tile) {
    return tile.candy && !tile.stripedCandy && !tile.wrappedCandy && !tile.colorBomb;
}

bool IsSpecialCandy(const TileBehaviours& tile) { return tile.stripedCandy || tile.wrappedCandy || tile.colorBomb; }

// The first match wins, so a piece flagged as both special block and collectable counts as a
// special block.
std::optional<TileScoreType> ClassifyForScore(const TileBehaviours& tile) {
    if (IsSpecialCandy(tile)) return TileScoreType::SpecialCandy;
    if (tile.specialBlock) return TileScoreType::SpecialBlock;
    if (tile.collectable) return TileScoreType::Collectable;
    if (tile.candy) return TileScoreType::NormalCandy;
    return std::nullopt;
}

CandyColor GetRandomCandyColor(const std::vector<CandyColor>& availableColors, Engine::Random& random) {
    assert(!availableColors.empty() && "a level needs at least one candy colour");
    // Where asserts are compiled out, an empty list gives blue without advancing the generator.
    if (availableColors.empty()) return CandyColor::Blue;
    const std::vector<CandyColor> candidates = availableColors;
    // The result is used directly as an index, so this relies on Range excluding its upper bound:
    // three colours need 0 to 2.
    const int index = random.Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(index)];
}

} // namespace Tavrel::Game::Common
