/*
 * Steps the engine frame by frame and compares transforms, weights and callback order with values
 * worked out by hand. The first two tests cover legacy clips: speed, cross-fading, blending,
 * disabling and unknown names. The last one builds a small humanoid arm and checks that inverse
 * kinematics runs after the animator's pass and before LateUpdate. Each test starts and ends with
 * an engine reset, so objects do not carry over.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorCallbacks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using namespace anim_test;

// An eighth of a second is exact in binary, so adding up frames brings no rounding error.
constexpr float FRAME = 0.125f;

struct LegacyAnimationTest : ::testing::Test {
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }

    Animation* make(Transform*& bone)
    {
        GameObject* g = GameObject::create("Fish");
        bone = &GameObject::create("Tail", &g->transform())->transform();
        auto* a = g->addComponent<Animation>();
        // Nothing plays until a test asks for it.
        a->playAutomatically = false;
        // Its wrap mode is left at Default, as is the component's, so this clip plays Once.
        a->addClip(slide("Swim", "Tail", Vector3::zero(), Vector3(1, 0, 0), 1.0f), "Swim");
        // Both keys are equal, so the height shows Flop's share of the blend directly: 2 times its
        // weight.
        a->addClip(slide("Flop", "Tail", Vector3(0, 2, 0), Vector3(0, 2, 0), 1.0f, WrapMode::Loop), "Flop");
        return a;
    }
};

TEST_F(LegacyAnimationTest, ClipAtHalfSpeedTakesTwiceAsLong)
{
    Transform* tail = nullptr;
    Animation* a = make(tail);
    ASSERT_TRUE(a->play("Swim"));
    a->getState("Swim")->speed = 0.5f;
    // After 15 frames the clip's time is 15 * 0.125 * 0.5 = 0.9375, just short of its length of 1;
    // the sixteenth frame reaches 1 and stops it.
    for (int frame = 1; frame <= 15; ++frame) {
        Engine::step(FRAME);
        EXPECT_TRUE(a->isPlaying("Swim")) << frame;
        EXPECT_NEAR(tail->localPosition().x, frame * FRAME * 0.5f, 1e-5f) << frame;
    }
    EXPECT_FLOAT_EQ(a->getState("Swim")->time, 15 * FRAME * 0.5f);
    EXPECT_FLOAT_EQ(a->getState("Swim")->length(), 1.0f);
    // A clip that plays once stops at its end, two seconds in.
    Engine::step(FRAME);
    EXPECT_FALSE(a->isPlaying("Swim"));
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(LegacyAnimationTest, CrossFadeMovesWeightsOverTheFadeAndStopsTheOldClip)
{
    Transform* tail = nullptr;
    Animation* a = make(tail);
    // A looping clip does not stop at its end, so the fade alone accounts for Swim stopping below.
    a->getState("Swim")->wrapMode = WrapMode::Loop;
    a->play("Swim");
    Engine::step(FRAME);
    a->crossFade("Flop", 0.5f);
    for (int frame = 1; frame <= 3; ++frame) {
        Engine::step(FRAME);
        const float in = a->getState("Flop")->weight;
        const float out = a->getState("Swim")->weight;
        // A fade of 0.5 seconds moves 2 per second, or 0.25 per frame: Flop stands at 0.25, 0.5
        // and 0.75 while Swim falls to 0.75, 0.5 and 0.25.
        EXPECT_FLOAT_EQ(in, frame * FRAME / 0.5f);
        EXPECT_FLOAT_EQ(in + out, 1.0f);
        EXPECT_NEAR(tail->localPosition().y, 2.0f * in, 1e-5f);
    }
    // The fourth frame completes the fade and disables Swim; the fifth shows that the result
    // holds.
    Engine::step(FRAME);
    Engine::step(FRAME);
    EXPECT_FALSE(a->isPlaying("Swim"));
    EXPECT_TRUE(a->isPlaying("Flop"));
    EXPECT_FLOAT_EQ(tail->localPosition().y, 2.0f);

    // Blend raises one clip's weight without stopping the other; disabling freezes the pose.
    a->blend("Swim", 1.0f, 0.0f);
    // A fade length of 0 sets the weight inside the call, so no step is needed before asking.
    EXPECT_TRUE(a->isPlaying("Swim"));
    EXPECT_TRUE(a->isPlaying("Flop"));
    a->setEnabled(false);
    const Vector3 frozen = tail->localPosition();
    Engine::step(FRAME);
    EXPECT_EQ(tail->localPosition(), frozen);

    LogCapture log;
    a->setEnabled(true);
    EXPECT_FALSE(a->play("Gallop"));
    a->crossFade("Gallop");
    // One warning per call: crossFade() returns on the unknown name before it reaches blend(),
    // which would warn again.
    EXPECT_EQ(static_cast<std::size_t>(log.count(LogLevel::Warning)), 2u);
    EXPECT_TRUE(a->isPlaying("Flop"));
}

// Humanoid: a right arm of two 0.5 m bones hanging from the shoulder, and a clip that puts the
// upper arm back to its rest rotation every pass.
struct IKRig {
    GameObject* root = nullptr;
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    Transform* hand = nullptr;
};

IKRig makeRig()
{
    IKRig rig;
    rig.root = GameObject::create("Bogmaw");
    Transform* hips = &GameObject::create("pelvis", &rig.root->transform())->transform();
    hips->setLocalPosition(Vector3(0, 1, 0));
    rig.upper = &GameObject::create("upperarm_r", hips)->transform();
    // With the pelvis at height 1 this puts the shoulder at (0.2, 1.5, 0); the arm hangs from
    // there to a hand at (0.2, 0.5, 0).
    rig.upper->setLocalPosition(Vector3(0.2f, 0.5f, 0));
    rig.lower = &GameObject::create("lowerarm_r", rig.upper)->transform();
    rig.lower->setLocalPosition(Vector3(0, -0.5f, 0));
    rig.hand = &GameObject::create("hand_r", rig.lower)->transform();
    rig.hand->setLocalPosition(Vector3(0, -0.5f, 0));
    return rig;
}

std::shared_ptr<Avatar> rigAvatar()
{
    auto avatar = std::make_shared<Avatar>();
    // Just these four bones are mapped, which is why the test expects null for the left hand.
    for (auto [human, bone] : {std::pair{"Hips", "pelvis"}, std::pair{"RightUpperArm", "upperarm_r"},
                               std::pair{"RightLowerArm", "lowerarm_r"}, std::pair{"RightHand", "hand_r"}}) {
        auto b = std::make_shared<HumanBone>();
        b->humanName = human;
        b->boneName = bone;
        avatar->humanBones.push_back(b);
    }
    return avatar;
}

// Shared by the components below, which the engine calls without arguments from the test. It must
// point to a live list whenever the engine steps while they exist.
std::vector<std::string>* trace = nullptr;

struct Body : Component, AnimatorCallbacks {
    Vector3 goal;
    void Update() override { trace->push_back("Update"); }
    void OnAnimatorMove() override { trace->push_back("Move"); }
    void OnAnimatorIK(int layer) override
    {
        trace->push_back("IK" + std::to_string(layer));
        // Looked up on each call because the test adds the Animator after this component.
        auto* a = gameObject().getComponent<Animator>();
        a->setIKPosition(AvatarIKGoal::RightHand, goal);
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    }
};

struct HandReader : Component {
    Transform* hand = nullptr;
    Vector3 seen;
    void LateUpdate() override
    {
        trace->push_back("LateUpdate");
        // Read here rather than after the step, to show that the solved arm is already in place
        // when LateUpdate runs.
        seen = hand->position();
    }
};

TEST_F(LegacyAnimationTest, IKGoalAppliesAfterTheAnimatorPassAndBeforeLateUpdate)
{
    std::vector<std::string> calls;
    trace = &calls;
    IKRig rig = makeRig();
    auto hold = std::make_shared<TransformCurve>();
    hold->path = "pelvis/upperarm_r";
    // With a single key, sampling gives the same rotation at any time, so the arm is reset before
    // each solve and cannot build on the last one.
    hold->times = {0.0f};
    hold->rotations = {Quaternion::identity()};
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Hold";
    clip->curves = {hold};
    auto c = std::make_shared<AnimatorController>();
    auto base = layer("Base Layer", {state("Idle", 1.0f, true, clip)});
    // No clip here: the layer is present to show that the callback comes once per layer, with its
    // index.
    auto torso = layer("Torso", {state("TorsoNone", 1.0f, true)});
    base->iKPass = true;
    torso->iKPass = true;
    c->layers = {base, torso};

    auto* body = rig.root->addComponent<Body>();
    body->goal = Vector3(0.8f, 1.2f, 0.3f); // in reach: 0.69 m from the shoulder at (0.2, 1.5, 0)
    auto* reader = rig.root->addComponent<HandReader>();
    reader->hand = rig.hand;
    auto* a = rig.root->addComponent<Animator>();
    a->setAvatar(rigAvatar());
    a->setRuntimeAnimatorController(c);
    ASSERT_TRUE(a->isHuman());
    EXPECT_EQ(a->getBoneTransform(HumanBodyBones::RightHand), rig.hand);
    EXPECT_EQ(a->getBoneTransform(HumanBodyBones::LeftHand), nullptr);

    for (int frame = 0; frame < 3; ++frame) {
        // Cleared per frame so that the whole call order is compared afresh each time.
        calls.clear();
        Engine::step(0.02f);
        const std::vector<std::string> order = {"Update", "Move", "IK0", "IK1", "LateUpdate"};
        EXPECT_EQ(calls, order);
        EXPECT_NEAR(Vector3::distance(reader->seen, body->goal), 0.0f, 1e-3f);
        // The bones keep their lengths.
        EXPECT_NEAR(Vector3::distance(rig.upper->position(), rig.lower->position()), 0.5f, 1e-4f);
        EXPECT_NEAR(Vector3::distance(rig.lower->position(), rig.hand->position()), 0.5f, 1e-4f);
    }

    // A goal out of reach stretches the arm straight towards it; weight 0 leaves the animated pose.
    body->goal = Vector3(0.2f, 1.5f, 5.0f);
    Engine::step(0.02f);
    // The goal lies 5 m from the shoulder along z and the arm measures 1 m, so a straight arm
    // points along (0, 0, 1) and the dot product is 1.
    const Vector3 along = (rig.hand->position() - rig.upper->position()).normalized();
    EXPECT_NEAR(Vector3::dot(along, Vector3(0, 0, 1)), 1.0f, 1e-3f);
    // The list is local to this test, so the shared pointer is cleared before it goes out of
    // scope.
    trace = nullptr;
}

} // namespace
} // namespace engine
