/*
 * Decides which combo, if any, two pieces form. GetCombo asks both pieces for their components,
 * then runs the answers down a ladder of tests; the first that fits names the type that Make
 * builds. The Tile overload only unwraps the game objects and forwards them.
 */
#include "game/common/ComboDetector.h"

#include "engine/GameObject.h"
#include "game/common/Candy.h"
#include "game/common/ColorBomb.h"
#include "game/common/Combo.h"

namespace Tavrel::Game::Common {

namespace {
// The pieces go in as given, whichever of them is the bomb or the wrapped one, so a combo cannot
// tell from the slot which piece is which.
template <class C>
std::unique_ptr<Combo> Make(Engine::GameObject* tileA, Engine::GameObject* tileB) {
    auto combo = std::make_unique<C>();
    combo->tileA.Reset(tileA);
    combo->tileB.Reset(tileB);
    return combo;
}
} // namespace

// Striped and wrapped candies are candies too, so they are asked about before the plain
// candy; a colour bomb next to a block or a fruit is no combo.
std::unique_ptr<Combo> ComboDetector::GetCombo(Engine::GameObject* tileA, Engine::GameObject* tileB) const {
    if (!tileA || !tileB) return nullptr;
    const bool bombA = tileA->GetComponent<ColorBomb>() != nullptr;
    const bool bombB = tileB->GetComponent<ColorBomb>() != nullptr;
    const bool wrappedA = tileA->GetComponent<WrappedCandy>() != nullptr;
    const bool wrappedB = tileB->GetComponent<WrappedCandy>() != nullptr;
    const bool stripedA = tileA->GetComponent<StripedCandy>() != nullptr;
    const bool stripedB = tileB->GetComponent<StripedCandy>() != nullptr;
    const bool candyA = tileA->GetComponent<Candy>() != nullptr;
    const bool candyB = tileB->GetComponent<Candy>() != nullptr;

    // Order matters: a striped candy beside a bomb also passes the plain candy test below, and
    // would lose its stripes' combo if that test came first.
    if (bombA && bombB) return Make<TwoColorBombCombo>(tileA, tileB);
    if ((bombA && wrappedB) || (wrappedA && bombB)) return Make<ColorBombWithWrappedCandyCombo>(tileA, tileB);
    if ((bombA && stripedB) || (stripedA && bombB)) return Make<ColorBombWithStripedCandyCombo>(tileA, tileB);
    if ((bombA && candyB) || (candyA && bombB)) return Make<ColorBombWithCandyCombo>(tileA, tileB);
    if (wrappedA && wrappedB) return Make<TwoWrappedCandyCombo>(tileA, tileB);
    if ((wrappedA && stripedB) || (stripedA && wrappedB)) return Make<WrappedWithStripedCandyCombo>(tileA, tileB);
    if (stripedA && stripedB) return Make<TwoStripedCandyCombo>(tileA, tileB);
    // Two plain candies end here, and so does a striped or wrapped candy beside a plain one.
    return nullptr;
}

std::unique_ptr<Combo> ComboDetector::GetCombo(Tile* tileA, Tile* tileB) const {
    return GetCombo(tileA ? tileA->gameObject : nullptr, tileB ? tileB->gameObject : nullptr);
}

} // namespace Tavrel::Game::Common
