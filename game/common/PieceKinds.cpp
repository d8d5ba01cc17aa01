/*
 * Translates between the rows of kTileRows and the components on a game object, in both
 * directions. AddTileBehaviour attaches the component a row calls for and stores the row's value
 * in it; TileRowOf reads those components back and searches the table for the matching kind and
 * value. The two must change together, or a piece built from one row is reported as another or as
 * none.
 */
#include "game/common/PieceKinds.h"

#include "engine/GameObject.h"
#include "game/common/Candy.h"
#include "game/common/Collectable.h"
#include "game/common/ColorBomb.h"
#include "game/common/SpecialBlock.h"

namespace Tavrel::Game::Common {

void AddTileBehaviour(Engine::GameObject& root, const TileRow& row) {
    // Converted before the kind is known, so it means a colour only in the candy cases; a Cherry
    // row's 0 also passes through here, unused.
    const auto color = static_cast<CandyColor>(row.value);
    switch (row.kind) {
    case TileKind::Candy: root.AddComponent<Candy>()->color = color; break;
    case TileKind::HorizontalStriped:
    case TileKind::VerticalStriped: {
        auto* striped = root.AddComponent<StripedCandy>();
        striped->color = color;
        striped->direction =
            row.kind == TileKind::HorizontalStriped ? StripeDirection::Horizontal : StripeDirection::Vertical;
        break;
    }
    case TileKind::Wrapped: root.AddComponent<WrappedCandy>()->color = color; break;
    case TileKind::ColorBomb: root.AddComponent<ColorBomb>(); break;
    case TileKind::SpecialBlock:
        // Unbreakable blocks survive every explosion.
        switch (static_cast<SpecialBlockType>(row.value)) {
        // No type is written here, yet TileRowOf looks blocks up by their `type`, so each class
        // has to bring the value its row holds.
        case SpecialBlockType::Marshmallow: root.AddComponent<Marshmallow>(); break;
        case SpecialBlockType::Chocolate: root.AddComponent<Chocolate>(); break;
        case SpecialBlockType::Unbreakable: root.AddComponent<Unbreakable>()->destructable = false; break;
        }
        break;
    case TileKind::Collectable: {
        // Fruit is immune to explosions and leaves only at the bottom of the board.
        auto* fruit = root.AddComponent<Collectable>();
        fruit->type = static_cast<CollectableType>(row.value);
        fruit->destructable = false;
        break;
    }
    // Nothing is attached, so TileRowOf cannot lead back to these rows.
    case TileKind::Element:
    case TileKind::Background: break;
    }
}

const TileRow* TileRowOf(const Engine::GameObject& piece) {
    // The colour bomb is checked first: it is no plain candy.
    if (piece.GetComponent<ColorBomb>()) return FindTileRow(TileKind::ColorBomb, 0);
    if (const auto* candy = piece.GetComponent<Candy>()) {
        // Striped and wrapped pieces answer to Candy too, so plain is only the starting guess. A
        // vertically striped candy of colour 4 ends as (VerticalStriped, 4), the
        // RedCandyVerticalStriped row.
        TileKind kind = TileKind::Candy;
        if (const auto* striped = piece.GetComponent<StripedCandy>()) {
            kind = striped->direction == StripeDirection::Horizontal ? TileKind::HorizontalStriped
                                                                     : TileKind::VerticalStriped;
        } else if (piece.GetComponent<WrappedCandy>()) {
            kind = TileKind::Wrapped;
        }
        // Null if the colour has no row, that is, outside 0 to 5.
        return FindTileRow(kind, static_cast<int>(candy->color));
    }
    if (const auto* block = piece.GetComponent<SpecialBlock>()) {
        return FindTileRow(TileKind::SpecialBlock, static_cast<int>(block->type));
    }
    if (const auto* fruit = piece.GetComponent<Collectable>()) {
        return FindTileRow(TileKind::Collectable, static_cast<int>(fruit->type));
    }
    return nullptr;
}

} // namespace Tavrel::Game::Common
