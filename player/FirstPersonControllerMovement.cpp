// The player's movement step and look: walking, gravity and jumps, swimming and diving against the
// water level, the ledge grab out of the water, ladders, the ground probe, footsteps, pitch and yaw,
// crouching, teleporting and dropping onto the floor.
#include "common/Stats.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "player/FirstPersonController.h"
#include "player/MobileInputHelper.h"
#include "player/PlayerHooks.h"
#include "player/PlayerTrigger.h"
#include "player/ViewmodelAnimation.h"
#include "terrain/WaterManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int LEDGE_MASK = 1;
constexpr float LEDGE_BOX_HALF = 0.25f;    // half-size of the ledge box casts [Units: m]
constexpr float LEDGE_CAST_DIST = 1.5f;    // [Units: m]
constexpr float LEDGE_BACK_OFS = 1.75f;    // casts start this far back, then LEDGE_CAST_DIST forward [Units: m]
constexpr float LEDGE_HIGH_OFS = 1.0f;     // the high cast above the low one [Units: m]
constexpr float LEDGE_NEAR = 0.5f;         // the low hit must be nearer than this [Units: m]
constexpr float LEDGE_FLOOR_RAY = 4.0f;    // the floor ray down onto the ledge [Units: m]
constexpr float LEDGE_TURN_DOT = 0.7f;     // facing away below this ends the grab
constexpr float LEDGE_TOP_ABOVE = -0.5f;   // floor minus player height below this: reaching the top
constexpr float LEDGE_SINK = 0.1f;         // sinking this below the grab height ends it [Units: m]
constexpr float LEDGE_WALK_OFF = 0.5f;     // horizontal walk from the grab point that ends it [Units: m]
constexpr float ON_GROUND_NEAR = 0.9f;     // bobbing counts as on ground nearer than this [Units: m]
constexpr float ON_GROUND_FAR = 1.2f;      // ... or this near shortly after leaving it [Units: m]
constexpr float LANDING_STEP_DELAY = 0.5f; // step cycle before the next footstep after landing

engine::Vector3 horizontal(const engine::Vector3& v)
{
    return {v.x, 0.0f, v.z};
}

/// The highest point of a ladder object's mesh (its renderer, else its collider).
float ladderTop(const engine::GameObject& ladder)
{
    // Bounds are in world space, so the result compares directly with the player's height. An
    // object with neither component falls back to its own position.
    if (const engine::Renderer* r = ladder.getComponent<engine::Renderer>()) {
        return r->bounds().max().y;
    }
    if (const engine::Collider* c = ladder.getComponent<engine::Collider>()) {
        return c->bounds().max().y;
    }
    return ladder.transform().position().y;
}

} // namespace

