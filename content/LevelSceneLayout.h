#pragma once

#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/Math.h"

namespace Tavrel::Content {

// The level map: one button per shipped level on a winding path of segments, the avatar, the
// lives and coins bars, and the (hidden) rewarded-video and fortune-wheel buttons.
void BuildLevelScene(Engine::World& world);

// The map's avatar: a pin with the player's face.
void BuildLevelAvatar(Engine::GameObject& root);
// The start popup: the level, its stars and goals, Play and Close.
void BuildStartGamePopup(Engine::GameObject& root);

// The lives and coins bars, opening their shops on `scene` (the map, the home scene).
void BuildLivesBar(Engine::GameObject* parent, Core::BaseScene& scene, Engine::Vec2 position);
void BuildCoinsBar(Engine::GameObject* parent, Core::BaseScene& scene, Engine::Vec2 position);

// Registers the map's pictures, "Popups/StartGamePopup", "Map/LevelAvatar" and the scene
// "LevelScene".
void RegisterLevelScene(Engine::World& world);

} // namespace Tavrel::Content
