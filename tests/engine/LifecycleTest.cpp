/*
 * Checks when a World calls its behaviours and how long its objects last, mostly by comparing an
 * ordered log of callbacks. Recorder writes "id.Callback" lines through gLog into the fixture's
 * vector, and Take hands over what has gathered since the last look. Sleeper, Waker and Actor
 * build on Recorder to change update state in the middle of a frame, where the order of turns
 * matters. Changes made outside Step act at once, while a Destroy made from an Update waits for
 * the end of that frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "engine/Resources.h"

using namespace Tavrel::Engine;

namespace {

// Points at the running fixture's log and is null between tests, so a Recorder used then stays
// silent.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id = "r") : id(std::move(id)) {}
    std::string id;
    void Log(const char* what) { if (gLog) gLog->push_back(id + "." + what); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

// SetUp and TearDown bracket the logging. As `log` is declared after `world`, it is destroyed
// first; clearing gLog in TearDown keeps any callback run while the world goes away from writing
// into a dead vector.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    // Empties the log as it reads it, so each expectation covers just the calls since the previous
    // Take.
    std::vector<std::string> Take() { auto out = log; log.clear(); return out; }
    World world;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedShownStartedUpdatedHiddenDestroyedInOrder) {
    GameObject* obj = world.CreateObject("a");
    obj->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Log{"r.Awake", "r.OnEnable"}));
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"r.Start", "r.Update"}));
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"r.Update"}));
    obj->SetActive(false);
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"r.OnDisable"}));
    // Showing the object again repeats neither Awake nor Start; both belong to the first time.
    obj->SetActive(true);
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"r.OnEnable", "r.Update"}));
    // No frame is running here, so the object goes at once and both callbacks are logged without
    // another Step.
    world.Destroy(obj);
    EXPECT_EQ(Take(), (Log{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, HiddenObjectsWakeOnlyWhenFirstShownAndStartBeforeTheirFirstUpdate) {
    GameObject* obj = world.CreateObject("a");
    // Hiding must come before AddComponent: on an active object the component would wake as it is
    // attached.
    obj->SetActive(false);
    obj->AddComponent<Recorder>();
    world.Step(0.016f);
    EXPECT_TRUE(Take().empty());
    obj->SetActive(true);
    EXPECT_EQ(Take(), (Log{"r.Awake", "r.OnEnable"}));
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, TemplatesWakeOnceEveryComponentIsAttached) {
    struct Needy : Behaviour {
        bool sawSibling = false;
        void Awake() override { sawSibling = gameObject->GetComponent<Recorder>() != nullptr; }
    };
    // Needy is attached before the Recorder it looks for. Its Awake finds the sibling only if
    // waking waits until the builder has attached both.
    world.resources.RegisterTemplate("Things/Needy", [](GameObject& root) {
        root.AddComponent<Needy>();
        root.AddComponent<Recorder>();
    });
    GameObject* obj = world.Instantiate("Things/Needy");
    ASSERT_NE(obj, nullptr);
    // The object is named after the last part of the template's path, so "Things/Needy" gives
    // "Needy".
    EXPECT_EQ(obj->name, "Needy");
    EXPECT_TRUE(obj->GetComponent<Needy>()->sawSibling);
    EXPECT_EQ(world.Instantiate("Things/Missing"), nullptr);
}

TEST_F(LifecycleTest, ParentsHideAndShowTheirChildren) {
    GameObject* parent = world.CreateObject("p");
    GameObject* child = world.CreateObject("c", parent);
    child->AddComponent<Recorder>("c");
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(Take(), (Log{"c.OnDisable"}));
    // The child is already inactive through its parent, so its own flag changes without a second
    // OnDisable. From here both flags must be true before it is shown again.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty());  // the child stays hidden on its own account
    child->SetActive(true);
    EXPECT_EQ(Take(), (Log{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndHandlesThenReadMissing) {
    struct Killer : Behaviour {
        Handle<GameObject> victim;
        bool stillThere = false;
        void Update() override {
            if (!victim) return;
            GetWorld().Destroy(victim.Get());
            stillThere = static_cast<bool>(victim);  // deferred: still there this frame
        }
    };
    GameObject* victim = world.CreateObject("victim");
    GameObject* child = world.CreateObject("child", victim);
    victim->AddComponent<Recorder>("v");
    // Handles to the parent, its child and its component are taken before the destruction, to show
    // that all three read missing afterwards.
    Handle<GameObject> hv(victim), hc(child);
    Handle<Recorder> hr(victim->GetComponent<Recorder>());
    auto* killer = world.CreateObject("killer")->AddComponent<Killer>();
    killer->victim = victim;
    world.Step(0.016f);
    EXPECT_TRUE(killer->stillThere);
    EXPECT_FALSE(hv);
    EXPECT_FALSE(hc);  // children go with their parent
    EXPECT_FALSE(hr);  // and so do components
    // The killer is the one object left.
    EXPECT_EQ(world.ObjectCount(), 1u);
    // The freed slot is reused without reviving old handles.
    for (int i = 0; i < 4; ++i) world.CreateObject("next");
    // Four new objects may take over the two freed slots. An old handle must still tell the new
    // occupant from the object it was made for.
    EXPECT_FALSE(hv);
    EXPECT_FALSE(hc);
}

TEST_F(LifecycleTest, DelayedDestroyHappensOnTheFirstFrameAtOrAfterTheDelay) {
    GameObject* obj = world.CreateObject("a");
    Handle<GameObject> h(obj);
    world.Destroy(obj, 0.5f);
    // 29 steps of 1/60 s come to about 0.483 s, short of the delay; the thirtieth reaches 0.5 s
    // and the object goes.
    for (int i = 0; i < 29; ++i) world.Step(1.0f / 60.0f);
    EXPECT_TRUE(h);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, ComponentsAreFoundByTheirOwnOrABaseType) {
    struct Base : Behaviour {};
    struct Derived : Base {};
    GameObject* obj = world.CreateObject("a");
    auto* d = obj->AddComponent<Derived>();
    EXPECT_EQ(obj->GetComponent<Base>(), d);
    EXPECT_EQ(obj->GetComponent<Behaviour>(), d);
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
    GameObject* child = world.CreateObject("c", obj);
    auto* r = child->AddComponent<Recorder>();
    EXPECT_EQ(obj->GetComponentInChildren<Recorder>(), r);
    // A search through children skips hidden objects unless passed true. The search upwards still
    // starts from the hidden child and finds the parent's component.
    child->SetActive(false);
    EXPECT_EQ(obj->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(obj->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(child->GetComponentInParent<Derived>(), d);
}

// A lookup's answer is remembered per concrete type: a type found through a second base
// class sits at an offset, and every object of that type must get its own address back.
TEST_F(LifecycleTest, ComponentsFoundThroughASecondBaseAreTheirOwnOnEveryObject) {
    struct Listener {
        virtual ~Listener() = default;
        int heard = 0;
    };
    struct Both : Behaviour, Listener {};
    struct Plain : Behaviour {};
    std::vector<Both*> made;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        GameObject* obj = world.CreateObject("o" + std::to_string(i));
        // Attached first so that the lookup has to pass over a type that does not match before it
        // reaches Both.
        obj->AddComponent<Plain>();
        made.push_back(obj->AddComponent<Both>());
        objects.push_back(obj);
    }
    // The first round fills the remembered answers and the second reads them back. An answer
    // stored as a pointer rather than per type would return the first object's Listener for all
    // three.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // The cast moves the pointer to the Listener part inside Both, which is the address
            // the lookup has to return.
            EXPECT_EQ(objects[i]->GetComponent<Listener>(), static_cast<Listener*>(made[i]));
            EXPECT_EQ(objects[i]->GetComponents<Listener>(), std::vector<Listener*>{made[i]});
            EXPECT_EQ(objects[i]->GetComponent<Recorder>(), nullptr);
        }
    }
}

TEST_F(LifecycleTest, TransformsKeepSiblingOrderAndWorldPositions) {
    GameObject* parent = world.CreateObject("p");
    parent->transform.localPosition = {10, 0};
    parent->transform.localScale = {2, 2};
    GameObject* a = world.CreateObject("a", parent);
    GameObject* b = world.CreateObject("b", parent);
    a->transform.localPosition = {1, 1};
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(a->transform.Position(), (Vec2{12, 2}));
    b->transform.SetAsFirstSibling();
    EXPECT_EQ(parent->transform.GetChild(0), &b->transform);
    EXPECT_EQ(a->transform.GetSiblingIndex(), 1u);

    GameObject* other = world.CreateObject("o");
    // Passing true keeps the place and size in the world, so the local values must change: under
    // an unscaled parent at the origin they become {12, 2} and {2, 2}.
    a->transform.SetParent(&other->transform, true);
    EXPECT_EQ(a->transform.Position(), (Vec2{12, 2}));
    EXPECT_EQ(a->transform.LossyScale(), (Vec2{2, 2}));
    EXPECT_EQ(parent->transform.ChildCount(), 1u);
    // An object never becomes its own ancestor.
    parent->transform.SetParent(&b->transform);
    // b is a child of parent, so the call above would close a loop. It is refused and parent stays
    // a root.
    EXPECT_EQ(parent->transform.Parent(), nullptr);
}

TEST_F(LifecycleTest, ScenesReplaceTheirObjectsButKeepPersistentOnes) {
    world.RegisterScene("A", [](World& w) { w.CreateObject("fromA")->AddComponent<Recorder>("a"); });
    world.RegisterScene("B", [](World& w) { w.CreateObject("fromB"); });
    world.LoadScene("A");
    GameObject* keeper = world.CreateObject("keeper");
    world.DontDestroyOnLoad(keeper);
    // Drops the Awake and OnEnable logged while scene A was built, leaving just what the change to
    // B causes.
    Take();
    world.LoadScene("B");
    EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.ActiveSceneName(), "B");
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("fromB"), nullptr);
    EXPECT_EQ(world.Find("fromA"), nullptr);
}

TEST_F(LifecycleTest, BackgroundSceneLoadsHoldActivationUntilAllowed) {
    world.RegisterScene("Next", [](World& w) { w.CreateObject("next"); });
    auto load = world.LoadSceneAsync("Next");
    load->allowSceneActivation = false;
    // A full second passes, yet progress stops at 0.9 and nothing of the scene exists. The last
    // tenth stands for activation, which comes on the next step once it is allowed.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world.Find("next"), nullptr);
    load->allowSceneActivation = true;
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(world.Find("next"), nullptr);
}

TEST_F(LifecycleTest, WorldsAreIndependentAndTheCurrentOneIsPerScope) {
    World other;
    // Making a second World does not take over as the current one; a Scope does that, and its end
    // brings the former one back.
    EXPECT_EQ(&World::Current(), &world);
    {
        World::Scope scope(other);
        EXPECT_EQ(&World::Current(), &other);
        other.CreateObject("x");
    }
    EXPECT_EQ(&World::Current(), &world);
    EXPECT_EQ(world.Find("x"), nullptr);
    EXPECT_NE(other.Find("x"), nullptr);
}

TEST_F(LifecycleTest, TemplatesLoadedInTheBackgroundArriveOnALaterFrame) {
    world.resources.RegisterTemplate("Popups/Test", [](GameObject&) {});
    const TemplateBuilder* got = nullptr;
    bool called = false, missingCalled = false;
    // The callbacks write to locals by reference, so the Step that runs them must come before this
    // test returns. A missing template also gets its callback, with null.
    world.LoadTemplateAsync("Popups/Test", [&](const TemplateBuilder* t) { got = t; called = true; });
    world.LoadTemplateAsync("Popups/None", [&](const TemplateBuilder* t) { missingCalled = (t == nullptr); });
    EXPECT_FALSE(called);
    world.Step(0.016f);
    EXPECT_TRUE(called);
    EXPECT_NE(got, nullptr);
    EXPECT_TRUE(missingCalled);
}

} // namespace

namespace {

struct SelfDestroy : Behaviour {
    void Awake() override { GetWorld().Destroy(gameObject); }
};

TEST_F(LifecycleTest, AnObjectThatDestroysItselfWhileWakingIsGoneOnceItsSiblingsAreSafe) {
    Handle<GameObject> h;
    {
        // The scope keeps `dup` alive while it is being put together. If it vanished when
        // SelfDestroy was attached, the next AddComponent would run on a dead object.
        World::ConstructionScope scope(world);
        GameObject* dup = world.CreateObject("Dup");
        h = dup;
        dup->AddComponent<SelfDestroy>();
        dup->AddComponent<Recorder>("sibling");
    }
    EXPECT_FALSE(h);
    // Outside any scope too, straight from AddComponent.
    GameObject* other = world.CreateObject("Other");
    Handle<GameObject> ho(other);
    // With no scope open the object is gone by the time this call returns, so neither `other` nor
    // the returned component may be used after it; the handle can still be asked.
    other->AddComponent<SelfDestroy>();
    EXPECT_FALSE(ho);
    world.Step(0.016f);
}

} // namespace

namespace {

// Sleeps after every Update; `waker` wakes it from its own Update when `wakeNext` is set.
class Sleeper : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        // Goes back to sleep on each update, so one Wake gives exactly one update.
        SleepUpdates(true);
    }
    void Wake() { SleepUpdates(false); }
};

// Wakes its sleeper from inside its own turn. Placed before or after the sleeper in creation
// order, it shows how that order decides which frame the wake takes effect in.
class Waker : public Recorder {
public:
    using Recorder::Recorder;
    Sleeper* sleeper = nullptr;
    bool wakeNext = false;
    void Update() override {
        Recorder::Update();
        if (wakeNext && sleeper) sleeper->Wake();
        // Cleared on each update, so setting it once causes a single wake.
        wakeNext = false;
    }
};

TEST_F(LifecycleTest, ASleepingBehaviourKeepsItsPlaceAndUpdatesFromTheFrameItIsWoken) {
    auto* early = world.CreateObject("early")->AddComponent<Waker>("early");
    GameObject* gone = world.CreateObject("gone");
    gone->AddComponent<Recorder>("gone");
    auto* sleeper = world.CreateObject("sleeper")->AddComponent<Sleeper>("s");
    auto* late = world.CreateObject("late")->AddComponent<Waker>("late");
    early->sleeper = late->sleeper = sleeper;
    world.Step(0.016f);
    Take();
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"early.Update", "gone.Update", "late.Update"}));
    // Woken before its turn: it updates this frame, in its place.
    early->wakeNext = true;
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"early.Update", "gone.Update", "s.Update", "late.Update"}));
    // Woken after its turn: the next frame. The list closing up around it keeps it asleep.
    late->wakeNext = true;
    // Removing an object ahead of the sleeper shifts those behind it in the update order. The
    // sleeper must keep both its sleep and its place between "early" and "late".
    world.Destroy(gone);
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"gone.OnDisable", "gone.OnDestroy", "early.Update", "late.Update"}));
    // The wake that "late" made in the previous frame came after the sleeper's turn and is
    // honoured now.
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"early.Update", "s.Update", "late.Update"}));
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"early.Update", "late.Update"}));
}

} // namespace

namespace {

// Runs `action` from its Update once, when armed.
class Actor : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> action;
    void Update() override {
        Recorder::Update();
        // The action is moved out of the member before it runs, so it runs once, and it may set a
        // new action without destroying the one being executed.
        if (action) std::exchange(action, nullptr)();
    }
};

TEST_F(LifecycleTest, HiddenOrDisabledBehavioursUpdateAgainInTheirPlaceOnceShownOrEnabled) {
    auto* early = world.CreateObject("early")->AddComponent<Actor>("early");
    GameObject* parent = world.CreateObject("parent");
    auto* child = world.CreateObject("child", parent)->AddComponent<Recorder>("child");
    auto* plain = world.CreateObject("plain")->AddComponent<Recorder>("plain");
    auto* late = world.CreateObject("late")->AddComponent<Actor>("late");
    world.Step(0.016f);
    Take();

    // Hidden for a few frames, then shown before its turn: it updates that frame, in its place.
    parent->SetActive(false);
    plain->SetEnabled(false);
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"child.OnDisable", "plain.OnDisable", "early.Update", "late.Update", "early.Update", "late.Update"}));
    // "early" runs first, so the turns of "child" and "plain" are still ahead when they come back,
    // and both update in this same frame.
    early->action = [&] {
        parent->SetActive(true);
        plain->SetEnabled(true);
    };
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"early.Update", "child.OnEnable", "plain.OnEnable", "child.Update", "plain.Update", "late.Update"}));

    // Hidden and shown again after its turn: nothing more this frame, its Update the next.
    late->action = [&] {
        parent->SetActive(false);
        parent->SetActive(true);
        plain->SetEnabled(false);
        plain->SetEnabled(true);
    };
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"early.Update", "child.Update", "plain.Update", "late.Update", "child.OnDisable",
                           "child.OnEnable", "plain.OnDisable", "plain.OnEnable"}));
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"early.Update", "child.Update", "plain.Update", "late.Update"}));

    // Made hidden under a hidden parent and shown later: it starts, then updates.
    parent->SetActive(false);
    // Its parent is hidden, so it is neither woken nor started yet, unlike "child", which had
    // already started before it was hidden.
    auto* newcomer = world.CreateObject("newcomer", parent)->AddComponent<Recorder>("new");
    world.Step(0.016f);
    Take();
    // Showing the parent in the middle of a frame wakes the newcomer at once, but its Start waits
    // for the next frame, and its first Update with it. "child" needs no Start and updates right
    // away.
    early->action = [&] { parent->SetActive(true); };
    world.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"early.Update", "child.OnEnable", "new.Awake", "new.OnEnable", "child.Update", "plain.Update",
                           "late.Update"}));
    world.Step(0.016f);
    // Start runs ahead of the whole round of updates, so "new.Start" leads the frame, while
    // "new.Update" comes last because the newcomer was created last.
    EXPECT_EQ(Take(), (Log{"new.Start", "early.Update", "child.Update", "plain.Update", "late.Update", "new.Update"}));
    (void)child;
    (void)newcomer;
}

} // namespace
