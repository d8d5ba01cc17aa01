#pragma once

#include "engine/Fwd.h"

namespace Tavrel::Content {

// The screens of the local platform providers: the advertisement card, the store's purchase
// sheet, and the game-services screens for achievements and the leaderboard.
void RegisterServiceScreenTemplates(Engine::Resources& resources);

} // namespace Tavrel::Content
