/*
 * Builds a small jointed skeleton in code and drives it through going limp, lying and getting up,
 * checking physics, animator and brain at each stage. The fixture's make() assembles the character
 * and runs its first frame, run() and standUp() move the engine on in fixed steps, and the tests
 * read the results straight from the ragdoll's public fields. Both work on the one global engine,
 * so each test starts and ends with a reset. The last two tests load finished character templates
 * instead and check that these hold the states, bones and bodies the code relies on.
 */
#include "creatures/SurRagdoll.h"

#include "creatures/SurCharacterTestSupport.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float DT = 0.02f;
// Height of the hips when built. Lying, the hips box is 0.15 thick and reaches 0.075 below its
// centre, so it starts 0.175 above the floor and has room to fall.
constexpr float HIPS_HEIGHT = 0.25f;

// Steps the engine through a span of game time. The count is rounded, not cut off, because a float
// quotient can land just under a whole number: 0.5 s gives 25 steps and 1.7 s gives 85.
void run(float seconds)
{
    for (int i = 0; i < static_cast<int>(std::lround(seconds / DT)); ++i) {
        Engine::step(DT);
    }
}

// Adds to the shared test controller's first layer two states whose names equal the ragdoll's
// default get-up names; the tests later look for these names on layer 0.
std::shared_ptr<engine::AnimatorController> controllerWithGetUps()
{
    using namespace engine::anim_test;
    auto c = sur_test::controller();
    for (const char* s : {"GetUp.GetUpFromBack", "GetUp.GetUpFromBelly"}) {
        c->layers[0]->states.push_back(state(s, 2.0f, false));
    }
    return c;
}

// The pointers stay null until make() is called. A test that needs ground calls floor() as well;
// the two that switch gravity off do without it.
class SurRagdollTest : public ::testing::Test {
protected:
    GameObject* root = nullptr;
    GameObject* hips = nullptr;
    SurRagdoll* ragdoll = nullptr;
    sur_test::RecordingBrain* brain = nullptr;
    SurThirdPersonControl* body = nullptr;
    // These two joints form a pair for the easing test: this one keeps automatic anchors, while
    // make() turns them off on fixedAnchorJoint.
    engine::CharacterJoint* spineJoint = nullptr;
    engine::CharacterJoint* fixedAnchorJoint = nullptr;
    engine::RigidBody* pouch = nullptr;

    void SetUp() override { Engine::reset(); }
    void TearDown() override
    {
        // Gravity is global and two tests set it to zero. Restoring it here also covers a test
        // that an ASSERT ended early.
        engine::Physics::setGravity(Vector3(0, -9.81f, 0));
        Engine::reset();
    }

    // The box is 1 high and centred at -0.5, so its top lies at y = 0. That is the height the root
    // is expected to reach after a get-up.
    static void floor()
    {
        GameObject* f = GameObject::create("Floor");
        f->transform().setPosition(Vector3(0, -0.5f, 0));
        f->addComponent<engine::BoxCollider>()->setSize(Vector3(20, 1, 20));
    }

    // Gives an object a box, a 5 kg body and, when connectTo is set, a joint to that object's
    // body. The connected object must already have its body, so make() builds from the hips
    // outwards. The joint pointer is written only when a joint is made.
    engine::RigidBody* part(GameObject* go, const Vector3& size, GameObject* connectTo,
                            engine::CharacterJoint** joint = nullptr)
    {
        go->addComponent<engine::BoxCollider>()->setSize(size);
        auto* rb = go->addComponent<engine::RigidBody>();
        rb->setMass(5.0f);
        if (connectTo != nullptr) {
            auto* j = go->addComponent<engine::CharacterJoint>();
            j->setConnectedBody(connectTo->getComponent<engine::RigidBody>());
            if (joint != nullptr) {
                *joint = j;
            }
        }
        return rb;
    }