// The order matters: input is read, the idle timer is updated, the autopilot may override the
// input, and then gravity, jump, ledge and ladder shape one velocity that is applied by a single
// move at the end.
void FirstPersonController::updatePlayerMovement(float deltaTime, bool allowInput)
{
    updateEyeHeight(deltaTime);
    if (PlayerHooks::updateWorldSpawners) {
        PlayerHooks::updateWorldSpawners(transform().position(), deltaTime);
    }
    const bool bWasInWater = bLastInWater;
    bLastInWater = isInWater();
    // The splash plays only on the frame that enters the water, and the stored flag serves the
    // rest of the step.
    if (!bWasInWater && bLastInWater) {
        playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_WaterSplash"));
    }
    Stats::onGameNonPaused(deltaTime);
    // Without input speed stays zero, so walking and swimming stand still even if forwardSpeed
    // holds an old value; gravity still acts.
    float speed = 0.0f;
    if (allowInput) {
        if (const engine::Camera* camera = firstPersonCamera.get()) {
            // A narrower view gives a smaller scale: at half the default field of view it is 0.5.
            zoomRotSensScale = camera->fieldOfView / DEFAULT_CAMERA_FOV;
        }
        speed = bLastInWater ? swimSpeed : runSpeed;
        MobileInputHelper::UpdateInput();
        forwardSpeed = my;
        sideSpeed = mx;
    }
    // This must come before the autopilot runs. With input allowed, forwardSpeed has just been
    // overwritten by the real input, so the autopilot's own 1.0 from the last frame is not
    // mistaken for a key press.
    if (hadAnyMovement()) {
        timeSinceLastPlayerInput = 0.0f;
    } else {
        timeSinceLastPlayerInput += deltaTime;
    }
    runPlayerAIWrapper();
    engine::CharacterController* cc = characterController.get();
    const bool bGrounded = cc != nullptr && cc->isGrounded();
    if (bGrounded) {
        // The air time has to be tested before it is cleared below. Short drops, such as steps,
        // make no landing sound, and the next footstep is pushed back so that it does not overlap
        // the landing.
        if (timeOffGround > LANDING_SOUND_AIRTIME) {
            playMovementSound(landSound);
            m_NextStep = m_StepCycle + LANDING_STEP_DELAY;
        }
        timeOffGround = 0.0f;
        verticalVelocity = 0.0f;
    } else {
        timeOffGround += deltaTime;
    }
    // On the ground the velocity was just zeroed, so only one frame of gravity remains: with -10
    // m/s² and 0.02 s that is -0.2 m/s, a light push down onto the floor instead of a growing one.
    verticalVelocity += engine::Physics::gravity().y * deltaTime;
    if (allowInput && bJumpDown && bGrounded) {
        playMovementSound(jumpSound);
        bJumpDown = false;
        // Set after gravity was added, so a jump starts at the full jumpSpeed.
        verticalVelocity = jumpSpeed;
    }
    // ladderMotion dereferences the first entry without a test, so ladders destroyed since the
    // last frame must be removed before it is called.
    std::erase_if(ladders, [](const engine::Ref<engine::GameObject>& l) { return l.get() == nullptr; });
    // This is the signed height above the water level, negative when below it: at height 8 with
    // water at 10 it is -2.
    const float depth = transform().position().y - WaterManager::getWaterLevel();
    updateAir(depth < DIVING_DEPTH, deltaTime);
    if (depth < DIVING_DEPTH) {
        Stats::onDiving(deltaTime);
    } else if (bLastInWater) {
        Stats::onSwimming(deltaTime);
    }
    updatePoison(deltaTime);
    // The cheap tests come first, so the casts run only low enough relative to the water and with
    // no grab going on. A successful check has also stored edgeFloorHeight, which the grab needs.
    if (depth < LEDGE_SEARCH_DEPTH && edgeState == EdgeGrabState::None && checkForEdge()) {
        engine::Log::info("Grabbing edge!");
        edgeState = EdgeGrabState::Grabbing;
        edgeMoveStartPos = transform().position();
        edgeMoveStartDir = transform().forward();
    }
    engine::Vector3 motion = edgeOrFreeMotion(speed, depth);
    if (!ladders.empty()) {
        motion = ladderMotion(motion);
    }
    // The helpers return velocities; this is the one place where they become a displacement for
    // the frame.
    motion = motion * deltaTime;
    engine::RaycastHit groundHit;
    // The probe runs before the move, so distToGround describes where the player stood at the
    // start of the move. progressStepCycle uses it below.
    distToGround = engine::Physics::raycast(transform().position(), engine::Vector3::down(), groundHit, groundRayDist,
                                            groundRayFlags)
                       ? groundHit.distance
                       : NO_GROUND;
    if (cc != nullptr && cc->isEnabled()) {
        cc->move(motion);
        progressStepCycle(speed);
    } else {
        // With the controller disabled nothing moves, and clearing the velocity keeps gravity from
        // piling up into a sudden fall once it is enabled again.
        verticalVelocity = 0.0f;
    }
}

