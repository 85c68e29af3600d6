/*
 * Checks what game objects and components promise their users: callback order, activation, handle
 * lifetime, lookups and copying. Probe components write "label:Callback" into the shared `events`
 * list, and a test clears that list after its setup so that only the action under test is
 * compared. Many effects are deferred, so tests look at state both before and after Engine::step,
 * which runs the start pass, the updates and the queued destroys. Counter, NoCopy and
 * TaggedCounter exist to exercise copying, reference remapping and typed lookup.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Object;
using engine::Ref;
using ::testing::ElementsAre;

namespace {

// Equal to the default fixed step, so at time scale 1 one Engine::step runs exactly one
// FixedUpdate.
constexpr float DT = 0.02f;

std::vector<std::string> events;

// Records every callback as "name:Callback"; optional hooks let a test act inside a callback.
class Probe : public Component {
public:
    // In the initializer the inner `label` is the parameter, which hides the member of the same
    // name; in the other methods the name means the member.
    explicit Probe(std::string label) : label(std::move(label)) {}
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;

    void Awake() override
    {
        log("Awake");
        // The hook runs after the entry is logged, so whatever it records follows "label:Awake".
        // Hooks are plain members and are copied with the component, so a clone runs them too.
        if (onAwake)
            onAwake(*this);
    }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void Update() override
    {
        log("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void FixedUpdate() override { log("FixedUpdate"); }
    void LateUpdate() override { log("LateUpdate"); }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }

    std::string label;

private:
    void log(const char* what) { events.push_back(label + ":" + what); }
};

class Counter : public Component {
public:
    int value = 0;
    Ref<GameObject> target;
    // Called on the copy with the map of originals to copies. A target inside the copied hierarchy
    // is swapped for its twin; one outside it comes back unchanged.
    void remapReferences(const engine::CloneMap& map) override { target = map.map(target); }
};

class NoCopy : public Component {
public:
    NoCopy() = default;
    // Makes is_copy_constructible false, so addComponent registers the type without a copier. The
    // default constructor has to be spelled out above because declaring this one suppresses it.
    NoCopy(const NoCopy&) = delete;
};

class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        // Cleared after the reset, so that callbacks set off by tearing down an earlier world
        // cannot leak into this test's list.
        events.clear();
    }
    void TearDown() override { Engine::reset(); }
    engine::LogCapture capture;
};

TEST_F(GameObjectTest, LifecycleOrderOfOneFrame)
{
    GameObject* a = GameObject::create("a");
    a->addComponent<Probe>("a");
    EXPECT_THAT(events, ElementsAre("a:Awake", "a:OnEnable"));
    events.clear();
    Engine::step(DT); // exactly one fixed step of 0.02
    EXPECT_THAT(events, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
    events.clear();
    Object::destroy(a);
    // destroy only queues the object. It still gets every phase of the coming frame, and OnDisable
    // and OnDestroy follow LateUpdate.
    EXPECT_TRUE(events.empty());
    Engine::step(DT);
    EXPECT_THAT(events, ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(GameObjectTest, ObjectsCreatedAndDestroyedDuringUpdate)
{
    engine::Time::setTimeScale(0.0f); // no fixed steps: keeps the event list short
    GameObject* spawner = GameObject::create("spawner");
    Probe* p = spawner->addComponent<Probe>("s");
    Ref<GameObject> spawned;
    // The lambda holds `spawned` by reference, so the hook and the test body share one handle. The
    // frame check stops it from spawning again in later frames.
    p->onUpdate = [&](Probe&) {
        if (spawned == nullptr && engine::Time::frameCount() == 1) {
            spawned = GameObject::create("child");
            spawned->addComponent<Probe>("c");
        }
    };
    events.clear();
    Engine::step(DT);
    // The new object wakes at once but starts only in the next frame, before its first Update.
    EXPECT_THAT(events, ElementsAre("s:Start", "s:Update", "c:Awake", "c:OnEnable", "s:LateUpdate"));
    events.clear();
    // The spawner updates before the child, yet the child still gets its own Update and LateUpdate
    // in this frame, because the destroy waits until the end. Its Start comes first, as the start
    // pass precedes all updates.
    p->onUpdate = [&](Probe&) { Object::destroy(spawned.get()); };
    Engine::step(DT);
    EXPECT_THAT(events, ElementsAre("c:Start", "s:Update", "c:Update", "s:LateUpdate", "c:LateUpdate", "c:OnDisable",
                                    "c:OnDestroy"));
    EXPECT_TRUE(spawned == nullptr);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(GameObjectTest, DisabledComponentsAndInactiveObjects)
{
    engine::Time::setTimeScale(0.0f);
    GameObject* go = GameObject::create("go");
    // The object must be inactive before the component is added; on an active one Awake and
    // OnEnable would run inside addComponent.
    go->setActive(false);
    Probe* p = go->addComponent<Probe>("p");
    Engine::step(DT);
    EXPECT_TRUE(events.empty()) << "Awake waits until the object is active";

    p->setEnabled(false);
    go->setActive(true);
    EXPECT_THAT(events, ElementsAre("p:Awake")) << "Awake runs for a disabled component, OnEnable does not";
    events.clear();
    Engine::step(DT);
    EXPECT_TRUE(events.empty());

    p->setEnabled(true);
    Engine::step(DT);
    EXPECT_THAT(events, ElementsAre("p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"));
    events.clear();

    // Switching off and on within one frame is not merged into nothing: both callbacks are
    // delivered, in order.
    go->setActive(false);
    go->setActive(true);
    Engine::step(DT);
    EXPECT_THAT(events, ElementsAre("p:OnDisable", "p:OnEnable", "p:Update", "p:LateUpdate")) << "Start runs once only";
    engine::Time::setTimeScale(1.0f);
}

TEST_F(GameObjectTest, DeactivatingAParentReachesChildrenOnce)
{
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child", &parent->transform());
    child->addComponent<Probe>("c");
    // The child has already run Awake and OnEnable by now, which is why switching the parent on at
    // the end yields OnEnable alone.
    child->setActive(false);
    events.clear();
    parent->setActive(false);
    EXPECT_TRUE(events.empty()) << "an already inactive child is untouched";
    // This sets only the child's own switch. With the parent still off, its state in the hierarchy
    // does not change and no callback is due until the parent comes back.
    child->setActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(events.empty());
    parent->setActive(true);
    EXPECT_THAT(events, ElementsAre("c:OnEnable"));
}

TEST_F(GameObjectTest, HandlesReadNullAfterEveryKindOfDestroy)
{
    GameObject* deferred = GameObject::create("deferred");
    GameObject* now = GameObject::create("now");
    GameObject* later = GameObject::create("later");
    GameObject* child = GameObject::create("child", &deferred->transform());
    Ref<GameObject> rDeferred = deferred, rNow = now, rLater = later, rChild = child;
    Ref<Counter> rComponent = later->addComponent<Counter>();

    Object::destroy(deferred);
    Object::destroyImmediate(now);
    // With steps of 0.02 the clock reads 0.02, 0.04 and 0.06, so the delay of 0.05 has not passed
    // after the first step and has after the third.
    Object::destroy(later, 0.05f);
    EXPECT_TRUE(rDeferred != nullptr) << "a deferred destroy waits for the end of the frame";
    EXPECT_TRUE(rNow == nullptr);
    EXPECT_EQ(rNow.get(), nullptr);

    Engine::step(DT);
    EXPECT_TRUE(rDeferred == nullptr);
    EXPECT_TRUE(rChild == nullptr) << "children go with their parent";
    EXPECT_TRUE(rLater != nullptr);
    Engine::step(DT);
    Engine::step(DT);
    EXPECT_TRUE(rLater == nullptr);
    // A handle to a component goes null together with the object that owned it.
    EXPECT_TRUE(rComponent == nullptr);
    EXPECT_TRUE(GameObject::allGameObjects().empty());

    // A new object never revives an old handle, even when it reuses the slot.
    GameObject* fresh = GameObject::create("fresh");
    EXPECT_TRUE(rNow == nullptr);
    EXPECT_NE(fresh->getInstanceID(), 0);
}

TEST_F(GameObjectTest, DestroyingAComponentOrATransform)
{
    GameObject* go = GameObject::create("go");
    Probe* p = go->addComponent<Probe>("p");
    events.clear();
    // An object cannot exist without its Transform, so the request is logged and refused; the
    // component count of 1 at the end is that Transform.
    Object::destroy(&go->transform());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Transform cannot be destroyed"));
    // No step is needed here: both callbacks have run and the component is out of the list when
    // the call returns.
    Object::destroyImmediate(p);
    EXPECT_THAT(events, ElementsAre("p:OnDisable", "p:OnDestroy"));
    EXPECT_EQ(go->getComponent<Probe>(), nullptr);
    EXPECT_EQ(go->componentCount(), 1u);
}

TEST_F(GameObjectTest, SelfDestroyInsideUpdateIsSafe)
{
    GameObject* go = GameObject::create("go");
    Probe* p = go->addComponent<Probe>("p");
    // The hook is stored in the very component it destroys, so the component's memory must outlast
    // the call. It does, because destroyed objects are freed only at the end of the frame.
    p->onUpdate = [](Probe& self) { Object::destroyImmediate(&self.gameObject()); };
    GameObject* other = GameObject::create("other");
    other->addComponent<Probe>("o");
    Engine::step(DT);
    EXPECT_EQ(GameObject::allGameObjects().size(), 1u);
    // Removing an object in the middle of the update pass must not make the pass skip those after
    // it.
    EXPECT_THAT(events, ::testing::Contains("o:Update"));
}

TEST_F(GameObjectTest, LookupsByNameTagTypeAndHierarchy)
{
    GameObject* root = GameObject::create("root");
    GameObject* a = GameObject::create("a", &root->transform());
    GameObject* b = GameObject::create("b", &a->transform());
    GameObject* hidden = GameObject::create("hidden", &root->transform());
    b->setTag("Player");
    Counter* cb = b->addComponent<Counter>();
    Counter* ch = hidden->addComponent<Counter>();
    hidden->setActive(false);

    EXPECT_EQ(GameObject::find("b"), b);
    EXPECT_EQ(GameObject::find("root/a/b"), b);
    // Lookup by name ignores inactive objects, although `hidden` is still in the world.
    EXPECT_EQ(GameObject::find("hidden"), nullptr);
    // A path names direct children step by step; b sits under a, not under root.
    EXPECT_EQ(GameObject::find("root/b"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Player"), b);
    EXPECT_TRUE(b->compareTag("Player"));
    EXPECT_EQ(GameObject::findObjectOfType<Counter>(), cb);
    EXPECT_THAT(GameObject::findObjectsOfType<Counter>(), ElementsAre(cb));
    // Results follow the creation order of the objects, and b was created before hidden.
    EXPECT_THAT(GameObject::findObjectsOfType<Counter>(true), ElementsAre(cb, ch));

    EXPECT_EQ(root->getComponentInChildren<Counter>(), cb);
    EXPECT_THAT(root->getComponentsInChildren<Counter>(true), ElementsAre(cb, ch));
    // The search begins at the object itself, so b's own Transform wins over those of its parents.
    EXPECT_EQ(b->getComponentInParent<engine::Transform>(), &b->transform());
    // This miss is remembered as null on b, a and root. Adding a Probe to root must drop root's
    // remembered null, or the search two lines further down would still find nothing.
    EXPECT_EQ(b->getComponentInParent<Probe>(), nullptr);
    Probe* rp = root->addComponent<Probe>("r");
    EXPECT_EQ(b->getComponentInParent<Probe>(), rp);
}

// Typed lookups are remembered per object: each answer must follow adds and destroys, base and
// interface lookups included.
class Tagged {
public:
    virtual ~Tagged() = default;
};
// The Tagged part lies at another address than the Counter part, so a lookup must return a pointer
// adjusted to the requested type; the cache therefore keeps one answer per type, not one per
// component.
class TaggedCounter : public Counter, public Tagged {};

TEST_F(GameObjectTest, TypedLookupsFollowAddsAndDestroys)
{
    GameObject* go = GameObject::create("go");
    // Asking before anything is added stores null answers, which the following addComponent has to
    // discard.
    EXPECT_EQ(go->getComponent<Counter>(), nullptr);
    EXPECT_EQ(go->getComponent<Tagged>(), nullptr);

    auto* tagged = go->addComponent<TaggedCounter>();
    EXPECT_EQ(go->getComponent<Counter>(), tagged);
    EXPECT_EQ(go->getComponent<Tagged>(), static_cast<Tagged*>(tagged));
    EXPECT_EQ(go->getComponent<TaggedCounter>(), tagged);

    Counter* plain = go->addComponent<Counter>();
    EXPECT_EQ(go->getComponent<Counter>(), tagged) << "the first match still wins";
    // With the first match gone, the Counter answer moves on to the next component in the list,
    // while the other two types fall back to null.
    Object::destroyImmediate(tagged);
    EXPECT_EQ(go->getComponent<Counter>(), plain);
    EXPECT_EQ(go->getComponent<Tagged>(), nullptr);
    EXPECT_EQ(go->getComponent<TaggedCounter>(), nullptr);

    Object::destroy(plain);
    EXPECT_EQ(go->getComponent<Counter>(), plain) << "a deferred destroy keeps it until the frame ends";
    Engine::step(DT);
    EXPECT_EQ(go->getComponent<Counter>(), nullptr);
    EXPECT_EQ(go->getComponent<engine::Transform>(), &go->transform());
}

TEST_F(GameObjectTest, InstantiateCopiesTheWholeHierarchy)
{
    GameObject* original = GameObject::create("crate");
    original->setTag("Loot");
    original->setLayer(18);
    original->transform().setPosition({1, 2, 3});
    Counter* counter = original->addComponent<Counter>();
    counter->value = 7;
    GameObject* lid = GameObject::create("lid", &original->transform());
    lid->transform().setLocalPosition({0, 1, 0});
    counter->target = lid; // points inside the copied hierarchy
    GameObject* outside = GameObject::create("outside");
    lid->addComponent<Counter>()->target = outside; // points outside it
    // Placed on the original to show that one component without a copier is left out with a
    // warning and does not stop the rest of the copy.
    original->addComponent<NoCopy>();
    events.clear();

    GameObject* copy = Object::instantiate(original);
    ASSERT_NE(copy, nullptr);
    // Only the root of the copy gets the suffix; the lid below keeps its plain name.
    EXPECT_EQ(copy->name(), "crate(Clone)");
    EXPECT_EQ(copy->tag(), "Loot");
    EXPECT_EQ(copy->layer(), 18);
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{1, 2, 3}));
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* copiedLid = &copy->transform().getChild(0)->gameObject();
    EXPECT_EQ(copiedLid->name(), "lid");
    // The lid keeps its local offset: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
    EXPECT_EQ(copiedLid->transform().position(), (engine::Vector3{1, 3, 3}));

    Counter* copiedCounter = copy->getComponent<Counter>();
    ASSERT_NE(copiedCounter, nullptr);
    EXPECT_NE(copiedCounter, counter);
    EXPECT_EQ(copiedCounter->value, 7);
    EXPECT_EQ(copiedCounter->target.get(), copiedLid);
    EXPECT_EQ(copiedLid->getComponent<Counter>()->target.get(), outside);
    EXPECT_EQ(copy->getComponent<NoCopy>(), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "cannot be copied"));

    // Changing the copy must leave the original at 7, which the copy by component below relies on
    // as well.
    copiedCounter->value = 1;
    EXPECT_EQ(counter->value, 7);

    // Copy by component: the matching component of the copy comes back.
    Counter* third = Object::instantiate(counter);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->value, 7);
    EXPECT_NE(&third->gameObject(), original);
    EXPECT_EQ(Object::instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
}

TEST_F(GameObjectTest, InstantiateWakesTheCopyOnlyWhenComplete)
{
    GameObject* original = GameObject::create("o");
    original->addComponent<Probe>("p");
    GameObject* child = GameObject::create("child", &original->transform());
    Probe* cp = child->addComponent<Probe>("c");
    // The copy's child must already exist when the copy's root wakes.
    original->getComponent<Probe>()->onAwake = [](Probe& self) {
        events.push_back(self.transform().childCount() == 1 ? "children-ready" : "children-missing");
    };
    (void)cp;
    events.clear();
    Object::instantiate(original);
    // The whole copy is built first and then woken from the root down; each object finishes Awake
    // and OnEnable before its child begins.
    EXPECT_THAT(events, ElementsAre("p:Awake", "children-ready", "p:OnEnable", "c:Awake", "c:OnEnable"));
}

TEST_F(GameObjectTest, BadInputIsLoggedAndRefused)
{
    GameObject* go = GameObject::create("go");
    // Layers run from 0 to 31, so 32 is the first value refused and the default 0 stays.
    go->setLayer(32);
    EXPECT_EQ(go->layer(), 0);
    EXPECT_EQ(go->addComponent<engine::Transform>(), nullptr);
    EXPECT_EQ(go->addComponent(std::unique_ptr<Component>()), nullptr);
    // One error each for the layer, the second Transform and the null component. Counted before
    // the null destroys below, which only have to return normally.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 3);
    Object::destroy(nullptr);
    Object::destroyImmediate(nullptr);
}

} // namespace
