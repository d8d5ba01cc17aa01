#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/World.h"

namespace Tavrel::Services {

// A screen the platform shows over the game (an advertisement, the store's purchase sheet,
// the achievements list): its own canvas above every scene, kept across scene changes, and
// deaf to the game below. The back key goes to the topmost such screen and to nothing else,
// as a phone's back button goes to the system screen in front.
class PlatformScreen : public Engine::Behaviour {
public:
    // The sorting order of these screens' canvases: above any scene's canvas.
    static constexpr int kSortingOrder = 1000;

    void OnEnable() override;
    void OnDisable() override;

    // The back key, while this is the topmost screen.
    virtual void OnBackKey() {}
    // Removes the screen (its whole object tree).
    void Dismiss();

    // Makes the screen of template `path` at the root of the world, kept across scenes; nullptr
    // when no such template is registered or it has no screen of type T.
    template <class T>
    static T* Open(Engine::World& world, const std::string& path) {
        Engine::GameObject* root = world.Instantiate(path);
        if (!root) return nullptr;
        world.DontDestroyOnLoad(root);
        T* screen = root->GetComponentInChildren<T>(true);
        if (!screen) world.Destroy(root);
        return screen;
    }
};

// What the local providers share in a world: the open platform screens (for the back key)
// and timers that run on the world's clock (a video that becomes ready, a store that answers
// a moment later).
class LocalPlatform : public Engine::WorldSystem {
public:
    explicit LocalPlatform(Engine::World& world) : world(world) {}
    static LocalPlatform& Of(Engine::World& world) { return world.System<LocalPlatform>(); }

    // Runs `action` at the end of the first frame whose time reaches `seconds` from now.
    void After(double seconds, std::function<void()> action);
    bool HasOpenScreen() const;

    void Push(PlatformScreen& screen);
    void Remove(const PlatformScreen& screen);

    void OnInput(Engine::World&) override;
    void OnLateFrame(Engine::World&) override;

private:
    struct Timer {
        double due;
        std::function<void()> action;
    };
    Engine::World& world;
    std::vector<Timer> timers;
    std::vector<Engine::Handle<PlatformScreen>> screens;
};

} // namespace Tavrel::Services
