#include "creatures/SurThirdPersonControl.h"

#include "creatures/SurCharacterTestSupport.h"
#include "creatures/SurRagdoll.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float DT = 0.02f;

void run(float seconds)
{
    for (int i = 0; i < static_cast<int>(std::lround(seconds / DT)); ++i) {
        Engine::step(DT);
    }
}

class SurThirdPersonControlTest : public ::testing::Test {
protected:
    GameObject* root = nullptr;
    SurThirdPersonControl* body = nullptr;
    sur_test::FakeAgent* agent = nullptr;
    engine::Animator* an = nullptr;

    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }

    /// A character with a fake agent (unless withoutAgent) and the test controller.
    void make(CachedPrefabCode code, bool withAgent = true, bool withChest = true, bool withRagdoll = false)
    {
        root = GameObject::create("Bogmaw");
        root->setActive(false);
        GameObject* hips = sur_test::child(root, "Hips", Vector3(0, 1, 0));
        GameObject* spineBone = sur_test::child(hips, "Spine", Vector3(0, 0.2f, 0));
        GameObject* upper = spineBone;
        std::vector<std::string> bones = {"Hips", "Spine", "Head", "LeftUpperArm", "RightUpperArm", "RightHand"};
        if (withChest) {
            upper = sur_test::child(spineBone, "Chest", Vector3(0, 0.2f, 0));
            bones.emplace_back("Chest");
        }
        sur_test::child(upper, "Head", Vector3(0, 0.3f, 0));
        sur_test::child(upper, "LeftUpperArm", Vector3(-0.2f, 0.15f, 0));
        GameObject* rightArm = sur_test::child(upper, "RightUpperArm", Vector3(0.2f, 0.15f, 0));
        GameObject* hand = sur_test::child(rightArm, "RightHand", Vector3(0.1f, -0.1f, 0.45f));
        barrel = sur_test::child(hand, "Barrel", Vector3(0, 0.05f, 0.1f));
        an = root->addComponent<engine::Animator>();
        an->setRuntimeAnimatorController(sur_test::controller());
        an->setAvatar(sur_test::avatar(bones));
        if (withAgent) {
            agent = root->addComponent<sur_test::FakeAgent>();
        }
        if (withRagdoll) {
            root->addComponent<SurRagdoll>();
        }
        body = root->addComponent<SurThirdPersonControl>();
        body->renderModel = code;
        root->setActive(true);
    }
    GameObject* barrel = nullptr;
};

