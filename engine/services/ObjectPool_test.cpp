/*
 * Runs the pool against a real engine with an inactive "Tree" template made anew for each test.
 * The tests follow a copy through spawn, despawn and respawn, and compare isSpawned and freeCount
 * with the object's own state. A Counter component shows whether a copy was reused or rebuilt.
 * Destruction is checked after Engine::step, since destroy leaves the object pending until then.
 */
#include "engine/services/ObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;
using engine::ObjectPool;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float POSE_TOLERANCE = 1e-4f;

// Counts wake-ups and enables: a reused copy keeps its single Awake and gains an OnEnable with
// each spawn.
class Counter : public engine::Component {
public:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    int awakes = 0;
    int enables = 0;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the template is made, so free copies and entries from an earlier test are
        // gone.
        Engine::reset();
        tree = GameObject::create("Tree");
        tree->setActive(false); // templates usually wait inactive, never woken
        // Added after the deactivation, so the template's own Awake count can stay 0 while its
        // active copies wake.
        tree->addComponent<Counter>();
    }
    void TearDown() override { Engine::reset(); }
    GameObject* tree = nullptr;
    engine::LogCapture capture;
};

void expectPose(const GameObject& g, const Vector3& p, float yawDegrees)
{
    EXPECT_NEAR(Vector3::distance(g.transform().position(), p), 0.0f, POSE_TOLERANCE);
    // The rotation error is measured as one angle, with a limit of 0.01 against 1e-4 for the
    // position.
    EXPECT_NEAR(Quaternion::angle(g.transform().rotation(), Quaternion::euler(0.0f, yawDegrees, 0.0f)), 0.0f, 0.01f);
}

TEST_F(ObjectPoolTest, DespawnedCopiesAreReusedAtTheNewPose)
{
    GameObject* a = ObjectPool::spawn(tree, {1, 2, 3}, Quaternion::euler(0, 90, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Tree(Clone)");
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(ObjectPool::isSpawned(a));
    expectPose(*a, {1, 2, 3}, 90);

    GameObject* b = ObjectPool::spawn(tree, {0, 0, 0}, Quaternion::identity());
    // The first copy is still out, so nothing is free and the pool has to make a second one.
    EXPECT_NE(a, b);

    ObjectPool::despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(ObjectPool::isSpawned(a));
    EXPECT_EQ(ObjectPool::freeCount(tree), 1u);

    auto* parent = GameObject::create("Cell");
    GameObject* again = ObjectPool::spawn(tree, {5, 0, -5}, Quaternion::euler(0, 45, 0), &parent->transform());
    EXPECT_EQ(again, a);
    EXPECT_EQ(ObjectPool::freeCount(tree), 0u);
    EXPECT_EQ(&again->transform().parent()->gameObject(), parent);
    // The pose is read back in world terms, so it has to hold under the new parent too.
    expectPose(*again, {5, 0, -5}, 45);
    const Counter* counter = again->getComponent<Counter>();
    EXPECT_EQ(counter->awakes, 1); // reused, not rebuilt
    // One enable comes from the first spawn and one from the reuse; b has a Counter of its own.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(tree->getComponent<Counter>()->awakes, 0); // the template itself never woke
}

TEST_F(ObjectPoolTest, TemplatesKeepSeparateFreeLists)
{
    GameObject* rock = GameObject::create("Rock");
    // Leaves one free Tree copy as bait: the Rock spawn below must not take it.
    ObjectPool::despawn(ObjectPool::spawn(tree, {}, Quaternion::identity()));
    EXPECT_EQ(ObjectPool::freeCount(rock), 0u);
    GameObject* r = ObjectPool::spawn(rock, {}, Quaternion::identity());
    EXPECT_EQ(r->name(), "Rock(Clone)");
    EXPECT_EQ(ObjectPool::freeCount(tree), 1u);
}

TEST_F(ObjectPoolTest, DestroyedFreeCopiesAreForgotten)
{
    auto* parent = GameObject::create("Cell");
    GameObject* a = ObjectPool::spawn(tree, {}, Quaternion::identity(), &parent->transform());
    ObjectPool::despawn(a); // left under its parent, which then goes
    engine::Object::destroy(parent);
    // Carries out the pending destruction of the parent and the free copy under it, after which
    // the pool's Ref reads null.
    Engine::step(0.02f);
    EXPECT_EQ(ObjectPool::freeCount(tree), 0u);
    // takeFree drops the dead entry and finds nothing else, so spawn falls back to instantiating.
    GameObject* fresh = ObjectPool::spawn(tree, {}, Quaternion::identity());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isDestroyed());
    EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(ObjectPoolTest, MisuseIsLoggedAndHarmless)
{
    EXPECT_EQ(ObjectPool::spawn(nullptr, {}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "ObjectPool::spawn: no template"));

    GameObject* a = ObjectPool::spawn(tree, {}, Quaternion::identity());
    ObjectPool::despawn(a);
    // Stopped by the free flag, so the count below is 1 and not 2.
    ObjectPool::despawn(a);
    EXPECT_EQ(ObjectPool::freeCount(tree), 1u);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "already despawned"));

    GameObject* stranger = GameObject::create("Stranger");
    // Has no pool entry, so despawn hands it to Object::destroy, which marks it pending.
    ObjectPool::despawn(stranger);
    EXPECT_TRUE(stranger->isDestroyPending());
    ObjectPool::despawn(nullptr);

    // A Ref taken before clear() can be compared after the object is gone, without touching the
    // raw pointer.
    const engine::Ref<GameObject> freeCopy(a);
    ObjectPool::clear();
    Engine::step(0.02f);
    EXPECT_EQ(freeCopy, nullptr);
    EXPECT_EQ(ObjectPool::freeCount(tree), 0u);
}

} // namespace