    /// A lying skeleton whose hips are turned by `hipsEuler` (standing: head up, face +z).
    void make(const Vector3& hipsEuler)
    {
        root = GameObject::create("Bogmaw");
        // Kept inactive while it is assembled, so that the components start only once the
        // skeleton, the animator, the brain and the body control are all in place.
        root->setActive(false);
        hips = sur_test::child(root, "Hips", Vector3(0, HIPS_HEIGHT, 0));
        hips->transform().setLocalEulerAngles(hipsEuler);
        part(hips, Vector3(0.3f, 0.2f, 0.15f), nullptr);
        GameObject* spine = sur_test::child(hips, "Spine", Vector3(0, 0.25f, 0));
        part(spine, Vector3(0.3f, 0.2f, 0.15f), hips, &spineJoint);
        // The head's collider sits on a child named after it plus "_ColliderRotator".
        GameObject* head = sur_test::child(spine, "Head", Vector3(0, 0.25f, 0));
        head->addComponent<engine::RigidBody>()->setMass(2.0f);
        head->addComponent<engine::CharacterJoint>()->setConnectedBody(spine->getComponent<engine::RigidBody>());
        sur_test::child(head, "Head_ColliderRotator", Vector3())
            ->addComponent<engine::SphereCollider>()
            ->setRadius(0.1f);
        GameObject* left = sur_test::child(hips, "LeftUpperLeg", Vector3(-0.1f, -0.25f, 0));
        part(left, Vector3(0.08f, 0.25f, 0.1f), hips);
        GameObject* right = sur_test::child(hips, "RightUpperLeg", Vector3(0.1f, -0.25f, 0));
        part(right, Vector3(0.08f, 0.25f, 0.1f), hips, &fixedAnchorJoint);
        // Stands for a joint with a hand-set anchor, which the easing has to leave alone.
        fixedAnchorJoint->setAutoConfigureConnectedAnchor(false);
        // A body without any collider is never switched.
        pouch = sur_test::child(hips, "Pouch", Vector3(0, 0, 0.1f))->addComponent<engine::RigidBody>();
        // Made kinematic by hand, since the ragdoll won't do it. The first-frame test expects this
        // of each listed part, and the knock-down test expects it to remain so while the others go
        // limp.
        pouch->setIsKinematic(true);

        auto* an = root->addComponent<engine::Animator>();
        an->setRuntimeAnimatorController(controllerWithGetUps());
        an->setAvatar(sur_test::avatar({"Hips", "Spine", "Head", "LeftUpperLeg", "RightUpperLeg"}));
        brain = root->addComponent<sur_test::RecordingBrain>();
        ragdoll = root->addComponent<SurRagdoll>();
        body = root->addComponent<SurThirdPersonControl>();
        root->setActive(true);
        // Runs the first frame, in which the ragdoll collects its parts; before it the lists are
        // empty.
        Engine::step(DT);
    }

    engine::Animator& animator() const { return *root->getComponent<engine::Animator>(); }

    /// Releases the lying body and runs until the get-up blend has begun.
    void standUp()
    {
        ragdoll->setIsRagdolled(false);
        EXPECT_EQ(ragdoll->_state, RagdollState::WaitStablePosition);
        for (int i = 0; i < 100 && ragdoll->_state == RagdollState::WaitStablePosition; ++i) {
            Engine::step(DT);
        }
        ASSERT_EQ(ragdoll->_state, RagdollState::BlendToAnim);
    }
};

TEST_F(SurRagdollTest, FirstFrameMakesKinematicHitBoxes)
{
    make(Vector3(-90, 0, 0));
    const int hitbox = engine::LayerMask::nameToLayer("Hitbox");
    EXPECT_EQ(root->layer(), hitbox);
    for (const char* name : {"Hips", "Hips/Spine", "Hips/Spine/Head/Head_ColliderRotator", "Hips/LeftUpperLeg"}) {
        EXPECT_EQ(root->transform().find(name)->gameObject().layer(), hitbox) << name;
    }
    // Hips, spine, head, two legs and the pouch: a body counts as a part even without a collider
    // or a joint.
    EXPECT_EQ(ragdoll->_rigids.size(), 6U);
    for (const RigidComponent& p : ragdoll->_rigids) {
        EXPECT_TRUE(p.RigidBody->isKinematic()) << p.RigidBody->gameObject().name();
    }
    EXPECT_TRUE(spineJoint->enableProjection());
    EXPECT_EQ(ragdoll->_state, RagdollState::Animated);
    EXPECT_FALSE(ragdoll->isGettingUp());
}

