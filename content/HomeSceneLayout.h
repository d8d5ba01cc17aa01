#pragma once

#include "engine/Fwd.h"
#include "game/common/SceneNames.h"

namespace Tavrel::Content {

inline constexpr const char* kHomeSceneName = Game::Common::kHomeScene;

// The build's settings shown and used by the settings popup.
extern const char* const kAboutText;
extern const char* const kStoreAddress;

// The title screen: the game manager's Loader, the sound objects (home music), the loading
// bar, the candy backdrop, the logo, the play button into the level map and the round
// buttons for settings, sound, music, leaderboard and achievements. Everything flies in.
void BuildHomeScene(Engine::World& world);

// The settings popup: avatar toggles, sound and music switches, save, reset progress, help,
// about and rate.
void BuildSettingsPopup(Engine::GameObject& root);

// Registers "HomeScene" and "Popups/SettingsPopup".
void RegisterHomeContent(Engine::World& world);

} // namespace Tavrel::Content
