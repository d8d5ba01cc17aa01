#pragma once

#include <string>
#include <vector>

#include "core/Fwd.h"
#include "core/SoundTable.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/popups/Fwd.h"

namespace Tavrel::Game::Popups {

// The game scene behind a popup: its parent scene when that is the game scene, else nullptr.
IGameScenePopups* GameSceneOf(const Core::Popup& popup);

// Plays a sound through the game's sound manager, if the game has one.
void PlayPopupSound(const Engine::World& world, Core::Sound sound);

// Shows the character the player picked ("avatar_selected": 0 girl, 1 boy) and hides the others.
void ShowSelectedAvatar(const Engine::World& world, const std::vector<Engine::Handle<Engine::GameObject>>& avatars);

// Shows or hides an object that may be missing.
void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown);

} // namespace Tavrel::Game::Popups