engine::Vector3 FirstPersonController::edgeOrFreeMotion(float speed, float depth)
{
    const engine::Vector3 up = engine::Vector3::up();
    if (edgeState == EdgeGrabState::Grabbing) {
        verticalVelocity = 0.0f;
        // While hanging, forward climbs straight up, back goes straight down, and no input holds
        // still; sideways input is ignored.
        const engine::Vector3 motion =
            forwardSpeed > 0.0f ? up * speed : (forwardSpeed < 0.0f ? up * -speed : engine::Vector3());
        const float height = transform().position().y;
        // Turning away wins over reaching the top.
        const bool bTurnedAway = engine::Vector3::dot(edgeMoveStartDir, transform().forward()) < LEDGE_TURN_DOT;
        // With the ledge floor at 3.0 m the top counts as reached once the player is above 3.5 m.
        // Until then the grab ends by turning away or by slipping more than 0.1 m below the
        // starting height.
        if (!bTurnedAway && edgeFloorHeight - height < LEDGE_TOP_ABOVE) {
            edgeState = EdgeGrabState::ReachingTop;
        } else if (bTurnedAway || height < edgeMoveStartPos.y - LEDGE_SINK) {
            edgeState = EdgeGrabState::None;
        }
        return motion;
    }
    // Only the direction is kept, so diagonals are no faster and a half-pushed stick still gives
    // full speed.
    const engine::Vector3 dir = engine::Vector3(sideSpeed, 0.0f, forwardSpeed).normalized();
    if (edgeState == EdgeGrabState::ReachingTop) {
        verticalVelocity = 0.0f;
        const engine::Vector3 motion = transform().rotation() * (dir * speed);
        // Gravity stays off until the player has walked 0.5 m horizontally from the grab point;
        // otherwise they would drop back beside the ledge before standing on it.
        if (horizontal(transform().position() - edgeMoveStartPos).magnitude() > LEDGE_WALK_OFF) {
            edgeState = EdgeGrabState::None;
        }
        return motion;
    }
    if (isInWater()) {
        const engine::Camera* camera = firstPersonCamera.get();
        // Swimming follows the camera's pitch, so looking down while moving forward dives.
        const engine::Quaternion look = camera != nullptr ? camera->transform().rotation() : transform().rotation();
        engine::Vector3 motion = look * (dir * speed);
        // At or above the water level upward motion is cut, so swimming alone cannot lift the
        // player out of the water.
        if (depth >= 0.0f && motion.y > 0.0f) {
            motion.y = 0.0f;
        }
        return motion;
    }
    // Of the modes here, only this one uses verticalVelocity, so gravity and jumps act on land and
    // in the air but not while swimming.
    return transform().rotation() * engine::Vector3(dir.x * speed, verticalVelocity, dir.z * speed);
}

engine::Vector3 FirstPersonController::ladderMotion(const engine::Vector3& motion)
{
    const engine::GameObject& ladder = *ladders.front().get();
    const engine::Vector3 flat = horizontal(transform().forward()).normalized();
    const float d = engine::Vector3::dot(ladder.transform().right(), flat);
    engine::Vector3 input(forwardSpeed, sideSpeed, 0.0f);
    if (input.sqrMagnitude() > 0.0f) {
        input = input.normalized();
    }
    const float f = input.x;
    // The sign of d tells which way the player faces across the ladder. Facing the other way, say
    // with d at -0.8, sideways input is reversed.
    const float s = d < 0.0f ? -input.y : input.y;
    verticalVelocity = 0.0f;
    // Above the top of the only ladder, motion is flattened but keeps its magnitude, so the player
    // walks off onto the floor. While two ladders overlap this is skipped and climbing goes on
    // into the next one.
    if (ladders.size() == 1 && transform().position().y - ladderTop(ladder) > LADDER_TOP_MARGIN) {
        return horizontal(motion).normalized() * motion.magnitude();
    }
    const engine::CharacterController* cc = characterController.get();
    // Backing down with the feet on the ground returns the ordinary motion, so the player can step
    // away from the ladder.
    if (f < 0.0f && cc != nullptr && cc->isGrounded()) {
        return motion;
    }
    // The climb does not use the walking speed: forward input alone gives 1 m/s straight up.
    return engine::Vector3::up() * f + ladder.transform().up() * s;
}

bool FirstPersonController::checkForEdge()
{
    const engine::Vector3 forward = transform().forward();
    // The box centre starts 0.25 m behind the player, and its half-size is 0.25 m, so its front
    // face starts level with the player. The hit distance is therefore the gap from the player to
    // the wall.
    const engine::Vector3 low = transform().position() - forward * LEDGE_BACK_OFS + forward * LEDGE_CAST_DIST;
    const engine::Vector3 high = low + engine::Vector3::up() * LEDGE_HIGH_OFS;
    const engine::Vector3 half(LEDGE_BOX_HALF, LEDGE_BOX_HALF, LEDGE_BOX_HALF);
    engine::RaycastHit lowHit;
    engine::RaycastHit highHit;
    const bool bLow =
        engine::Physics::boxCast(low, half, forward, lowHit, transform().rotation(), LEDGE_CAST_DIST, LEDGE_MASK);
    const bool bHigh =
        engine::Physics::boxCast(high, half, forward, highHit, transform().rotation(), LEDGE_CAST_DIST, LEDGE_MASK);
    // A ledge is an obstacle less than 0.5 m ahead at body height, with nothing in the box 1 m
    // higher along the full 1.5 m cast. A plain wall blocks both casts and is refused.
    if (!bLow || bHigh || lowHit.distance >= LEDGE_NEAR) {
        return false;
    }
    // The ray starts 0.25 m past the wall's face and 2 m above the player, so its 4 m reach finds
    // floors from 2 m above the player down to 2 m below.
    const engine::Vector3 rayStart =
        high + forward * (lowHit.distance + LEDGE_NEAR) + engine::Vector3::up() * LEDGE_HIGH_OFS;
    engine::RaycastHit floorHit;
    if (!engine::Physics::raycast(rayStart, engine::Vector3::down(), floorHit, LEDGE_FLOOR_RAY, LEDGE_MASK)) {
        return false;
    }
    edgeFloorHeight = floorHit.point.y;
    return true;
}