TEST_F(SurThirdPersonControlTest, BlendTreeParametersFollowTheAgentsVelocity)
{
    struct Case {
        Vector3 velocity;
        float forward;
        float turn;
    };
    // Straight sideways (local z exactly 0) and straight back (local x exactly 0) are no turn.
    const Case cases[] = {
        {Vector3(0, 0, 2), 1.0f, 0.0f},
        {Vector3(3, 0, 3), std::sqrt(0.5f), engine::Mathf::PI / 4.0f},
        {Vector3(-1, 0, 1), std::sqrt(0.5f), -engine::Mathf::PI / 4.0f},
        {Vector3(1, 0, 0), 0.0f, 0.0f},
        {Vector3(0, 0, -1), -1.0f, 0.0f},
        {Vector3(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        make(CachedPrefabCode::Bogmaw);
        agent->velocity = c.velocity;
        run(2.0f);
        EXPECT_NEAR(body->getForwardAmount(), c.forward, 1e-4f);
        EXPECT_NEAR(body->_turnAmount, c.turn, 1e-4f);
        EXPECT_NEAR(an->getFloat("Forward"), c.forward, 1e-3f);
        EXPECT_NEAR(an->getFloat("Turn"), c.turn, 1e-3f);
        EXPECT_TRUE(an->getBool("OnGround"));
        EXPECT_FALSE(an->getBool("Crouch"));
        EXPECT_NEAR(std::fabs(an->getFloat("JumpLeg")), std::fabs(c.forward), 1e-4f);
        EXPECT_EQ(an->getFloat("Jump"), 0.0f);
        // The agent turns the character, never the body.
        EXPECT_EQ(root->transform().rotation(), Quaternion::identity());
        Engine::reset();
    }
}

TEST_F(SurThirdPersonControlTest, ForwardIsDampedOverATenthOfASecond)
{
    make(CachedPrefabCode::Bogmaw);
    agent->velocity = Vector3(0, 0, 1);
    Engine::step(DT);
    const float first = an->getFloat("Forward");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.5f);
    run(0.5f);
    EXPECT_GT(an->getFloat("Forward"), 0.95f);
}

TEST_F(SurThirdPersonControlTest, FourLeggedBodiesSwitchLoopsByAgentSpeed)
{
    for (CachedPrefabCode code : {CachedPrefabCode::NewHumanoidal_Tiger, CachedPrefabCode::NewHumanoidal_Elephant}) {
        make(code);
        EXPECT_FALSE(body->hasHumanoidalBlendtree());
        EXPECT_EQ(body->getDefaultStateName(), "TigerIdle");
        run(0.1f);
        EXPECT_EQ(body->sPlayingFullBody, "TigerIdle");
        agent->velocity = Vector3(0, 0, 0.02f);
        run(0.5f);
        EXPECT_EQ(body->sPlayingFullBody, "TigerWalk");
        EXPECT_TRUE(an->getCurrentAnimatorStateInfo(0).isName("TigerWalk"));
        // Asking again for the loop that plays does not restart it.
        const float before = an->getCurrentAnimatorStateInfo(0).normalizedTime;
        body->playAnimFullBodyLoop("TigerWalk");
        Engine::step(DT);
        EXPECT_GT(an->getCurrentAnimatorStateInfo(0).normalizedTime, before);
        // No blend-tree parameters for these bodies.
        EXPECT_EQ(an->getFloat("Forward"), 0.0f);
        Engine::reset();
    }
    for (CachedPrefabCode code : {CachedPrefabCode::Bogmaw, CachedPrefabCode::NotSet, CachedPrefabCode::Wolf}) {
        make(code);
        EXPECT_TRUE(body->hasHumanoidalBlendtree());
        EXPECT_EQ(body->getDefaultStateName(), "Grounded");
        Engine::reset();
    }
}

TEST_F(SurThirdPersonControlTest, RotateTowardsTurnsAtThreeRadiansPerSecond)
{
    make(CachedPrefabCode::Bogmaw);
    Engine::step(DT);
    // A point straight to the right, above the character: the height does not count.
    const float angle = body->rotateTowards(Vector3(5, 7, 0), 1.0f);
    EXPECT_NEAR(angle, 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::angle(root->transform().forward(), Vector3::forward()), 3.0f * DT * engine::Mathf::Rad2Deg,
                1e-3f);
    EXPECT_NEAR(body->rotateTowards(Vector3(5, 0, 0), 2.0f), 90.0f - 3.0f * DT * engine::Mathf::Rad2Deg, 1e-3f);
    EXPECT_NEAR(Vector3::angle(root->transform().forward(), Vector3::forward()), 9.0f * DT * engine::Mathf::Rad2Deg,
                1e-3f);
    // Within reach it lands on the direction.
    body->rotateTowards(root->transform().position() + Quaternion::euler(0, 12, 0) * Vector3::forward(), 1.0f);
    EXPECT_NEAR(root->transform().eulerAngles().y, 12.0f, 1e-3f);
}

TEST_F(SurThirdPersonControlTest, RotateTowardsRefusesWhileRagdolled)
{
    make(CachedPrefabCode::Bogmaw, true, true, true);
    auto* ragdoll = root->getComponent<SurRagdoll>();
    Engine::step(DT);
    ASSERT_TRUE(body->_ragdoll);
    ragdoll->RagdollIn();
    const Quaternion before = root->transform().rotation();
    EXPECT_EQ(body->rotateTowards(Vector3(5, 0, 0), 1.0f), SurThirdPersonControl::NOT_TURNED);
    EXPECT_EQ(root->transform().rotation(), before);
    EXPECT_TRUE(body->isRagdolled_AnyState());
}

TEST_F(SurThirdPersonControlTest, TorsoOneShotEndsOnItsLayerThenCoolsDown)
{
    make(CachedPrefabCode::Bogmaw);
    engine::LogCapture log;
    run(0.1f);
    body->playAnimTorso("Swing");
    EXPECT_TRUE(body->bPlayingOnceTorso);
    // Swing lasts 0.5 s; it is over only once it has ended and the fade into it is done.
    run(0.4f);
    EXPECT_TRUE(body->bPlayingOnceTorso);
    float doneAt = -1.0f;
    for (float t = 0.0f; t < 1.0f && doneAt < 0.0f; t += DT) {
        Engine::step(DT);
        if (!body->bPlayingOnceTorso) {
            doneAt = t;
        }
    }
    ASSERT_GE(doneAt, 0.0f);
    EXPECT_TRUE(log.contains("Torso anim done!"));
    EXPECT_FLOAT_EQ(body->actionAnimCooldown, SurThirdPersonControl::ACTION_COOLDOWN);
    // The next melee may start (cooldown below 0) no sooner than 0.25 s later.
    int frames = 0;
    while (body->actionAnimCooldown >= 0.0f) {
        Engine::step(DT);
        ++frames;
    }
    EXPECT_GE(static_cast<float>(frames) * DT, SurThirdPersonControl::ACTION_COOLDOWN - 1e-4f);
    EXPECT_LE(frames, 14);
    run(0.2f);
    EXPECT_TRUE(an->getCurrentAnimatorStateInfo(1).isName("TorsoNone"));
    EXPECT_TRUE(agent->switches.empty());
}

TEST_F(SurThirdPersonControlTest, FullBodyOneShotHoldsTheAgentUntilItHasEnded)
{
    make(CachedPrefabCode::Bogmaw);
    engine::LogCapture log;
    run(0.1f);
    body->playAnimFullBodyOnce("Kick");
    run(0.3f);
    EXPECT_FALSE(agent->bAgentOn);
    EXPECT_EQ(agent->switches.size(), 15U); // once a frame while it plays
    run(0.5f);
    EXPECT_FALSE(body->bPlayingOnceFullBody);
    EXPECT_TRUE(agent->bAgentOn);
    EXPECT_TRUE(log.contains("Fullbody anim done!"));
    run(0.3f);
    EXPECT_TRUE(an->getCurrentAnimatorStateInfo(0).isName("Grounded.Grounded"));

    // A one-shot that leaves its state by itself is never seen ending: the agent stays off.
    body->playAnimFullBodyOnce("Dodge");
    run(1.5f);
    EXPECT_TRUE(body->bPlayingOnceFullBody);
    EXPECT_FALSE(agent->bAgentOn);
}

TEST_F(SurThirdPersonControlTest, TorsoPoseChangesOnlyWhenNewOrRefreshed)
{
    make(CachedPrefabCode::Bogmaw);
    run(0.1f);
    body->actionAnimCooldown = -1.0f;
    body->setDefaultTorsoAnim(DefaultTorsoAnim::TorsoNone, false);
    EXPECT_EQ(body->actionAnimCooldown, -1.0f);
    body->setDefaultTorsoAnim(DefaultTorsoAnim::TorsoPistolIdle, false);
    EXPECT_EQ(body->getDefaultTorsoAnimName(), "TorsoPistolIdle");
    EXPECT_EQ(body->actionAnimCooldown, SurThirdPersonControl::ACTION_COOLDOWN);
    run(0.5f);
    EXPECT_TRUE(an->getCurrentAnimatorStateInfo(1).isName("TorsoPistolIdle"));
    body->actionAnimCooldown = -1.0f;
    body->setDefaultTorsoAnim(DefaultTorsoAnim::TorsoPistolIdle, true);
    EXPECT_EQ(body->actionAnimCooldown, SurThirdPersonControl::ACTION_COOLDOWN);
}

TEST_F(SurThirdPersonControlTest, AnimatorQueriesAnswerFalseWithoutTheLayer)
{
    make(CachedPrefabCode::Bogmaw);
    run(0.1f);
    EXPECT_TRUE(body->isAnimPlaying(0));
    EXPECT_FALSE(body->isAnimPlaying(2));
    EXPECT_FALSE(body->isAnimPlaying(-1));
    EXPECT_FALSE(body->AnimatorIsFinished(engine::Animator::stringToHash("TorsoNone"), 5));
    body->playAnimTorso("Swing");
    run(1.0f);
    EXPECT_TRUE(body->AnimatorIsFinished(engine::Animator::stringToHash("Swing"), 1) || !body->bPlayingOnceTorso);
}

TEST_F(SurThirdPersonControlTest, AimBendsTheBarrelOntoTheTarget)
{
    for (bool bChest : {true, false}) {
        make(CachedPrefabCode::Bogmaw, true, bChest);
        run(0.1f);
        body->curWeaponBarrel = &barrel->transform();
        const Vector3 target(1.5f, 3.5f, 8.0f);
        const auto aimError = [&] {
            return Vector3::angle(barrel->transform().forward(), target - barrel->transform().position());
        };
        const float before = aimError();
        EXPECT_GT(before, 15.0f);
        body->aimAt(target);
        EXPECT_LT(aimError(), 2.0f) << "chest " << bChest;
        // The bend sits in the upper-body bones, never in the root.
        EXPECT_EQ(root->transform().rotation(), Quaternion::identity());
        Engine::reset();
    }
    // Without a barrel nothing moves.
    make(CachedPrefabCode::Bogmaw);
    run(0.1f);
    const Quaternion arm = an->getBoneTransform(engine::HumanBodyBones::RightUpperArm)->rotation();
    body->aimAt(Vector3(0, 10, 10));
    EXPECT_EQ(an->getBoneTransform(engine::HumanBodyBones::RightUpperArm)->rotation(), arm);
}

TEST_F(SurThirdPersonControlTest, AimsWhereTheCameraLooks)
{
    make(CachedPrefabCode::Bogmaw);
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag(engine::Camera::MAIN_CAMERA_TAG);
    cam->transform().setPosition(Vector3(0, 1.6f, -1));
    cam->addComponent<engine::Camera>();
    GameObject* wall = GameObject::create("Wall");
    wall->transform().setPosition(Vector3(0, 1.6f, 6));
    wall->addComponent<engine::BoxCollider>()->setSize(Vector3(10, 10, 1));
    run(0.1f);
    body->curWeaponBarrel = &barrel->transform();
    body->updateAiming();
    const Vector3 hitPoint(0, 1.6f, 5.5f);
    EXPECT_LT(Vector3::angle(barrel->transform().forward(), hitPoint - barrel->transform().position()), 2.0f);
}

TEST_F(SurThirdPersonControlTest, BowPosesPullTheRightHandOntoTheString)
{
    make(CachedPrefabCode::Bogmaw);
    GameObject* bowObject = GameObject::create("Bow");
    bowObject->transform().setRotation(Quaternion::euler(0, 90, 0));
    auto* bow = bowObject->addComponent<sur_test::FakeBow>();
    bow->center = Vector3(0.3f, 1.4f, 0.4f);
    body->currentBow = bow;
    body->ofs_bow_up = 0.05f;
    body->setDefaultTorsoAnim(DefaultTorsoAnim::TorsoPistolIdle, false);
    Engine::step(DT);
    EXPECT_EQ(an->getIKPositionWeight(engine::AvatarIKGoal::RightHand), 1.0f);
    EXPECT_TRUE(Vector3::approximatelyEqual(an->getIKPosition(engine::AvatarIKGoal::RightHand),
                                            bow->center + Vector3::right() * 0.15f + Vector3::up() * 0.05f));
    EXPECT_EQ(an->getIKRotationWeight(engine::AvatarIKGoal::RightHand), 0.0f);
    body->setDefaultTorsoAnim(DefaultTorsoAnim::TorsoNone, false);
    Engine::step(DT);
    EXPECT_EQ(an->getIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f);
    body->setDefaultTorsoAnim(DefaultTorsoAnim::TorsoPistolAim, false);
    body->currentBow = nullptr;
    Engine::step(DT);
    EXPECT_EQ(an->getIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f);
}

TEST_F(SurThirdPersonControlTest, LateAimOlderThanASecondIsIgnored)
{
    make(CachedPrefabCode::Bogmaw);
    run(0.1f);
    // Straight behind: 3 rad/s cannot finish the half turn within the second.
    body->setLateAimTarget(Vector3(0.01f, 1, -10));
    run(1.1f);
    const Quaternion after = root->transform().rotation();
    const float left = Vector3::angle(root->transform().forward(), Vector3(0.01f, 0, -10));
    EXPECT_NEAR(left, 180.0f - 3.0f * 1.0f * engine::Mathf::Rad2Deg, 4.0f);
    run(0.5f);
    EXPECT_EQ(root->transform().rotation(), after);
}

TEST(SurThirdPersonControlStatics, ClampAngleKeepsTheTurnAndConstants)
{
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {10, -30, 30, 10},     {50, -30, 30, 30}, {-50, -30, 30, -30}, {370, -30, 30, 370}, {400, -30, 30, 390},
        {-350, -30, 30, -350}, {200, 0, 90, 90},  {300, 0, 90, 360},   {-90, 0, 90, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SurThirdPersonControl::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
    }
    EXPECT_EQ(SurThirdPersonControl::JumpPower, 5.0f);
    EXPECT_EQ(SurThirdPersonControl::AirSpeed, 5.0f);
    EXPECT_EQ(SurThirdPersonControl::AirControl, 2.0f);
    EXPECT_EQ(SurThirdPersonControl::StationaryTurnSpeed, 180.0f);
    EXPECT_EQ(SurThirdPersonControl::MovingTurnSpeed, 360.0f);
    EXPECT_EQ(SurThirdPersonControl::RunCycleLegOffset, 0.2f);
    const SurThirdPersonControl fresh;
    EXPECT_TRUE(fresh._enabled);
    EXPECT_EQ(fresh.timeSinceLateAimTargetSet, 999.0f);
    EXPECT_EQ(fresh.ofs_bow_forward, 0.15f);
    EXPECT_EQ(fresh.getRootMoveEnabled(), RootMoveMode::Disabled);
}

} // namespace
