#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AnimatedButton.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"

// Pieces shared by the game popups' templates.
namespace Tavrel::Content::GamePopupParts {

// The two characters ("avatar_selected": 0 girl, 1 boy) in the same spot, both hidden
// until the popup shows the chosen one.
// A sad pair ("Game/Hud/GirlSad", "Game/Hud/BoySad") mourns a lost level.
enum class Mood { Happy, Sad };
std::vector<Engine::Handle<Engine::GameObject>> Avatars(Engine::GameObject* parent, Engine::Vec2 position, float size,
                                                        Mood mood = Mood::Happy);

// A row that lines up its goal elements, centred on `position`.
Engine::GameObject* GoalRow(Engine::GameObject* parent, Engine::Vec2 position);

// A glossy red heart: a life.
Engine::Image* Heart(Engine::GameObject* parent, std::string name, float size, Engine::Vec2 position);

} // namespace Tavrel::Content::GamePopupParts