void FirstPersonController::updateEyeHeight(float deltaTime)
{
    engine::Camera* camera = firstPersonCamera.get();
    const engine::CharacterController* cc = characterController.get();
    if (camera == nullptr || cc == nullptr) {
        return;
    }
    engine::Vector3 local = camera->transform().localPosition();
    // The camera's height is measured from the middle of the controller, so half its height comes
    // off: a view height of 1.6 with a controller of 1.8 gives 0.7. Moving at EYE_SPEED turns a
    // sudden crouch into a glide.
    local.y = engine::Mathf::moveTowards(local.y, determineViewHeight() - cc->height() * 0.5f, EYE_SPEED * deltaTime);
    camera->transform().setLocalPosition(local);
}

float FirstPersonController::determineViewHeight() const
{
    if (!isAlive()) {
        // Zero puts the view at the bottom of the controller, so the camera sinks to the floor
        // after death.
        return 0.0f;
    }
    return bCrouched ? EYE_CROUCH : EYE_STAND;
}

void FirstPersonController::progressStepCycle(float speed)
{
    const engine::CharacterController* cc = characterController.get();
    float bobSpeed = 0.0f;
    // Both real movement and input are required, so being pushed, or walking against a wall
    // without moving, does not advance the steps.
    if (cc != nullptr && cc->velocity().sqrMagnitude() > 0.0f && (forwardSpeed != 0.0f || sideSpeed != 0.0f)) {
        m_StepCycle += (cc->velocity().magnitude() + speed) * engine::Time::fixedDeltaTime();
        bobSpeed = speed;
    }
    if (ViewmodelAnimation* anim = vma.get()) {
        // Two thresholds keep the animation from flickering on bumps: at 1.0 m the player still
        // counts as on the ground, but only for a short time after leaving it.
        const bool bOnGround =
            distToGround < ON_GROUND_NEAR || (distToGround <= ON_GROUND_FAR && timeOffGround <= LANDING_SOUND_AIRTIME);
        anim->updateViewModelAnim(bobSpeed, bOnGround);
    }
    if (m_StepCycle > m_NextStep) {
        m_NextStep = m_StepCycle + m_StepInterval;
        playFootStepAudio();
    }
}

void FirstPersonController::playFootStepAudio()
{
    const engine::CharacterController* cc = characterController.get();
    // At least two clips are needed, because the draw starts at index 1 and a list of one has no
    // such entry.
    if (cc == nullptr || !cc->isGrounded() || footsteps_test.size() < 2) {
        return;
    }
    const int n = engine::Random::range(1, static_cast<int>(footsteps_test.size()));
    playMovementSound(footsteps_test[static_cast<std::size_t>(n)]);
    // The clip just played goes first, where the next draw never looks.
    std::swap(footsteps_test[static_cast<std::size_t>(n)], footsteps_test[0]);
}

void FirstPersonController::playMovementSound(const std::string& clip)
{
    if (!clip.empty()) {
        engine::Audio::playOneShot2D(clip);
    }
}

void FirstPersonController::addSideRotation(float ofs)
{
    if (std::abs(ofs) < INPUT_DEAD_ZONE) {
        return;
    }
    // The whole body turns, so the walking direction turns with it; pitch turns only the camera.
    transform().rotate(engine::Vector3::up(), ofs);
}

void FirstPersonController::addPitchRotation(float ofs)
{
    setPitchRotation(verticalRotation + ofs);
}

