/*
 * Checks Transform through real game objects: Euler order and range, re-parenting, inverse
 * transforms, sibling order and paths, aiming, change versions, and which values the setters
 * refuse or keep. Each test builds its objects with make between two engine resets; poses are
 * mostly compared within a tolerance, and refusals are also looked for in the captured log. The
 * expected values follow a left-handed frame with y up and z forward, where yaw 90 turns forward
 * to +x.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float POSITION_TOLERANCE = 1e-4f;
constexpr float ANGLE_TOLERANCE = 1e-2f; // degrees

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = POSITION_TOLERANCE)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// gtest makes a new fixture for each test, so capture begins before SetUp and ends after TearDown,
// and both resets fall within its life.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }
    // The reference points into an object the engine holds; it must not be used after the reset in
    // TearDown.
    Transform& make(const char* name, Transform* parent = nullptr)
    {
        return GameObject::create(name, parent)->transform();
    }
    engine::LogCapture capture;
};

TEST_F(TransformTest, EulerAnglesApplyZThenXThenYAndReadBackIn0To360)
{
    struct Case {
        Vector3 set;
        Vector3 read;
    };
    // The last case wraps each axis by a full turn: -10 reads 350, 400 reads 40 and -20 reads 340.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},    {{-90, 0, 0}, {270, 0, 0}},   {{0, -45, 0}, {0, 315, 0}},
        {{0, 0, 370}, {0, 0, 10}}, {{30, 60, 90}, {30, 60, 90}}, {{-10, 400, -20}, {350, 40, 340}},
    };
    Transform& t = make("t");
    for (const Case& c : cases) {
        t.setEulerAngles(c.set);
        expectNear(t.eulerAngles(), c.read, ANGLE_TOLERANCE);
    }
    // Order: roll about z first, then pitch about x, then yaw about y (all in world axes).
    t.setEulerAngles({90, 90, 0});
    // Pitch 90 turns forward to down; yaw 90 then leaves down alone.
    expectNear(t.forward(), {0, -1, 0});
    // Right (x) is untouched by pitch, then yaw 90 turns it to -z.
    expectNear(t.right(), {0, 0, -1});
    t.setEulerAngles({0, 90, 90});
    // Roll 90 turns right to up; yaw leaves up alone, forward becomes +x.
    expectNear(t.right(), {0, 1, 0});
    expectNear(t.forward(), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPose)
{
    Transform& parent = make("parent");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("child");
    child.setPosition({1, 2, 3});
    child.setEulerAngles({0, 30, 0});

    // By default the world pose must survive, and the parent's scale 2 leaves 1 / 2 = 0.5 as the
    // local scale.
    child.setParent(&parent);
    expectNear(child.position(), {1, 2, 3});
    expectNear(child.eulerAngles(), {0, 30, 0}, ANGLE_TOLERANCE);
    expectNear(child.lossyScale(), {1, 1, 1});
    expectNear(child.localScale(), {0.5f, 0.5f, 0.5f});

    // Moving the parent carries the child.
    parent.setPosition({10, 5, 0});
    // Only the height of the parent changed, by 5, so the child's goes from 2 to 7.
    expectNear(child.position(), {1, 7, 3});

    // Captured before detaching, because with the local pose kept this value becomes the world
    // position, here (-1.5, 1, -4.5).
    const Vector3 local = child.localPosition();
    child.setParent(nullptr, false);
    expectNear(child.position(), local);
    EXPECT_EQ(child.parent(), nullptr);

    // Refused: a cycle.
    child.setParent(&parent);
    parent.setParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "cannot parent"));
}

TEST_F(TransformTest, InverseTransformsUndoTheForwardOnes)
{
    Transform& root = make("root");
    root.setPosition({3, -1, 2});
    root.setEulerAngles({10, 20, 30});
    // The scale differs per axis and the leaf below is rotated, so the combined matrix holds
    // shear; the point and vector round trips therefore depend on a true matrix inverse.
    root.setLocalScale({2, 3, 0.5f});
    Transform& leaf = make("leaf", &root);
    leaf.setLocalPosition({1, 1, 1});
    leaf.setLocalEulerAngles({-40, 15, 5});
    leaf.setLocalScale({1.5f, 1, 2});

    const Vector3 samples[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 7}};
    for (const Vector3& p : samples) {
        expectNear(leaf.inverseTransformPoint(leaf.transformPoint(p)), p);
        expectNear(leaf.inverseTransformDirection(leaf.transformDirection(p)), p);
        expectNear(leaf.inverseTransformVector(leaf.transformVector(p)), p);
        // Spells out the order by hand: scale, rotate, then offset in the leaf, and the result
        // goes through root.
        expectNear(
            leaf.transformPoint(p),
            root.transformPoint(leaf.localPosition() + leaf.localRotation() * Vector3::scale(leaf.localScale(), p)));
    }
    // Directions ignore scale; vectors do not.
    EXPECT_NEAR(leaf.transformDirection({0, 0, 1}).magnitude(), 1.0f, POSITION_TOLERANCE);
    expectNear(leaf.worldToLocalMatrix().multiplyPoint3x4(leaf.position()), {0, 0, 0});
}

TEST_F(TransformTest, ChildrenSiblingOrderAndPaths)
{
    Transform& root = make("root");
    Transform& a = make("a", &root);
    Transform& b = make("b", &root);
    Transform& c = make("c", &b);
    EXPECT_EQ(root.find("b/c"), &c);
    EXPECT_EQ(root.find("a"), &a);
    EXPECT_EQ(root.find("c"), nullptr) << "find looks at direct children only";
    EXPECT_EQ(root.find(""), nullptr);
    EXPECT_EQ(&c.root(), &root);
    EXPECT_TRUE(c.isChildOf(root));
    EXPECT_FALSE(root.isChildOf(c));

    // The order becomes b, a, which puts a at index 1; the -5 below is clamped to 0 and puts a
    // first again.
    b.setAsFirstSibling();
    EXPECT_EQ(root.getChild(0), &b);
    EXPECT_EQ(a.getSiblingIndex(), 1);
    a.setSiblingIndex(-5);
    EXPECT_EQ(root.getChild(0), &a);
    // There are two children, so index 2 is the first one out of range.
    EXPECT_EQ(root.getChild(2), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "out of range"));
}

TEST_F(TransformTest, MovesRotationsAndLookAt)
{
    Transform& t = make("t");
    t.setEulerAngles({0, 90, 0});
    t.translate({0, 0, 1}); // along its own forward, +x
    expectNear(t.position(), {1, 0, 0});
    t.translate({0, 0, 1}, Space::World);
    expectNear(t.position(), {1, 0, 1});
    // This overload takes an axis and an angle: yaw goes from 90 to 180, so forward turns from +x
    // to -z.
    t.rotate({0, 1, 0}, 90, Space::World);
    expectNear(t.forward(), {0, 0, -1});
    t.rotate({90, 0, 0}); // local pitch: forward goes down
    expectNear(t.forward(), {0, -1, 0});

    t.setPosition({0, 0, 0});
    t.lookAt(Vector3{0, 0, -5});
    expectNear(t.forward(), {0, 0, -1});
    expectNear(t.up(), {0, 1, 0});
    t.lookAt(Vector3{0, 0, 0}); // at itself: unchanged
    expectNear(t.forward(), {0, 0, -1});
}

TEST_F(TransformTest, ChangesMarkTheWholeSubtree)
{
    Transform& root = make("root");
    Transform& child = make("child", &root);
    Transform& grandchild = make("grandchild", &child);
    (void)grandchild.position();
    // The read above left the caches fresh, so the first move finds them clean and the second
    // finds them stale; the version must grow in both cases.
    const auto before = grandchild.changeVersion();
    root.setPosition({0, 1, 0});
    const auto afterFirst = grandchild.changeVersion();
    EXPECT_GT(afterFirst, before);
    root.setPosition({0, 2, 0}); // subtree already stale: still bumped
    EXPECT_GT(grandchild.changeVersion(), afterFirst);
    expectNear(grandchild.position(), {0, 2, 0});
    const auto stillVersion = root.changeVersion();
    grandchild.setLocalPosition({1, 0, 0});
    EXPECT_EQ(root.changeVersion(), stillVersion) << "a child's change leaves its parent alone";
}

TEST_F(TransformTest, NonFiniteValuesAreRefused)
{
    Transform& t = make("t");
    t.setPosition({1, 2, 3});
    // One bad component is enough for the whole value to be refused, so y and z do not become 0
    // either.
    t.setLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    expectNear(t.position(), {1, 2, 3});
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Transform::setLocalPosition"));
}

} // namespace

namespace {

TEST_F(TransformTest, AUnitRotationIsKeptBitForBitAndOthersAreNormalised)
{
    // A saved rotation reads back as written; normalising it again would move its last bits.
    Transform& t = make("Root");
    int wouldChange = 0;
    for (int degrees = 1; degrees < 360; degrees += 7) {
        const Quaternion q = Quaternion::angleAxis(static_cast<float>(degrees), Vector3{0.3f, 0.8f, 0.5f}.normalized());
        const Quaternion again = Quaternion::normalize(q);
        // Counts the samples that a second normalize would alter; without one, the exact
        // comparison would pass even if the setter always normalised.
        wouldChange += (again.x != q.x || again.y != q.y || again.z != q.z || again.w != q.w) ? 1 : 0;
        // The object has no parent, so the value reaches setLocalRotation unchanged and no product
        // with a parent rotation adds rounding.
        t.setRotation(q);
        const Quaternion r = t.rotation();
        EXPECT_TRUE(r.x == q.x && r.y == q.y && r.z == q.z && r.w == q.w) << degrees << " degrees";
    }
    EXPECT_GT(wouldChange, 0) << "some of these rotations are not fixed points of normalize";

    // Squared length 4 is far outside the tolerance, so the value is divided by its length 2 and y
    // reads 1.
    t.setRotation(Quaternion{0.0f, 2.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(t.rotation().y, 1.0f);
}

} // namespace
