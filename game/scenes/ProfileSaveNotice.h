#pragma once

#include <string>

#include "engine/Fwd.h"
#include "engine/WorldSystem.h"

namespace Tavrel::Game::Scenes {

// Tells the player, once per run of failures, that the profile could not be written (a full
// disk, a folder gone read-only): an alert on the current scene reading "Your progress could
// not be saved: " with the file and the reason. Play goes on with the values in memory, and
// the store tries again at every later write (engine/PreferenceStore.h).
class ProfileSaveNotice : public Engine::WorldSystem {
public:
    static constexpr const char* kTitle = "Not saved";
    static constexpr const char* kMessageStart = "Your progress could not be saved: ";

    explicit ProfileSaveNotice(Engine::World&) {}
    void OnLateFrame(Engine::World& world) override;

    // The message shown last (or waiting for a scene to show it on); empty before any.
    const std::string& LastMessage() const { return message; }

private:
    std::string message;
    bool waiting = false;  // no scene to show it on yet
};

} // namespace Tavrel::Game::Scenes