TEST_F(SurRagdollTest, KnockedDownLiesStillThenGetsUpFromTheBack)
{
    floor();
    make(Vector3(-90, 0, 0)); // on the back, head towards -z
    // A torso animation is started first so that the check below can show that going limp ends it.
    // No step lies between the call and the checks, so the switch has to take effect at once.
    body->playAnimTorso("Swing");
    ragdoll->setIsRagdolled(true);
    EXPECT_TRUE(ragdoll->isRagdolledLying());
    EXPECT_FALSE(animator().isEnabled());
    EXPECT_FALSE(body->bPlayingOnceTorso);
    EXPECT_FALSE(hips->getComponent<engine::RigidBody>()->isKinematic());
    // The head's collider is on its rotator child: it is a part like the others.
    EXPECT_FALSE(
        root->transform().find("Hips/Spine/Head")->gameObject().getComponent<engine::RigidBody>()->isKinematic());
    EXPECT_TRUE(pouch->isKinematic());

    // It lies still and stays down until the brain releases it.
    run(2.0f);
    // The hips are already slow enough for a get-up, so the state check that follows shows that
    // rest alone doesn't start one.
    EXPECT_LT(hips->getComponent<engine::RigidBody>()->velocity().magnitude(), SurRagdoll::STABLE_HIPS_SPEED);
    EXPECT_EQ(ragdoll->_state, RagdollState::Ragdolled);
    EXPECT_LT(hips->transform().position().y, HIPS_HEIGHT);

    // Taken before the release: the root is later moved under the hips, and the hips themselves
    // must not move with it.
    const Vector3 lyingHips = hips->transform().position();
    standUp();
    EXPECT_TRUE(animator().isEnabled());
    EXPECT_TRUE(hips->getComponent<engine::RigidBody>()->isKinematic());
    // The root stands under the hips on the floor, facing from the head towards the hips.
    EXPECT_NEAR(root->transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(root->transform().position().x, lyingHips.x, 0.02f);
    EXPECT_NEAR(root->transform().position().z, lyingHips.z, 0.02f);
    // The head points to -z, so from head to hips is +z. A dot product above 0.95 allows about 18
    // degrees of error.
    EXPECT_GT(Vector3::dot(root->transform().forward(), Vector3::forward()), 0.95f);
    EXPECT_TRUE(Vector3::approximatelyEqual(hips->transform().position(), lyingHips, 0.02f));
    // The blend began during the last step of standUp(); the animator gets one more step before
    // its current state is read.
    Engine::step(DT);
    EXPECT_TRUE(animator().getCurrentAnimatorStateInfo(0).isName("GetUp.GetUpFromBack"));

    // 0.5 s of blend, then 1.7 s of waiting, then the brain hears of it once.
    run(0.5f);
    EXPECT_EQ(ragdoll->_state, RagdollState::Animated);
    EXPECT_TRUE(ragdoll->isGettingUp());
    run(1.6f);
    EXPECT_TRUE(brain->getUps.empty());
    run(0.2f);
    ASSERT_EQ(brain->getUps.size(), 1U);
    // The character went down at the origin, so the distance reported to the brain equals the
    // length of the root's final position.
    EXPECT_EQ(brain->getUps[0].from, Vector3());
    EXPECT_NEAR(brain->getUps[0].distance, root->transform().position().magnitude(), 1e-4f);
    EXPECT_FALSE(ragdoll->isGettingUp());
    EXPECT_GT(ragdoll->timeSinceLastGetUp, 0.0f);
}

TEST_F(SurRagdollTest, GetsUpFromTheBellyFacingFromHipsToHead)
{
    floor();
    make(Vector3(90, 90, 0)); // face down, head towards +x
    ragdoll->RagdollIn();
    run(1.5f);
    standUp();
    // On the belly the direction is reversed, from hips to head. The head points to +x here, so
    // the root must face +x.
    EXPECT_GT(Vector3::dot(root->transform().forward(), Vector3::right()), 0.95f);
    Engine::step(DT);
    EXPECT_TRUE(animator().getCurrentAnimatorStateInfo(0).isName("GetUp.GetUpFromBelly"));
}

TEST_F(SurRagdollTest, KnockedDownAgainWhileGettingUp)
{
    floor();
    make(Vector3(-90, 0, 0));
    ragdoll->RagdollIn();
    run(1.5f);
    standUp();
    run(0.2f);
    // Ten steps into the 0.5 s blend the wait is set but still whole, as it counts down only after
    // the blend.
    EXPECT_EQ(ragdoll->extraWaitGettingUp, SurRagdoll::EXTRA_GET_UP_WAIT);
    ragdoll->RagdollIn();
    EXPECT_EQ(ragdoll->_state, RagdollState::Ragdolled);
    EXPECT_FALSE(animator().isEnabled());
    // The wait that was running stops counting while the body is down.
    run(1.5f);
    EXPECT_EQ(ragdoll->extraWaitGettingUp, SurRagdoll::EXTRA_GET_UP_WAIT);
    EXPECT_TRUE(body->isRagdolled_AnyState());
    EXPECT_TRUE(brain->getUps.empty());
    standUp();
    // Runs 2.3 s against the 2.2 s needed. One report in total means that the interrupted get-up
    // was never announced, neither late nor in addition.
    run(0.5f + SurRagdoll::EXTRA_GET_UP_WAIT + 0.1f);
    EXPECT_EQ(brain->getUps.size(), 1U);
}

TEST_F(SurRagdollTest, WithoutAFloorTheRootGoesToHipsHeight)
{
    // Switched off before the skeleton exists, so the limp body hovers and its hips count as
    // resting without any ground. With no floor to find below, the root takes the height of the
    // hips.
    engine::Physics::setGravity(Vector3());
    make(Vector3(-90, 0, 0));
    ragdoll->RagdollIn();
    Engine::step(DT);
    const float hipsY = hips->transform().position().y;
    standUp();
    EXPECT_NEAR(root->transform().position().y, hipsY, 1e-3f);
}

TEST_F(SurRagdollTest, OnlyJointsWithAutoAnchorsAreEased)
{
    floor();
    make(Vector3(-90, 0, 0));
    // The limits are read before going limp, as the rest values that the easing has to return to.
    const float fixedLow = fixedAnchorJoint->lowTwistLimit();
    const float spineHigh = spineJoint->highTwistLimit();
    ragdoll->RagdollIn();
    // The loose limits of ±177 degrees and the switched-off automatic anchor are expected right
    // after the call, before any step.
    EXPECT_FLOAT_EQ(spineJoint->highTwistLimit(), SurRagdoll::JOINT_EASE_LOOSE_LIMIT);
    EXPECT_FLOAT_EQ(spineJoint->lowTwistLimit(), -SurRagdoll::JOINT_EASE_LOOSE_LIMIT);
    EXPECT_FALSE(spineJoint->autoConfigureConnectedAnchor());
    Engine::step(DT);
    const float easing = spineJoint->swing1Limit();
    EXPECT_LT(easing, SurRagdoll::JOINT_EASE_LOOSE_LIMIT);
    EXPECT_GT(easing, spineJoint->swing2Limit() - 1.0f);
    // With the step above this covers 0.22 s, still inside the 0.3 s easing. Checking at each step
    // would reveal even a passing change to the fixed joint.
    for (int i = 0; i < 10; ++i) {
        Engine::step(DT);
        EXPECT_EQ(fixedAnchorJoint->lowTwistLimit(), fixedLow);
    }
    run(0.3f);
    // Compared exactly: the easing must end on the stored limit itself, not merely near it, or
    // repeated falls would let the joint drift.
    EXPECT_EQ(spineJoint->highTwistLimit(), spineHigh);
    EXPECT_TRUE(spineJoint->autoConfigureConnectedAnchor());
    EXPECT_FALSE(fixedAnchorJoint->autoConfigureConnectedAnchor());
}

TEST_F(SurRagdollTest, PushesOnlyWhileLimpAndFindsItsOwnParts)
{
    engine::Physics::setGravity(Vector3());
    make(Vector3(-90, 0, 0));
    engine::RigidBody* hipsBody = hips->getComponent<engine::RigidBody>();
    // While animated the push must be ignored. With gravity off, any speed found on the hips could
    // only come from it.
    ragdoll->AddExtraMove(Vector3(1, 1, 0));
    run(0.1f);
    EXPECT_EQ(hipsBody->velocity(), Vector3());
    ragdoll->RagdollIn();
    // Only the horizontal part counts: x gives 2 × 5 / 100 = 0.1 m/s, and the 7 in y is dropped.
    ragdoll->AddExtraMove(Vector3(2, 7, 0));
    EXPECT_NEAR(hipsBody->velocity().x, 2.0f * 5.0f / 100.0f, 1e-4f);
    EXPECT_NEAR(hipsBody->velocity().y, 0.0f, 1e-4f);

    // Brings the colliders in line with the transforms before the ray queries, as no step has run
    // since the body went limp.
    engine::Physics::syncTransforms();
    engine::RaycastHit hit;
    EXPECT_TRUE(ragdoll->Raycast(engine::Ray(Vector3(0, 3, 0), Vector3::down()), hit, 10.0f));
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_TRUE(hit.transform()->isChildOf(root->transform()));
    // Five units to the side the ray meets no part. The hit still holds the earlier result, so the
    // null collider afterwards proves that a miss clears it.
    EXPECT_FALSE(ragdoll->Raycast(engine::Ray(Vector3(5, 3, 0), Vector3::down()), hit, 10.0f));
    EXPECT_EQ(hit.collider, nullptr);
}

// Uses no fixture, so it resets the engine itself. The log capture starts before the template is
// loaded, so loading problems count towards the zero errors and warnings expected at the end.
TEST(HumanoidContent, BogmawFallsAndStandsUpFromItsTemplate)
{
    Engine::reset();
    engine::LogCapture log;
    GameObject* f = GameObject::create("Floor");
    f->transform().setPosition(Vector3(0, -0.5f, 0));
    f->addComponent<engine::BoxCollider>()->setSize(Vector3(20, 1, 20));
    const GameObject* tpl = engine::Resources::loadTemplate("templates/Humanoid_Bogmaw");
    ASSERT_NE(tpl, nullptr);
    GameObject* go = engine::Object::instantiate(tpl, Vector3(1, 0, 2), Quaternion::identity());
    go->setActive(true);
    auto* body = go->getComponent<SurThirdPersonControl>();
    auto* ragdoll = go->getComponent<SurRagdoll>();
    auto* an = go->getComponent<engine::Animator>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_NE(an, nullptr);
    EXPECT_EQ(body->renderModel, CachedPrefabCode::Bogmaw);
    Engine::step(DT);
    EXPECT_EQ(an->getCurrentAnimatorStateInfo(0).fullPathHash,
              engine::Animator::stringToHash("Base Layer.Grounded.Grounded"));
    for (const char* s : {"TorsoNone", "TorsoPistolAim", "TorsoPistolIdle"}) {
        EXPECT_TRUE(an->hasState(1, engine::Animator::stringToHash(s))) << s;
    }
    for (const char* s : {"GetUp.GetUpFromBack", "GetUp.GetUpFromBelly"}) {
        EXPECT_TRUE(an->hasState(0, engine::Animator::stringToHash(s))) << s;
    }
    for (engine::HumanBodyBones b :
         {engine::HumanBodyBones::Hips, engine::HumanBodyBones::Spine, engine::HumanBodyBones::Chest,
          engine::HumanBodyBones::Head, engine::HumanBodyBones::LeftUpperArm, engine::HumanBodyBones::RightUpperArm,
          engine::HumanBodyBones::RightHand, engine::HumanBodyBones::LeftUpperLeg,
          engine::HumanBodyBones::RightUpperLeg}) {
        EXPECT_NE(an->getBoneTransform(b), nullptr) << static_cast<int>(b);
    }
    EXPECT_EQ(ragdoll->_rigids.size(), 12U);

    ragdoll->RagdollIn();
    run(3.0f);
    engine::Transform* hipsBone = an->getBoneTransform(engine::HumanBodyBones::Hips);
    // Below 0.5 the character has really fallen; above 0 it hasn't sunk through the floor.
    EXPECT_LT(hipsBone->position().y, 0.5f);
    EXPECT_GT(hipsBone->position().y, 0.0f);
    ragdoll->RagdollOut();
    // One second has to hold both the wait for the hips to rest and the 0.5 s blend, which leaves
    // about 0.5 s for coming to rest. The extra wait that follows is run separately.
    run(1.0f);
    EXPECT_EQ(ragdoll->_state, RagdollState::Animated);
    EXPECT_NEAR(go->transform().position().y, 0.0f, 0.05f);
    run(SurRagdoll::EXTRA_GET_UP_WAIT);
    EXPECT_FALSE(ragdoll->isGettingUp());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    Engine::reset();
}

TEST(HumanoidContent, FourLeggedTemplatesIdleAndWalkByCode)
{
    struct Case {
        const char* name;
        CachedPrefabCode code;
    };
    for (const Case& c : {Case{"templates/Humanoid_Tiger", CachedPrefabCode::NewHumanoidal_Tiger},
                          Case{"templates/Humanoid_Elephant", CachedPrefabCode::NewHumanoidal_Elephant}}) {
        // Reset for each template, with a new log capture, so that objects and messages from one
        // can't affect the other.
        Engine::reset();
        engine::LogCapture log;
        const GameObject* tpl = engine::Resources::loadTemplate(c.name);
        ASSERT_NE(tpl, nullptr) << c.name;
        GameObject* go = engine::Object::instantiate(tpl, Vector3(), Quaternion::identity());
        go->setActive(true);
        auto* body = go->getComponent<SurThirdPersonControl>();
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_EQ(body->renderModel, c.code) << c.name;
        auto* an = go->getComponent<engine::Animator>();
        ASSERT_NE(an, nullptr) << c.name;
        EXPECT_TRUE(an->hasState(0, engine::Animator::stringToHash("TigerWalk"))) << c.name;
        // Fifteen steps without any movement order, after which the character must be idling. The
        // walk is checked only for being present in the controller.
        run(0.3f);
        EXPECT_TRUE(an->getCurrentAnimatorStateInfo(0).isName("TigerIdle")) << c.name;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << c.name;
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 0) << c.name;
    }
    Engine::reset();
}

} // namespace
