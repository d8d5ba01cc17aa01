#pragma once

#include "engine/Fwd.h"
#include "game/common/Fwd.h"

namespace Tavrel::Content {

// The cues the lollipop and the bomb boosters show on the touched piece before they go off.
inline constexpr const char* kLollipopAnimationTemplate = "Game/Fx/LollipopAnimation";
inline constexpr const char* kBoosterBombAnimationTemplate = "Game/Fx/BoosterBombAnimation";

void RegisterBoosterTemplates(Engine::Resources& resources);

// Gives the board's effect pools their booster cues: one child pool each under the FxPool's
// object, registering the templates first if nobody has.
void AddBoosterFxPools(Engine::World& world, Game::Common::FxPool& fxPool);

} // namespace Tavrel::Content
