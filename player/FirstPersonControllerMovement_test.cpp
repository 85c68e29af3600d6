// The player's movement step on the real character controller: walking and swimming speeds,
// jumps, the ledge grab out of the water, ladders, pitch, pushing and dropping to the floor.
#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "player/FirstPersonController.h"
#include "player/FirstPersonController_Pusher.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// At this step 50 frames are one second, which the frame counts in the tests below rely on.
constexpr float FRAME = 0.02f;
constexpr int PLAYER_LAYER = 9;

// Sets up and clears the engine around each test, because objects made through GameObject::create
// live in its shared state. Tests that loop over cases call reset again themselves, since SetUp
// runs just once for the whole loop.
class PlayerMovementTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // Takes centre and full size, so the top face lies at centre.y + size.y / 2: a floor centred
    // at 1.5 and 1 high has its top at 2.0.
    static engine::GameObject* box(const char* name, engine::Vector3 centre, engine::Vector3 size,
                                   bool bTrigger = false)
    {
        engine::GameObject* g = engine::GameObject::create(name);
        g->transform().setPosition(centre);
        auto* c = g->addComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(bTrigger);
        return g;
    }
    /// A standing player (capsule 1.6 by 0.3) with its camera, physics on, at p.
    FirstPersonController& makePlayer(engine::Vector3 p)
    {
        engine::GameObject* object = engine::GameObject::create("Player");
        object->setLayer(PLAYER_LAYER);
        object->transform().setPosition(p);
        auto* cc = object->addComponent<engine::CharacterController>();
        cc->setHeight(1.6f);
        cc->setRadius(0.3f);
        engine::GameObject* camera = engine::GameObject::create("Camera");
        camera->setLayer(PLAYER_LAYER);
        camera->transform().setParent(&object->transform(), false);
        camera->addComponent<engine::Camera>();
        AIObject* own = object->addComponent<AIObject>();
        own->bIsLocalPlayer = true; // authored so on the player template
        own->team = AIObjectType::TeamPlayer;
        auto* player = object->addComponent<FirstPersonController>();
        player->enablePhysics();
        return *player;
    }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Engine::step(FRAME);
        }
    }
    // The y returned is the capsule's middle, not its feet: a player standing on a surface reads
    // 0.8 (half of 1.6) plus the skin width above it.
    static engine::Vector3 at(const FirstPersonController& p) { return p.transform().position(); }
};