void FirstPersonController::moveToPitchRotation(float new_value_to_set, float maxDelta)
{
    setPitchRotation(engine::Mathf::moveTowardsAngle(verticalRotation, new_value_to_set, maxDelta));
}

void FirstPersonController::setPitchRotation(float new_value_to_set)
{
    // Pitch changes in this file all pass through here, so the limit holds for input and autopilot
    // alike.
    verticalRotation = engine::Mathf::clamp(new_value_to_set, -verticalAngleLimit, verticalAngleLimit);
    applyPitch();
}

void FirstPersonController::applyPitch()
{
    if (engine::Camera* camera = firstPersonCamera.get()) {
        // The rotation is set from the stored angle rather than added to, so rounding errors do
        // not build up.
        camera->transform().setLocalRotation(engine::Quaternion::angleAxis(verticalRotation, engine::Vector3::right()));
    }
}

void FirstPersonController::setMovementInput(float inX, float inY)
{
    engine::Vector2 v(inX, inY);
    // Only longer vectors are shortened: (1, 1) becomes about (0.71, 0.71), while (0.5, 0) keeps
    // its length. The next movement step with input allowed picks the values up.
    if (v.sqrMagnitude() > 1.0f) {
        v = v.normalized();
    }
    mx = v.x;
    my = v.y;
}

bool FirstPersonController::hadAnyMovement() const
{
    return std::abs(forwardSpeed) > INPUT_DEAD_ZONE || std::abs(sideSpeed) > INPUT_DEAD_ZONE;
}

void FirstPersonController::onCrouchKey()
{
    bCrouched = !bCrouched;
    if (engine::CharacterController* cc = characterController.get()) {
        // The body changes height at once; the camera follows over the next frames through
        // updateEyeHeight.
        cc->setHeight(bCrouched ? CROUCH_HEIGHT : STAND_HEIGHT);
    }
    PlayerHooks::stanceChange(bCrouched);
}

void FirstPersonController::toggleBinoculars()
{
    zoomMode = zoomMode == PlayerZoomMode::None ? PlayerZoomMode::Binoculars : PlayerZoomMode::None;
}

bool FirstPersonController::isInWater() const
{
    return transform().position().y - WaterManager::getWaterLevel() < waterMargin;
}

bool FirstPersonController::isLadder(const engine::GameObject* go)
{
    return go != nullptr && go->compareTag("Ladder");
}

void FirstPersonController::OnTriggerEnter(engine::Collider* other)
{
    if (other == nullptr) {
        return;
    }
    engine::GameObject& go = other->gameObject();
    engine::Log::info("PLAYER - TriggerEnter " + go.name());
    if (isLadder(&go)) {
        // Several ladders can be held at a time, and ladderMotion climbs the one entered first.
        ladders.emplace_back(&go);
    } else if (auto* trigger = go.getComponent<PlayerTrigger>()) {
        trigger->callOnTriggerEnter(&gameObject());
    }
}

void FirstPersonController::OnTriggerExit(engine::Collider* other)
{
    if (other == nullptr) {
        return;
    }
    const engine::GameObject* go = &other->gameObject();
    if (isLadder(go)) {
        // All entries for this object go, so repeated enters leave no stale one behind to keep the
        // player climbing.
        std::erase_if(ladders, [go](const engine::Ref<engine::GameObject>& l) { return l.get() == go; });
    }
}

void FirstPersonController::teleportTo(const engine::Vector3& p)
{
    transform().setPosition(p);
    if (WaterManager* water = WaterManager::singleton.get()) {
        water->forceWaterMove(p);
    }
}

void FirstPersonController::dropToFloor()
{
    engine::RaycastHit hit;
    const int mask = engine::LayerMask::getMask({"Default", "Water"});
    // Water counts as a floor here, so over a lake the player is placed just above the surface. If
    // nothing lies within DROP_DISTANCE, the position stays unchanged.
    if (engine::Physics::sphereCast(transform().position(), DROP_RADIUS, engine::Vector3::down(), hit, DROP_DISTANCE,
                                    mask)) {
        transform().setPosition(hit.point + engine::Vector3(0.0f, DROP_LIFT, 0.0f));
    }
}

void FirstPersonController::enablePhysics()
{
    if (engine::CharacterController* cc = characterController.get()) {
        cc->setEnabled(true);
    }
}

void FirstPersonController::disablePhysics()
{
    if (engine::CharacterController* cc = characterController.get()) {
        cc->setEnabled(false);
    }
}
