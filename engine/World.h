#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/WorldSystem.h"

namespace Tavrel::Engine {

// Building a scene in the background: progress runs to 0.9, then waits for
// `allowSceneActivation` before the switch; `isDone` once the new scene is in place.
struct SceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

using SceneBuilder = std::function<void(World&)>;

struct WorldOptions {
    Clock::Mode clock = Clock::Mode::Manual;
    std::uint64_t seed = 0x853c49e6748fea9bULL;
};

// Everything the engine knows: objects, scenes, time, routines, tweens, input, resources,
// the preference store. Code reaches the current world through a thread-local pointer, so
// tests and simulation workers each run their own.
//
// One frame, always in this order:
//   1. the clock advances and the input of the frame is applied (systems' OnInput),
//   2. Start of every behaviour that has not started and is active,
//   3. Update of every active behaviour, in the order they were made,
//   4. routines that are due resume,
//   5. tweens step (completion actions run here),
//   6. trigger-exit events, systems' OnLateFrame,
//   7. deferred destruction (and delayed destroys that are due),
//   8. a requested scene switch.
// Drawing happens outside Step, after it.
class World {
    // What the references below point into (engine/World.cpp), made before them: a change to
    // one of these classes rebuilds what uses it, not everything that knows the world.
    struct Parts;
    std::unique_ptr<Parts> parts;

public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this thread; a new world becomes current when none is.
    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();
    // Makes a world current for a scope and restores the previous one.
    class Scope {
    public:
        explicit Scope(World& w);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous;
    };

    Clock clock;
    // Everything that decides the game draws from `random`; what only looks different
    // (compliment words, celebration spots, the hint shown, ads) from `cosmeticRandom`, so a
    // change of looks never changes a game.
    Random& random;
    Random& cosmeticRandom;
    // Both streams from one seed.
    void SeedRandom(std::uint64_t seed);
    Input& input;
    Resources& resources;
    Tweens& tweens;
    Scheduler scheduler;
    Physics2D& physics;
    Platform& platform;

    // Objects
    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Copies an object template registered under `path`; nullptr when there is none.
    GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    GameObject* Instantiate(const TemplateBuilder& builder, std::string name, GameObject* parent = nullptr);
    // Loads a template in the background: `done` runs on a later frame with the template, or
    // nullptr when there is none.
    void LoadTemplateAsync(std::string path, std::function<void(const TemplateBuilder*)> done);
    // Destruction happens at the end of the frame (or once `delay` seconds have passed).
    void Destroy(GameObject* object, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);
    bool IsAlive(ObjectId id) const { return slots.IsAlive(id); }
    const ObjectSlots& Slots() const { return slots; }
    std::size_t ObjectCount() const { return objectCount; }
    const std::vector<Transform*>& Roots() const { return roots; }

    // The first active object with this name / tag / component, in hierarchy order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : roots) {
            if (auto* t = root->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : roots) {
            auto found = root->gameObject->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }

    // While a construction scope is open, Awake and OnEnable of new components wait until
    // the outermost scope closes, so a template's behaviours see all their siblings.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world;
    };

    // Scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Switches at the end of the current frame (or of the next Step when called between frames).
    void LoadScene(std::string name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
    const std::string& ActiveSceneName() const { return activeScene; }

    // Preference store
    void SetPreferences(std::unique_ptr<PreferenceStore> store);
    bool HasPreferences() const { return preferences != nullptr; }
    // The open store; asks for one to have been set (a contract of the caller).
    PreferenceStore& Prefs() const;

    // Subsystems
    template <class T>
    T& System() {
        auto key = std::type_index(typeid(T));
        auto it = systems.find(key);
        if (it == systems.end()) {
            auto made = std::make_unique<T>(*this);
            T& ref = *made;
            systemOrder.push_back(made.get());
            systems.emplace(key, std::move(made));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems.find(std::type_index(typeid(T)));
        return it == systems.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Time
    // Runs one frame that advances the clock by `dt` seconds.
    void Step(float dt);
    // Steps, jumping time to the next routine wake-up or tween end (capped at `maxStep`),
    // until nothing is scheduled, `done` holds, or `maxSeconds` of world time have passed.
    // Returns true unless it stopped at the time limit.
    bool RunUntilIdle(double maxSeconds = 600.0, double maxStep = 1.0);
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 600.0, double maxStep = 1.0);
    // Behaviours that count time in Update (rather than in a routine) ask for a frame at the
    // time they expect to act, so "run until idle" does not skip past it.
    void RequestFrameAt(double time);
    // The next time anything is scheduled to happen; nullopt when nothing is.
    std::optional<double> NextEventTime() const;
    // Something on screen moves on its own in this frame (an animator playing, particles in
    // the air): the window keeps drawing frames. Asked for from Update, every frame it holds;
    // "run until idle" ignores it, since looping motion never ends.
    void RequestAnimationFrame() { animationFrameRequested = true; }
    // The same for slow motion that only needs drawing again at `time` (a gentle float
    // stepped a few times a second): the window sleeps until then.
    void RequestAnimationFrameAt(double time) {
        if (!animationFrameAt || time < *animationFrameAt) animationFrameAt = time;
    }
    // When the window must next step and draw: now while anything moves, is due or was just
    // asked for; otherwise the next scheduled time (nullopt: nothing until input arrives).
    std::optional<double> NextFrameTime() const;
    // Presentation
    // Whether anything this world does is seen or heard. The headless simulation, replays
    // and the playtest bot switch it off, so what only shows (explosion effects, floating
    // score numbers, sounds) is skipped and costs nothing; a fast-forward switches it off
    // while it runs. The game's outcome never depends on it.
    bool Presented() const { return presented && fastForwarding == 0; }
    void SetPresented(bool on) { presented = on; }
    // Nothing of this world is ever seen (a headless run, not a fast-forward that will show
    // its end): what only keeps a look up to date can stop altogether.
    bool Headless() const { return !presented; }
    // At the end of this frame (at once between frames), runs the world on, jumping time
    // from one scheduled event to the next as "run until" does, until `done` holds or
    // `maxSeconds` of world time have passed; nothing is presented meanwhile. A skipped
    // animation ends in the very state it would have reached by playing.
    void FastForward(std::function<bool()> done, double maxSeconds = 600.0);
    bool FastForwarding() const { return fastForwarding > 0 || pendingFastForward != nullptr; }
    // Application focus (window focus, app switch); forwarded to every active behaviour.
    void SetApplicationFocus(bool focused);
    void SetApplicationPaused(bool paused);

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    // Held while behaviour handlers run outside a frame: destruction waits until it drops.
    class CallbackGuard {
    public:
        explicit CallbackGuard(World& w);
        ~CallbackGuard();
        CallbackGuard(const CallbackGuard&) = delete;
        CallbackGuard& operator=(const CallbackGuard&) = delete;

    private:
        World& world;
    };

    void Attach(GameObject& object, std::unique_ptr<Component> component);
    void Wake(Behaviour& behaviour, GameObject& object);
    void SetUpdateAsleep(Behaviour& behaviour, bool asleep);
    void UpdateActiveInHierarchy(GameObject& object, bool parentActive);
    void SetHierarchyActive(GameObject& object, bool active);
    void DestroyNow(GameObject& object);
    void ProcessDestroys();
    void ProcessSceneSwitch();
    void ProcessAsyncTemplates();
    void ProcessSceneLoads();
    void RemoveRoot(Transform& t);
    void ForEachBehaviour(const std::function<void(Behaviour&)>& f);

    ObjectSlots slots;
    std::size_t objectCount = 0;
    std::vector<Transform*> roots;
    std::vector<Behaviour*> behaviours;
    std::vector<Behaviour*> pendingStart;
    // The frame's Start loop works on this (kept, so no frame allocates a list for it).
    std::vector<Behaviour*> startingNow;
    bool inStartLoop = false;
    bool behavioursDirty = false;
    // The behaviours whose Update may do something, in the order of `behaviours`: one whose
    // Update turned out to be the empty default leaves it (most components never update).
    std::vector<Behaviour*> updaters;
    // Beside each updater: it has said its Update would do nothing for now (Behaviour::
    // SleepUpdates), so the frame loop passes it without reading it.
    std::vector<std::uint8_t> updaterAsleep;
    bool updatersDirty = false;
    // The updaters that may run, as their indices in `updaters`, in order: every one that
    // would run is among them, so the frame loop passes over the sleeping and the hidden
    // (pooled pieces, closed popups) without reading them. One found unable to run is marked
    // and leaves at the end of the loop; whatever makes it able again (waking, showing,
    // enabling, starting) puts it back in its place.
    std::vector<std::uint32_t> running;
    // Beside each updater: 0 not in `running`, 1 in it, 2 in it but leaving.
    std::vector<std::uint8_t> updaterListed;
    bool runningDirty = false;
    void MayUpdate(Behaviour& behaviour);
    void RebuildRunning();
    std::vector<Handle<GameObject>> destroyQueue;
    // Objects destroyed during the current ProcessDestroys, deleted at its end.
    std::vector<GameObject*> graveyard;
    std::vector<double> frameRequests;
    struct DelayedDestroy {
        double time;
        Handle<GameObject> object;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    int constructionDepth = 0;
    int callbackDepth = 0;
    bool processingDestroys = false;
    std::vector<Behaviour*> pendingWake;
    struct AsyncTemplate {
        std::uint64_t readyFrame;
        std::string path;
        std::function<void(const TemplateBuilder*)> done;
    };
    std::vector<AsyncTemplate> asyncTemplates;

    std::unordered_map<std::string, SceneBuilder> sceneBuilders;
    std::string activeScene;
    std::optional<std::string> pendingScene;
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads;

    std::unique_ptr<PreferenceStore> preferences;
    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems;
    std::vector<WorldSystem*> systemOrder;
    bool inFrame = false;
    bool animationFrameRequested = false;
    bool presented = true;
    int fastForwarding = 0;
    std::function<bool()> pendingFastForward;
    double pendingFastForwardSeconds = 0.0;
    void RunPendingFastForward();
    std::optional<double> animationFrameAt;
};

} // namespace Tavrel::Engine
