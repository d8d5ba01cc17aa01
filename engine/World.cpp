/*
 * Keeps a tree of game objects alive and moves it through time one frame at a time. New components
 * enter through Attach, which registers behaviours in index-linked lists and wakes them; Step then
 * starts them, updates them, resumes routines and tweens, and ends with destruction and a scene
 * switch. Destroying is split in two: objects are marked and queued first, and ProcessDestroys
 * later runs their handlers, compacts the lists and frees the memory. The frame flag and the
 * construction and callback depths decide whether that happens at once or waits. RunUntil and
 * FastForward drive Step from one scheduled time to the next.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

namespace Tavrel::Engine {

namespace {
// Does not own the world it points to. Being thread-local, a world made current on one thread
// stays unknown to the others.
thread_local World* currentWorld = nullptr;
}

namespace {
// The cosmetic stream's seed, far from the game's own for any seed.
std::uint64_t CosmeticSeed(std::uint64_t seed) { return (seed ^ 0x9e3779b97f4a7c15ULL) * 0xbf58476d1ce4e5b9ULL + 1; }
} // namespace

// The second stream gets its seed through CosmeticSeed, the derivation Parts also uses at
// construction, so both ways pair the streams alike.
void World::SeedRandom(std::uint64_t seed) {
    random.Seed(seed);
    cosmeticRandom.Seed(CosmeticSeed(seed));
}

struct World::Parts {
    explicit Parts(std::uint64_t seed) : random(seed), cosmeticRandom(CosmeticSeed(seed)) {}
    Random random;
    Random cosmeticRandom;
    Input input;
    Resources resources;
    Tweens tweens;
    Physics2D physics;
    Platform platform;
};

// The references can be bound here because parts is declared before them and so is initialised
// first. For the same reason it is destroyed last, after the scheduler, the systems and the
// preference store.
World::World(WorldOptions options)
    : parts(std::make_unique<Parts>(options.seed)),
      random(parts->random),
      cosmeticRandom(parts->cosmeticRandom),
      input(parts->input),
      resources(parts->resources),
      tweens(parts->tweens),
      physics(parts->physics),
      platform(parts->platform) {
    clock.mode = options.clock;
    if (!currentWorld) currentWorld = this;
}

World::~World() {
    {
        // Tear down as a scene change would, so OnDestroy handlers see a working world.
        World::Scope scope(*this);
        // Every root queued first and the queue taken once: a root at a time swept the lists
        // of behaviours and updaters once per root.
        for (Transform* root : roots) {
            GameObject* object = root->gameObject;
            if (object->destroying) continue;
            object->destroying = true;
            destroyQueue.emplace_back(object);
        }
        ProcessDestroys();
        tweens.CancelAll();
        // The order list holds raw pointers into systems, so it is emptied before the owners go.
        systemOrder.clear();
        systems.clear();
    }
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::Current() {
    assert(currentWorld && "no world is current on this thread");
    // With NDEBUG the assert compiles to nothing, and the exception keeps a null pointer from
    // being dereferenced.
    if (!currentWorld) throw std::logic_error("no world is current on this thread");
    return *currentWorld;
}

World* World::CurrentOrNull() { return currentWorld; }

void World::MakeCurrent() { currentWorld = this; }

World::Scope::Scope(World& w) : previous(currentWorld) { currentWorld = &w; }

World::Scope::~Scope() { currentWorld = previous; }

World::ConstructionScope::ConstructionScope(World& w) : world(w) { ++world.constructionDepth; }

World::ConstructionScope::~ConstructionScope() {
    // An inner scope leaves its behaviours in pendingWake for the outermost one. The depth is
    // already zero when the handlers below run, so a component added by an Awake is woken directly
    // by Attach.
    if (--world.constructionDepth > 0) return;
    CallbackGuard guard(world);
    // Awake and OnEnable of everything built inside the scope, in the order it was added.
    // Nothing is deleted while the guard is up, so the batch stays valid.
    while (!world.pendingWake.empty()) {
        std::vector<Behaviour*> batch;
        // Swapping the list out lets handlers add to pendingWake while the batch is walked; a
        // nested Instantiate drains just the new entries, and the outer loop picks up what is
        // left.
        batch.swap(world.pendingWake);
        for (Behaviour* b : batch) {
            // A behaviour on an inactive object is dropped here without being woken.
            // SetHierarchyActive wakes it when the object is first shown.
            if (b && b->gameObject && !b->gameObject->destroying && b->gameObject->ActiveInHierarchy())
                world.Wake(*b, *b->gameObject);
        }
    }
}

World::CallbackGuard::CallbackGuard(World& w) : world(w) { ++world.callbackDepth; }

// An open construction scope also holds destruction back, since pendingWake and the code doing the
// building still point at the objects. The guard raised when the outermost scope closes then does
// the work.
World::CallbackGuard::~CallbackGuard() {
    // Outside a frame, objects destroyed by the handlers that just ran go away now, once no
    // handler is on the stack any more.
    if (--world.callbackDepth == 0 && !world.inFrame && world.constructionDepth == 0) world.ProcessDestroys();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!slots.freeList.empty()) {
        // A freed slot is reused with the generation DestroyNow raised, so ids of the former
        // occupant do not match the new object.
        index = slots.freeList.back();
        slots.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.slots.size());
        slots.slots.push_back({});
    }
    auto& slot = slots.slots[index];
    auto* object = new GameObject(*this, ObjectId{index, slot.generation}, std::move(name));
    slot.object = object;
    ++objectCount;
    if (parent) {
        object->transform.parent = &parent->transform;
        parent->transform.children.push_back(&object->transform);
        // Taking over the parent's state means components added under a hidden parent are not
        // woken until that parent is shown.
        object->activeInHierarchy = parent->ActiveInHierarchy();
    } else {
        roots.push_back(&object->transform);
    }
    return object;
}

GameObject* World::Instantiate(std::string_view templatePath, GameObject* parent) {
    const TemplateBuilder* builder = resources.FindTemplate(templatePath);
    if (!builder) return nullptr;
    // Names the object after the last path segment: "ui/popups/Settings" gives "Settings". With no
    // slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is kept.
    std::string name(templatePath.substr(templatePath.find_last_of('/') + 1));
    return Instantiate(*builder, std::move(name), parent);
}

GameObject* World::Instantiate(const TemplateBuilder& builder, std::string name, GameObject* parent) {
    // Closes on return, so unless an outer scope is open, the Awake and OnEnable handlers of an
    // active object have run before the caller receives the root. An empty builder leaves a bare
    // named object.
    ConstructionScope scope(*this);
    GameObject* root = CreateObject(std::move(name), parent);
    if (builder) builder(*root);
    return root;
}

void World::LoadTemplateAsync(std::string path, std::function<void(const TemplateBuilder*)> done) {
    // Step raises frameCount before it serves these requests, so one made during frame 10 is
    // answered in frame 11, never inside this call.
    asyncTemplates.push_back({clock.frameCount + 1, std::move(path), std::move(done)});
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroying) return;
    if (delay > 0.0f) {
        // The object is not marked as destroying yet: it goes on living normally, and an immediate
        // Destroy may still come first. The handle then tests empty when the time arrives, and the
        // entry is dropped.
        delayedDestroys.push_back({clock.time + delay, Handle<GameObject>(object)});
        return;
    }
    // The mark makes a second Destroy of the same object a no-op and keeps Wake from enabling its
    // behaviours.
    object->destroying = true;
    destroyQueue.emplace_back(object);
    if (!inFrame && constructionDepth == 0 && callbackDepth == 0) ProcessDestroys();
}

// The mark goes on the root because a scene switch looks at roots alone. Keeping one child
// therefore keeps the whole tree it belongs to.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* t = &object->transform;
    while (t->parent) t = t->parent;
    t->gameObject->persistent = true;
}

// Walks depth first, testing a parent before its children and siblings in list order. An inactive
// object cuts off its whole subtree, which loses nothing, since nothing below it is active in the
// hierarchy.
GameObject* World::Find(std::string_view name) const {
    std::function<GameObject*(Transform*)> search = [&](Transform* t) -> GameObject* {
        if (!t->gameObject->ActiveInHierarchy()) return nullptr;
        if (t->gameObject->name == name) return t->gameObject;
        for (Transform* c : t->children) {
            if (auto* found = search(c)) return found;
        }
        return nullptr;
    };
    for (Transform* root : roots) {
        if (auto* found = search(root)) return found;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    std::function<GameObject*(Transform*)> search = [&](Transform* t) -> GameObject* {
        if (!t->gameObject->ActiveInHierarchy()) return nullptr;
        if (t->gameObject->tag == tag) return t->gameObject;
        for (Transform* c : t->children) {
            if (auto* found = search(c)) return found;
        }
        return nullptr;
    };
    for (Transform* root : roots) {
        if (auto* found = search(root)) return found;
    }
    return nullptr;
}

void World::RemoveRoot(Transform& t) {
    // Taking the last root off the back avoids a search. The general path shifts the rest down and
    // keeps their order, on which the result of Find depends.
    if (!roots.empty() && roots.back() == &t) {
        roots.pop_back();
        return;
    }
    roots.erase(std::remove(roots.begin(), roots.end(), &t), roots.end());
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component) {
    // Awake or OnEnable may destroy the object being attached to. Between frames the guard puts
    // that off until this method has finished with it.
    CallbackGuard guard(*this);
    Component* raw = component.get();
    raw->gameObject = &object;
    object.components.push_back(std::move(component));
    object.ForgetLookups();
    object.uiRoles |= raw->uiRoles;
    raw->OnAttached();
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    raw->asBehaviour = behaviour;
    if (!behaviour) return;
    behaviour->registryIndex = behaviours.size();
    behaviours.push_back(behaviour);
    behaviour->updaterIndex = updaters.size();
    updaters.push_back(behaviour);
    // These two lists run parallel to updaters and must grow with it; updaterIndex addresses all
    // three.
    updaterAsleep.push_back(0);
    updaterListed.push_back(0);
    MayUpdate(*behaviour);
    // Queued even when the object is inactive. Step puts it back each frame until it is awake,
    // active and enabled, so Start runs once, on the first frame that allows it.
    pendingStart.push_back(behaviour);
    if (constructionDepth > 0) {
        pendingWake.push_back(behaviour);
    } else if (object.ActiveInHierarchy()) {
        Wake(*behaviour, object);
    }
}

void World::SetUpdateAsleep(Behaviour& b, bool asleep) {
    if (b.updaterIndex < updaters.size() && updaters[b.updaterIndex] == &b) {
        // Falling asleep leaves the entry in running; the frame loop removes it when it next comes
        // by. Waking has to list it again, or its Update would not be reached.
        updaterAsleep[b.updaterIndex] = asleep ? 1 : 0;
        if (!asleep) MayUpdate(b);
    }
}

void World::MayUpdate(Behaviour& b) {
    const std::size_t index = b.updaterIndex;
    // The index goes stale once the behaviour has left updaters, and may by then belong to another
    // one, hence the pointer comparison. While runningDirty is set, updaterListed no longer
    // matches the compacted updaters, so it must not be consulted.
    if (index >= updaters.size() || updaters[index] != &b || runningDirty) return;  // a rebuild lists it
    std::uint8_t& listed = updaterListed[index];
    if (listed == 1) return;
    if (listed == 2) {  // still in its place
        listed = 1;
        return;
    }
    // Inserting at the sorted position keeps updates in creation order, and the binary searches in
    // the frame loop depend on that order.
    const auto at = std::lower_bound(running.begin(), running.end(), static_cast<std::uint32_t>(index));
    running.insert(at, static_cast<std::uint32_t>(index));
    listed = 1;
}

void World::RebuildRunning() {
    runningDirty = false;
    running.clear();
    updaterListed.assign(updaters.size(), 0);
    for (std::size_t i = 0; i < updaters.size(); ++i) {
        if (!updaters[i] || updaterAsleep[i]) continue;
        running.push_back(static_cast<std::uint32_t>(i));
        updaterListed[i] = 1;
    }
}

void World::Wake(Behaviour& b, GameObject& object) {
    if (!b.awoken) {
        // Set before the call, so a handler that leads back here does not run Awake twice. Awake
        // does not require the behaviour to be enabled; OnEnable does.
        b.awoken = true;
        b.Awake();
    }
    if (b.enabled && !b.enabledCalled && object.ActiveInHierarchy() && !object.destroying) {  // Awake may destroy it
        // Pairs the handlers: OnEnable does not repeat until SetHierarchyActive or another caller
        // has cleared the flag, and hiding an object calls OnDisable just for behaviours that had
        // their OnEnable.
        b.enabledCalled = true;
        b.OnEnable();
    }
}

void World::UpdateActiveInHierarchy(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf;
    // An object can be switched on under a hidden parent: the result stays inactive, nothing has
    // changed and no handler runs.
    if (active == object.activeInHierarchy) return;
    CallbackGuard guard(*this);
    SetHierarchyActive(object, active);
}

void World::SetHierarchyActive(GameObject& object, bool active) {
    object.activeInHierarchy = active;
    if (active) {
        for (const auto& c : object.components) {
            // Lists them without checking whether they can run, since the frame loop tests that
            // itself. It must happen on showing, because that loop dropped them while they were
            // hidden.
            if (c->asBehaviour) MayUpdate(*c->asBehaviour);
        }
    }
    Handle<GameObject> self(&object);
    // Handlers may add components: walk by index.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Behaviour* b = object.components[i]->asBehaviour;
        if (!b) continue;
        if (active) {
            if (constructionDepth > 0 && !b->awoken) continue;  // woken when the scope closes
            Wake(*b, object);
        } else {
            scheduler.StopAllOf(b);
            if (b->enabledCalled) {
                b->enabledCalled = false;
                b->OnDisable();
            }
        }
        // A handler that toggled the object ran a nested call, which has already walked the
        // components and children with the newer state. Going on would overwrite it with the old
        // one.
        if (!self || object.activeInHierarchy != active) return;  // a handler changed it again
    }
    for (std::size_t i = 0; i < object.transform.children.size(); ++i) {
        GameObject& child = *object.transform.children[i]->gameObject;
        // A child switched off by itself stays inactive whatever its parent does, and so does
        // everything below it.
        if (child.activeSelf && child.activeInHierarchy != active) SetHierarchyActive(child, active);
    }
}

void World::ProcessDestroys() {
    if (processingDestroys) return;  // handlers run from here queue, the loop below takes them
    processingDestroys = true;
    const double now = clock.time;
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        // Step advances time by float amounts, so the clock can land a hair short of the due
        // moment. The tolerance avoids waiting another frame for it.
        if (delayedDestroys[i].time <= now + 1e-7) {
            Handle<GameObject> h = delayedDestroys[i].object;
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            if (h && !h->destroying) {
                h->destroying = true;
                destroyQueue.push_back(h);
            }
        } else {
            ++i;
        }
    }
    // By index: handlers run from here may queue more. Taking from the front one by one
    // would make a large teardown quadratic.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        // Copied, because handlers may append to the queue and move its storage. The handle is
        // empty when the object already went with its parent earlier in this pass.
        Handle<GameObject> h = destroyQueue[i];
        if (h) DestroyNow(*h);
    }
    destroyQueue.clear();
    if (behavioursDirty) {
        behavioursDirty = false;
        behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), nullptr), behaviours.end());
        for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->registryIndex = i;
        // The objects of destroyed behaviours are still in the graveyard, so this can ask them.
        const auto gone = [](const Behaviour* b) { return !b || !b->gameObject || b->gameObject->destroying; };
        pendingStart.erase(std::remove_if(pendingStart.begin(), pendingStart.end(), gone), pendingStart.end());
        pendingWake.erase(std::remove_if(pendingWake.begin(), pendingWake.end(), gone), pendingWake.end());
    }
    if (updatersDirty) {
        updatersDirty = false;
        // Closes the gaps in both lists together. With updaters A, null, C, A stays at 0 and C
        // moves to 1 along with its sleep flag and updaterIndex. The indices in running are then
        // out of date, hence runningDirty.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < updaters.size(); ++i) {
            if (!updaters[i]) continue;
            updaters[kept] = updaters[i];
            updaterAsleep[kept] = updaterAsleep[i];
            updaters[kept]->updaterIndex = kept;
            ++kept;
        }
        updaters.resize(kept);
        updaterAsleep.resize(kept);
        runningDirty = true;
    }
    // Deleted only now: until the lists above were swept, their entries had to stay readable.
    for (GameObject* dead : graveyard) delete dead;
    graveyard.clear();
    processingDestroys = false;
}

void World::DestroyNow(GameObject& object) {
    object.destroying = true;
    // OnDisable runs down the whole tree while it is still intact, before the first OnDestroy.
    if (object.activeInHierarchy) SetHierarchyActive(object, false);
    // Children go first, so a parent's OnDestroy still finds a consistent tree above it.
    while (!object.transform.children.empty()) {
        GameObject& child = *object.transform.children.back()->gameObject;
        child.destroying = true;
        DestroyNow(child);
    }
    for (auto& c : object.components) {
        if (Behaviour* b = c->asBehaviour) {
            scheduler.StopAllOf(b);
            // A behaviour that never woke gets no OnDestroy, so the handler can rely on Awake
            // having run.
            if (b->awoken) b->OnDestroy();
        }
    }
    for (auto& c : object.components) {
        if (Behaviour* b = c->asBehaviour) {
            // The entry is nulled rather than erased, because erasing would shift the
            // registryIndex of those behind it. ProcessDestroys closes the gaps in one pass.
            if (b->registryIndex < behaviours.size() && behaviours[b->registryIndex] == b) behaviours[b->registryIndex] = nullptr;
            if (b->updaterIndex < updaters.size() && updaters[b->updaterIndex] == b) {
                updaters[b->updaterIndex] = nullptr;
                updatersDirty = true;
            }
            // Its entries in pendingStart and pendingWake go in one sweep at the end of
            // ProcessDestroys (a search per behaviour made tearing down a big board quadratic).
            behavioursDirty = true;
        }
    }
    if (object.transform.parent) {
        // Children are destroyed from the last one, so the common case is the back.
        auto& siblings = object.transform.parent->children;
        if (!siblings.empty() && siblings.back() == &object.transform) {
            siblings.pop_back();
        } else {
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform), siblings.end());
        }
    } else {
        RemoveRoot(object.transform);
    }
    auto& slot = slots.slots[object.id.index];
    slot.object = nullptr;
    // Ids still held for this object stop matching the slot. A counter that wraps round to 0 moves
    // on to 1, so a reused slot never carries generation 0.
    if (++slot.generation == 0) slot.generation = 1;
    slots.freeList.push_back(object.id.index);
    ++slots.freed;
    --objectCount;
    graveyard.push_back(&object);
}

void World::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return sceneBuilders.count(std::string(name)) > 0; }

// During a frame the switch waits for the end of Step; between frames it is done before this
// returns. A later request in the same frame replaces the earlier one.
void World::LoadScene(std::string name) {
    pendingScene = std::move(name);
    if (!inFrame) ProcessSceneSwitch();
}

// The list shares ownership, so loading carries on if the caller drops the result. Clearing
// allowSceneActivation holds the load at 0.9.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = std::move(name);
    sceneLoads.push_back(load);
    return load;
}

void World::ProcessSceneLoads() {
    // Building is quick; the progress still moves over a few frames so a loading bar can show it.
    constexpr float kLoadSeconds = 0.3f;
    for (auto& load : sceneLoads) {
        if (load->progress < 0.9f) {
            // With a deltaTime of 0.1 the progress grows by 0.9 * 0.1 / 0.3 = 0.3 a frame,
            // reaching 0.9 in about three. A frame with no time jumps straight there, or a stopped
            // clock would never finish the load.
            load->progress = std::min(0.9f, load->progress + 0.9f * clock.deltaTime / kLoadSeconds);
            if (clock.deltaTime <= 0.0f) load->progress = 0.9f;
        } else if (load->allowSceneActivation && !pendingScene) {
            pendingScene = load->sceneName;
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
    sceneLoads.erase(std::remove_if(sceneLoads.begin(), sceneLoads.end(), [](const auto& l) { return l->isDone; }),
                     sceneLoads.end());
}

void World::ProcessSceneSwitch() {
    if (!pendingScene) return;
    std::string name = std::move(*pendingScene);
    // Cleared before any handler or the builder runs, so a LoadScene made by one of them is kept
    // as a new request.
    pendingScene.reset();
    // Walks a copy, since between frames Destroy can take roots out of the list during the loop.
    for (Transform* root : std::vector<Transform*>(roots)) {
        if (!root->gameObject->persistent) Destroy(root->gameObject);
    }
    const bool wasInFrame = inFrame;
    // With the flag down, objects destroyed by the new scene's Awake handlers go as the
    // construction scope closes instead of lingering until the end of another frame.
    inFrame = false;
    ProcessDestroys();
    // Set even when no builder is registered under the name; the old objects are gone by then and
    // just the persistent ones remain.
    activeScene = name;
    if (auto it = sceneBuilders.find(name); it != sceneBuilders.end()) {
        ConstructionScope scope(*this);
        SceneBuilder builder = it->second;  // a builder may register scenes
        builder(*this);
    }
    inFrame = wasInFrame;
}

void World::ProcessAsyncTemplates() {
    if (asyncTemplates.empty()) return;
    // Due requests are moved out first because a callback may ask for another template and grow
    // the list.
    std::vector<AsyncTemplate> due;
    for (auto it = asyncTemplates.begin(); it != asyncTemplates.end();) {
        if (it->readyFrame <= clock.frameCount) {
            due.push_back(std::move(*it));
            it = asyncTemplates.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : due) {
        if (request.done) request.done(resources.FindTemplate(request.path));
    }
}

void World::SetPreferences(std::unique_ptr<PreferenceStore> store) { preferences = std::move(store); }

PreferenceStore& World::Prefs() const {
    assert(preferences && "the preference store was not opened");
    if (!preferences) throw std::logic_error("the preference store was not opened");
    return *preferences;
}

void World::ForEachBehaviour(const std::function<void(Behaviour&)>& f) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* b = behaviours[i]; b && b->awoken && b->IsActiveAndEnabled()) f(*b);
    }
}

void World::Step(float dt) {
    Scope scope(*this);
    inFrame = true;
    // Animation requests hold for one frame, so whatever still moves has to ask again from its
    // Update.
    animationFrameRequested = false;
    animationFrameAt.reset();
    // A negative step counts as zero, so the clock never runs backwards. The frame is still
    // counted and runs all its stages.
    clock.deltaTime = std::max(0.0f, dt);
    clock.time += clock.deltaTime;
    ++clock.frameCount;
    scheduler.BeginFrame(clock.frameCount, clock.time);
    tweens.SetNow(clock.time);

    input.BeginFrame();
    // By index: a system's hook may create another system.
    for (std::size_t i = 0; i < systemOrder.size(); ++i) systemOrder[i]->OnInput(*this);

    // Objects are only deleted at the end of the frame, so these pointers stay valid.
    std::vector<Behaviour*> nested;  // a frame stepped from inside a Start uses its own list
    std::vector<Behaviour*>& starting = inStartLoop ? nested : startingNow;
    starting.swap(pendingStart);
    pendingStart.clear();
    const bool outerStartLoop = inStartLoop;
    inStartLoop = true;
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Behaviour* b = starting[i];
        if (!b) continue;
        if (b->awoken && b->IsActiveAndEnabled()) {
            b->started = true;
            // Listed before Start runs, so the first Update follows in this same frame.
            MayUpdate(*b);
            b->Start();
        } else {
            pendingStart.push_back(b);
        }
    }
    starting.clear();
    inStartLoop = outerStartLoop;

    // Behaviours made during the loop wait for the next frame.
    if (runningDirty) RebuildRunning();
    const std::size_t count = updaters.size();
    bool leaving = false;
    std::size_t pos = 0;
    while (pos < running.size()) {
        const std::uint32_t i = running[pos];
        // Indices in running ascend, so the first one at or past count means the rest were made
        // during this loop.
        if (i >= count || i >= updaters.size()) break;
        if (updaterListed[i] != 1) {
            ++pos;
            continue;
        }
        Behaviour* b = updaters[i];
        // Asleep (its Update would do nothing), hidden, disabled or not started: it leaves the
        // list until one of those changes.
        if (!b || updaterAsleep[i] || !b->started || !b->IsActiveAndEnabled()) {
            // Marked rather than erased, which would shift the list under the loop. If a later
            // Update makes it able to run again, MayUpdate turns the mark back to 1 and the sweep
            // below keeps it.
            updaterListed[i] = 2;
            leaving = true;
            ++pos;
            continue;
        }
        b->Update();
        if (runningDirty) {
            // The updaters were swept meanwhile: go on after the same place in the new list.
            RebuildRunning();
            leaving = false;
            pos = static_cast<std::size_t>(std::upper_bound(running.begin(), running.end(), i) - running.begin());
            continue;
        }
        // Destroyed by its own Update: the slot was cleared and b is gone.
        if (updaters[i] == b && b->updateIsEmpty) {
            updaters[i] = nullptr;
            updatersDirty = true;
            updaterListed[i] = 2;
            leaving = true;
        }
        // Its Update may have listed others before it: find its place again.
        if (pos >= running.size() || running[pos] != i) {
            // Say running is 2, 5, 9 and the Update of 5 wakes 3: the list becomes 2, 3, 5, 9, and
            // 5 is found again at position 2, so 9 comes next. 3 waits for the next frame, whereas
            // a woken 7 would still run in this one.
            pos = static_cast<std::size_t>(std::lower_bound(running.begin(), running.end(), i) - running.begin());
        }
        ++pos;
    }
    if (leaving) {
        std::size_t kept = 0;
        for (std::uint32_t i : running) {
            if (i < updaterListed.size() && updaterListed[i] == 2) {
                updaterListed[i] = 0;
                continue;
            }
            running[kept++] = i;
        }
        running.resize(kept);
    }

    ProcessAsyncTemplates();
    ProcessSceneLoads();
    scheduler.Tick();
    tweens.Update(clock.time);
    physics.DispatchTriggerExits();
    for (std::size_t i = 0; i < systemOrder.size(); ++i) systemOrder[i]->OnLateFrame(*this);

    ProcessDestroys();
    ProcessSceneSwitch();
    frameRequests.erase(std::remove_if(frameRequests.begin(), frameRequests.end(),
                                       [this](double t) { return t <= clock.time + 1e-7; }),
                        frameRequests.end());
    inFrame = false;
    // Comes after the frame flag drops, because the fast-forward runs whole frames of its own.
    if (pendingFastForward) RunPendingFastForward();
}

void World::FastForward(std::function<bool()> done, double maxSeconds) {
    if (!done) return;
    pendingFastForward = std::move(done);
    pendingFastForwardSeconds = maxSeconds;
    // Between frames this returns when the fast-forward is over; during one it just leaves the
    // request for the end of Step.
    if (!inFrame) RunPendingFastForward();
}

void World::RunPendingFastForward() {
    std::function<bool()> done = std::move(pendingFastForward);
    // Emptied before running, or the first Step below would find the request still pending and
    // start it again.
    pendingFastForward = nullptr;
    ++fastForwarding;
    RunUntil(done, pendingFastForwardSeconds);
    --fastForwarding;
}

void World::RequestFrameAt(double time) {
    if (time > clock.time) frameRequests.push_back(time);
}

std::optional<double> World::NextEventTime() const {
    std::optional<double> next;
    auto consider = [&next](std::optional<double> t) {
        if (t && (!next || *t < *next)) next = t;
    };
    consider(scheduler.NextWakeTime());
    consider(tweens.NextEventTime());
    for (const auto& d : delayedDestroys) consider(d.time);
    for (double t : frameRequests) consider(t);
    const bool startDue = std::any_of(pendingStart.begin(), pendingStart.end(),
                                      [](const Behaviour* b) { return b && b->awoken && b->IsActiveAndEnabled(); });
    // Work that waits for a frame rather than a time counts as due now. Starts that cannot run yet
    // are left out; otherwise a behaviour on a hidden object would keep RunUntilIdle from ever
    // becoming idle.
    if (startDue || scheduler.HasFrameWaiters() || !asyncTemplates.empty() || !sceneLoads.empty() || pendingScene ||
        input.HasQueuedEvents()) {
        consider(clock.time);
    }
    return next;
}

std::optional<double> World::NextFrameTime() const {
    if (animationFrameRequested) return clock.time;
    std::optional<double> next = NextEventTime();
    if (auto motion = tweens.NextMotionTime(clock.time); motion && (!next || *motion < *next)) next = motion;
    // A request whose time has passed is moved up to now, so it never gives a moment behind the
    // clock.
    if (animationFrameAt && (!next || *animationFrameAt < *next)) next = std::max(*animationFrameAt, clock.time);
    return next;
}

bool World::RunUntil(const std::function<bool()>& done, double maxSeconds, double maxStep) {
    Scope scope(*this);
    const double end = clock.time + maxSeconds;
    const double frame = clock.TargetFrameTime();
    while (!(done && done())) {
        auto next = NextEventTime();
        // Running out of events is success when no condition was given, but false when one was,
        // since it did not hold and nothing scheduled can change that.
        if (!next) return !done;  // nothing will ever happen again
        if (clock.time >= end) return false;
        double dt = *next - clock.time;
        // Something due now or very soon: advance by a frame, as the game would.
        if (dt < frame) dt = frame;
        // With a maxStep of 1, an event 4.5 seconds ahead takes four steps of 1 and one of 0.5.
        // The extra frame on the last limit carries the clock past the end instead of creeping up
        // to it in ever smaller steps.
        dt = std::min({dt, maxStep, end - clock.time + frame});
        Step(static_cast<float>(dt));
    }
    return true;
}

bool World::RunUntilIdle(double maxSeconds, double maxStep) { return RunUntil(nullptr, maxSeconds, maxStep); }

void World::SetApplicationFocus(bool focused) {
    Scope scope(*this);
    ForEachBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::SetApplicationPaused(bool paused) {
    Scope scope(*this);
    ForEachBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

} // namespace Tavrel::Engine