TEST_F(PlayerMovementTest, AnyInputMovesAtFullSpeedOnLandAndInWater)
{
    struct Case {
        float floorTop, startY; // water level 0
        float input;
        float speed;
    };
    // The first two cases start with the feet at 2.1, just above a floor top of 2.0, and expect
    // the same 5 m/s for input 0.05 and 1.0, so input strength must not scale the speed. The third
    // floats at -0.2 with its floor 4.8 below and expects 2 m/s, which is 2 m in the 50 frames.
    for (const Case& c :
         {Case{2.0f, 2.9f, 0.05f, 5.0f}, Case{2.0f, 2.9f, 1.0f, 5.0f}, Case{-5.0f, -0.2f, 0.3f, 2.0f}}) {
        SCOPED_TRACE(c.speed);
        engine::Engine::reset();
        box("Floor", {0.0f, c.floorTop - 0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        FirstPersonController& player = makePlayer({0.0f, c.startY, 0.0f});
        // Half a second to settle, so that the small drop onto the floor is not counted in the
        // height check below.
        frames(25);
        const engine::Vector3 start = at(player);
        player.setMovementInput(0.0f, c.input);
        frames(50);
        EXPECT_NEAR(at(player).z - start.z, c.speed * 50 * FRAME, 0.15f);
        EXPECT_NEAR(at(player).y, start.y, 0.05f) << "no sinking in water, no rising on land";
    }
}

TEST_F(PlayerMovementTest, AJumpPressedWhileFallingFiresOnLanding)
{
    // Floor top at 2.0; from 5.0 the feet have 2.2 m to fall, about 0.67 s, so the key press after
    // 0.1 s comes well before landing.
    box("Floor", {0.0f, 1.5f, 0.0f}, {50.0f, 1.0f, 50.0f});
    FirstPersonController& player = makePlayer({0.0f, 5.0f, 0.0f});
    frames(5);
    player.onJumpKey();
    float lowest = at(player).y;
    // The bound of 100 frames turns a jump that never fires into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 100 && player.bJumpDown; ++i) {
        frames(1);
        lowest = std::min(lowest, at(player).y);
    }
    ASSERT_FALSE(player.bJumpDown) << "the jump fired";
    EXPECT_NEAR(lowest, 2.0f + 0.8f, 0.15f) << "it landed first";
    // One frame of gravity may already have been taken off the 5 m/s take-off speed: 5 - 9.81 *
    // 0.02 is about 4.8.
    EXPECT_NEAR(player.verticalVelocity, 5.0f - 9.81f * FRAME, 0.3f);
    frames(10);
    EXPECT_GT(at(player).y, lowest + 0.5f);
}

TEST_F(PlayerMovementTest, SwimmingAgainstAQuayWallGrabsItLiftsStraightUpAndWalksOnOverTheEdge)
{
    // Water level 0; the quay's top at 0.3 lies between the low and the high box cast.
    box("SeaFloor", {0.0f, -10.5f, 0.0f}, {50.0f, 1.0f, 50.0f});
    // The quay spans y from -10 to 0.3 and its near face is at z = 1.0. The player starts at z =
    // 0.5 with radius 0.3, so 0.2 m of water lies between them, and two frames at 2 m/s cover only
    // 0.08 m: the grab has to begin before the capsule touches the wall.
    box("Quay", {0.0f, -5.0f + 0.15f, 6.0f}, {20.0f, 10.3f, 10.0f});
    FirstPersonController& player = makePlayer({0.0f, -0.3f, 0.5f});
    player.setMovementInput(0.0f, 1.0f);
    frames(2);
    ASSERT_EQ(player.edgeState, EdgeGrabState::Grabbing);
    EXPECT_NEAR(player.edgeFloorHeight, 0.3f, 0.05f);
    const engine::Vector3 grabbed = player.edgeMoveStartPos;
    const float y0 = at(player).y;
    frames(5); // still in water: swimming speed
    // Five frames at 2 m/s lift it 0.2 m, from about -0.3 to -0.1, so the whole measured stretch
    // is below the water level.
    EXPECT_NEAR(at(player).y - y0, 2.0f * 5 * FRAME, 0.01f);
    EXPECT_NEAR(at(player).z, grabbed.z, 0.05f) << "lifted straight up";
    for (int i = 0; i < 100 && player.edgeState == EdgeGrabState::Grabbing; ++i) {
        frames(1);
    }
    ASSERT_EQ(player.edgeState, EdgeGrabState::ReachingTop);
    // The top counts as reached once the capsule's middle is more than half a metre above the
    // edge, here above 0.8.
    EXPECT_GT(at(player).y, 0.3f + 0.5f);
    // The test sees the height before the frame's move: at most two running steps past it.
    EXPECT_LT(at(player).y, 0.3f + 0.5f + 2.0f * 5.0f * FRAME + 0.01f) << "out of the water at running speed";
    // Walking on, it steps over the quay's edge; half a metre from where the grab began the grab
    // is over, gravity is back and the player walks on along the quay.
    for (int i = 0; i < 50 && player.edgeState == EdgeGrabState::ReachingTop; ++i) {
        frames(1);
    }
    EXPECT_EQ(player.edgeState, EdgeGrabState::None);
    EXPECT_GT(at(player).z, grabbed.z + 0.5f);
    // Another 0.4 s at 5 m/s adds about 2 m to the half metre already covered, which leaves room
    // for the 2 m check below.
    frames(20);
    const auto* cc = player.gameObject().getComponent<engine::CharacterController>();
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(at(player).y, 0.3f + 0.8f + cc->skinWidth(), 0.03f) << "standing on the quay";
    EXPECT_GT(at(player).z, grabbed.z + 2.0f);
}

TEST_F(PlayerMovementTest, SinkingBelowTheGrabHeightEndsTheGrab)
{
    box("SeaFloor", {0.0f, -10.5f, 0.0f}, {50.0f, 1.0f, 50.0f});
    box("Quay", {0.0f, -5.0f + 0.15f, 6.0f}, {20.0f, 10.3f, 10.0f});
    FirstPersonController& player = makePlayer({0.0f, -0.3f, 0.5f});
    player.setMovementInput(0.0f, 1.0f);
    frames(2);
    ASSERT_EQ(player.edgeState, EdgeGrabState::Grabbing);
    // The input is reversed while the grab is on. After 0.2 s the player has to be lower than
    // where the grab began, and the lift must not have ended at the top.
    player.setMovementInput(0.0f, -1.0f);
    frames(10);
    EXPECT_NE(player.edgeState, EdgeGrabState::ReachingTop);
    EXPECT_LT(at(player).y, player.edgeMoveStartPos.y);
}

TEST_F(PlayerMovementTest, TurningAwayDuringTheGrabEndsIt)
{
    box("SeaFloor", {0.0f, -10.5f, 0.0f}, {50.0f, 1.0f, 50.0f});
    box("Quay", {0.0f, -5.0f + 0.15f, 6.0f}, {20.0f, 10.3f, 10.0f});
    FirstPersonController& player = makePlayer({0.0f, -0.3f, 0.5f});
    player.setMovementInput(0.0f, 1.0f);
    frames(3);
    ASSERT_EQ(player.edgeState, EdgeGrabState::Grabbing);
    // The forward input stays at 1, so the 50 degree turn is the one thing that changes, and a
    // single frame has to be enough to drop the grab.
    player.addSideRotation(50.0f);
    frames(1);
    EXPECT_EQ(player.edgeState, EdgeGrabState::None);
}

TEST_F(PlayerMovementTest, LaddersClimbAtOneMetrePerSecondAndTwoAtOnceSkipTheTopRule)
{
    for (int ladderCount : {1, 2}) {
        SCOPED_TRACE(ladderCount);
        engine::Engine::reset();
        box("Floor", {0.0f, -0.5f, 0.0f}, {50.0f, 1.0f, 50.0f});
        // The first ladder reaches 2 m; a second, taller one around it reaches 4 m.
        box("Ladder", {0.0f, 1.0f, 0.6f}, {1.0f, 2.0f, 1.4f}, true)->setTag("Ladder");
        if (ladderCount == 2) {
            box("Ladder", {0.0f, 2.0f, 0.6f}, {1.2f, 4.0f, 1.6f}, true)->setTag("Ladder");
        }
        FirstPersonController& player = makePlayer({0.0f, 0.9f, 0.0f});
        // The ladders enter the player's list through stepping, so a few frames must pass before
        // their count is checked.
        frames(5);
        ASSERT_EQ(player.ladders.size(), static_cast<std::size_t>(ladderCount));
        const float startY = at(player).y;
        player.setMovementInput(0.0f, 1.0f);
        frames(50);
        EXPECT_NEAR(at(player).y - startY, 1.0f, 0.1f);
        frames(150); // 0.8 above the first ladder's top a single ladder stops the climb
        // Four seconds at 1 m/s would carry the middle from about 0.8 to 4.8, so both runs have
        // time to pass the first ladder. A single ladder holds the player under 2.9; with two it
        // must get above 3.0, so the two outcomes cannot overlap.
        if (ladderCount == 1) {
            EXPECT_LT(at(player).y, 2.0f + 0.8f + 0.1f);
        } else {
            EXPECT_GT(at(player).y, 3.0f);
        }
    }
}

TEST_F(PlayerMovementTest, PitchStopsAtTheLimit)
{
    FirstPersonController& player = makePlayer({0.0f, 0.0f, 0.0f});
    player.addPitchRotation(100.0f);
    EXPECT_EQ(player.verticalRotation, 70.0f);
    // From 70 this would give -130, so the lower limit cuts it to -70.
    player.addPitchRotation(-200.0f);
    EXPECT_EQ(player.verticalRotation, -70.0f);
    // The second argument is the largest change allowed, so the pitch goes from -70 towards 0 by
    // 30 and stops at -40.
    player.moveToPitchRotation(0.0f, 30.0f);
    EXPECT_EQ(player.verticalRotation, -40.0f);
}

TEST_F(PlayerMovementTest, ThePusherPushesLooseBodiesSidewaysButNotWhenSteppingOntoThem)
{
    struct Case {
        engine::Vector3 dir;
        bool bKinematic;
        engine::Vector3 velocity;
    };
    // The first direction lies exactly at the limit of -0.3 and still pushes: (0.6, 0.8) times the
    // default power 2 gives (1.2, 1.6). The second points further down and the third meets a
    // kinematic body, so both leave the velocity at zero.
    for (const Case& c :
         {Case{{0.6f, -0.3f, 0.8f}, false, {1.2f, 0.0f, 1.6f}}, Case{{0.0f, -0.5f, 0.866f}, false, {0.0f, 0.0f, 0.0f}},
          Case{{1.0f, 0.0f, 0.0f}, true, {0.0f, 0.0f, 0.0f}}}) {
        engine::Engine::reset();
        engine::GameObject* crate = box("Crate", {0.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        auto* body = crate->addComponent<engine::RigidBody>();
        body->setIsKinematic(c.bKinematic);
        // Without this the frame below would give the crate a falling speed, and the cases that
        // expect zero would fail.
        body->setUseGravity(false);
        engine::GameObject* pusherObject = engine::GameObject::create("Pusher");
        auto* pusher = pusherObject->addComponent<FirstPersonController_Pusher>();
        frames(1);
        engine::ControllerColliderHit hit;
        // Only the collider and the direction are filled in, so the pusher has to find the body by
        // way of the collider.
        hit.collider = crate->getComponent<engine::BoxCollider>();
        hit.moveDirection = c.dir;
        pusher->OnControllerColliderHit(hit);
        const engine::Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
    }
}

TEST_F(PlayerMovementTest, DropToFloorStandsHalfAMetreAboveTheHitOrStaysWithoutOneAndTheControllerStepsOutOfTheFloor)
{
    FirstPersonController& player = makePlayer({0.0f, 50.0f, 0.0f});
    // With physics on, the frame stepped below would let gravity move the player, and the heights
    // would no longer come from dropToFloor alone.
    player.disablePhysics();
    player.dropToFloor();
    EXPECT_EQ(at(player).y, 50.0f) << "nothing below";
    box("Floor", {0.0f, 1.5f, 0.0f}, {50.0f, 1.0f, 50.0f});
    frames(1);
    player.dropToFloor();
    // The hit is the floor's top at 2.0, plus half a metre.
    EXPECT_NEAR(at(player).y, 2.5f, 0.01f);
    // Half a metre up leaves the 1.6 m capsule 0.3 m inside the floor: its first moves lift it out.
    player.enablePhysics();
    frames(10);
    const auto* cc = player.gameObject().getComponent<engine::CharacterController>();
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(at(player).y, 2.0f + 0.8f + cc->skinWidth(), 0.03f);
}

} // namespace
