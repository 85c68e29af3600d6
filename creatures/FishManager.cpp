/*
 * Keeps the number of fish near the player at a wanted level and steers each fish. At intervals
 * the manager compares the shared list ais with the count wanted on land or in water, spawns or
 * removes fish out of the camera's view, and moves one distant fish closer. Each fish swims by
 * itself, probing for obstacles, and once dead it rolls over, rises and becomes a pick-up. The
 * manager needs a player position and a WaterManager before it does anything.
 */
#include "creatures/FishManager.h"

#include "creatures/CreatureHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "terrain/WaterManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace {

// Shared by the roof check and the fish's obstacle probes, so a change affects both spawning and
// steering.
constexpr int DEFAULT_MASK = 1;

} // namespace

// Tests the view frame only: a point hidden behind a wall still counts as seen. Without a main
// camera nothing is seen, so spawning and removal are not held back.
bool FishManager::canCameraSeePoint(const engine::Vector3& p)
{
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        return false;
    }
    const engine::Vector3 v = cam->worldToViewportPoint(p);
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && v.z >= 0.0f;
}

bool FishManager::isValidSpawnPos(const engine::Vector3& p)
{
    if (canCameraSeePoint(p)) {
        return false;
    }
    // Anything the mask covers within ROOF_CHECK above the point rejects it.
    engine::RaycastHit hit;
    return !engine::Physics::linecast(p, p + engine::Vector3::up() * ROOF_CHECK, hit, DEFAULT_MASK);
}

bool FishManager::isFishWaterManagerEnabled()
{
    return WaterManager::singleton != nullptr;
}

// Draws up to SPOT_TRIES points around the player and takes the first valid one. The height comes
// from the water level, not from the player. On failure pos is left at zero, so callers must check
// the result.
bool FishManager::tryToFindValidFishPos(engine::Vector3& pos) const
{
    const std::optional<engine::Vector3> player = CreatureHooks::playerPositionSafe();
    pos = engine::Vector3();
    if (!player) {
        return false;
    }
    for (int i = 0; i < SPOT_TRIES; ++i) {
        engine::Vector3 p = *player;
        p.x += static_cast<float>(engine::Random::range(-SPOT_SPREAD, SPOT_SPREAD));
        p.z += static_cast<float>(engine::Random::range(-SPOT_SPREAD, SPOT_SPREAD));
        p.y = WaterManager::getWaterLevel() - BELOW_WATER;
        if (isValidSpawnPos(p)) {
            pos = p;
            return true;
        }
    }
    return false;
}

void FishManager::spawnNewFish()
{
    engine::Vector3 p;
    if (!tryToFindValidFishPos(p) || pfb_fishes.empty()) {
        return;
    }
    const FishAI* tpl =
        pfb_fishes[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(pfb_fishes.size())))].get();
    if (tpl == nullptr) {
        return;
    }
    // The copy is activated explicitly, so an inactive template still yields a swimming fish.
    engine::GameObject* copy = engine::Object::instantiate(&tpl->gameObject(), p, tpl->transform().rotation());
    copy->setActive(true);
}

FishAI* FishManager::findFartherFish_NotSeenByPlayerNow(float minDist) const
{
    const std::optional<engine::Vector3> player = CreatureHooks::playerPositionSafe();
    if (!player) {
        return nullptr;
    }
    FishAI* best = nullptr;
    // Starting at minDist makes it a strict lower limit: with 50 and unseen fish at 40, 60 and 80,
    // the one at 80 is returned; with only the one at 40, null.
    float bestDist = minDist;
    for (FishAI* f : ais) {
        const engine::Vector3 p = f->transform().position();
        if (canCameraSeePoint(p)) {
            continue;
        }
        const float d = engine::Vector3::distance(p, *player);
        if (d > bestDist) {
            best = f;
            bestDist = d;
        }
    }
    return best;
}

void FishManager::destroyUnseenFarFish()
{
    if (FishAI* f = findFartherFish_NotSeenByPlayerNow(FAR_DIST)) {
        // Removed from the list at once so that the next step of the same Update sees the lower
        // count. The erase in FishAI::OnDestroy then finds nothing to do.
        std::erase(ais, f);
        engine::Object::destroy(&f->gameObject());
    }
}

void FishManager::teleportFarFish()
{
    FishAI* f = findFartherFish_NotSeenByPlayerNow(FAR_DIST);
    engine::Vector3 p;
    if (f != nullptr && tryToFindValidFishPos(p)) {
        f->transform().setPosition(p);
    }
}

void FishManager::Update()
{
    timeUntilNextUpdate -= engine::Time::deltaTime();
    if (timeUntilNextUpdate > 0.0f) {
        return;
    }
    // The timer is not restarted here, so the check repeats every frame until both the player and
    // the water exist.
    if (!CreatureHooks::playerPositionSafe() || !isFishWaterManagerEnabled()) {
        return;
    }
    timeUntilNextUpdate = UPDATE_INTERVAL;
    desiredFishCount =
        CreatureHooks::playerInWaterSafe() ? desiredFishCount_whileUnderWater : desiredFishCount_whileOnGround;
    // The size is read anew in each step: with 12 fish and 10 wanted, two steps can remove one
    // each and any further step does nothing. A step also changes nothing when no hidden spot or
    // distant unseen fish is found.
    for (int i = 0; i < STEPS_PER_UPDATE; ++i) {
        const auto n = static_cast<std::int64_t>(ais.size());
        if (n < desiredFishCount) {
            spawnNewFish();
        } else if (n > desiredFishCount) {
            destroyUnseenFarFish();
        }
    }
    teleportFarFish();
}

void FishAI::OnDestroy()
{
    // The list holds raw pointers that the manager follows without a null check, so a fish must
    // leave it before it is gone.
    std::erase(FishManager::ais, this);
}

// The force goes only to the log; the death itself is the health value.
void FishAI::KillFishWithForce(const engine::Vector3& force)
{
    std::ostringstream os;
    os << "KillFishWithForce: (" << force.x << ", " << force.y << ", " << force.z << ")";
    engine::Log::info(os.str());
    health = 0;
}

float FishAI::sampleDist(const engine::Vector3& dir) const
{
    engine::RaycastHit hit;
    // The direction is normalized here, which lets callers pass plain sums such as forward plus a
    // share of right. A miss returns NO_HIT, which must exceed the clearance limits to read as
    // open water.
    if (engine::Physics::raycast(transform().position(), dir.normalized(), hit, lookAhead, DEFAULT_MASK)) {
        return hit.distance;
    }
    return NO_HIT;
}

void FishAI::Update()
{
    const float dt = engine::Time::deltaTime();
    if (isAlive()) {
        updateAlive(dt);
    } else {
        updateDead(dt);
    }
}

void FishAI::updateAlive(float dt)
{
    engine::Transform& t = transform();
    timeUntilNextRefresh -= dt;
    // The three distances are kept between probes, so steering in the frames between works on the
    // last result.
    if (timeUntilNextRefresh < 0.0f) {
        timeUntilNextRefresh = PROBE_INTERVAL;
        df = sampleDist(t.forward());
        dr = sampleDist(t.forward() + t.right() * SIDE_PROBE);
        dl = sampleDist(t.forward() - t.right() * SIDE_PROBE);
    }
    if (const engine::Camera* cam = engine::Camera::main()) {
        const float sq = (cam->transform().position() - t.position()).sqrMagnitude();
        // Speed changes by at most one unit per second, and without a main camera it stays as it
        // is.
        speed = engine::Mathf::moveTowards(speed, sq < NEAR_CAMERA_SQR ? FAST : SLOW, dt);
    }
    float a = 0.0f;
    if (df < REVERSE_BELOW) {
        t.setForward(t.forward() * -1.0f);
        df = NO_HIT; // the probe looked the other way; the next one looks anew
    } else if (df < lookAhead || dr < SIDE_CLEAR || dl < SIDE_CLEAR) {
        // The nearer side picks the sign: dr 1 and dl 3 give -AVOID_TURN. Equal distances give
        // +AVOID_TURN, so an obstacle straight ahead still causes a turn.
        a = dr < dl ? -AVOID_TURN : AVOID_TURN;
    } else {
        // This timer runs only in open water; avoiding an obstacle suspends the current behaviour
        // without using up its 2 to 8 seconds.
        leftBehTime -= dt;
        if (leftBehTime < 0.0f) {
            const int r = engine::Random::range(0, 3);
            if (r == 0) {
                rbeh = RandomFishBehaviour::Circle;
                chosenRotForCircle = static_cast<float>(engine::Random::range(20, 60));
                if (engine::Random::range(0, 1000) > 500) {
                    chosenRotForCircle = -chosenRotForCircle;
                }
            } else {
                rbeh = r == 1 ? RandomFishBehaviour::Sine : RandomFishBehaviour::Straight;
            }
            leftBehTime = engine::Random::range(2.0f, 8.0f);
        }
        if (rbeh == RandomFishBehaviour::Sine) {
            // The turn rate swings between -90 and 90 over about 6.3 seconds. It reads the global
            // clock, so all fish in this mode swing in step.
            a = std::sin(engine::Time::time()) * 90.0f;
        } else if (rbeh == RandomFishBehaviour::Circle) {
            a = chosenRotForCircle;
        }
    }
    // Easing toward the wanted rate avoids sudden jerks when the behaviour changes.
    curRotDelta = engine::Mathf::moveTowards(curRotDelta, a, dt * TURN_ACCEL);
    t.rotate(engine::Vector3(0.0f, dt * curRotDelta, 0.0f));
    t.setPosition(t.position() + t.forward() * (speed * dt));
}

void FishAI::updateDead(float dt)
{
    engine::Transform& t = transform();
    engine::Vector3 eu = t.eulerAngles();
    eu.z = engine::Mathf::moveTowardsAngle(eu.z, 90.0f, dt * ROLL_SPEED);
    t.setRotation(engine::Quaternion::euler(eu));
    const float left = engine::Mathf::deltaAngle(eu.z, 90.0f);
    // Waits until the roll is within one degree of 90. Once pui is set the conversion does not
    // repeat; if the hook returns null, it is tried again next frame.
    if (std::fabs(left) < 1.0f && pui == nullptr && CreatureHooks::makeFishPickUp) {
        pui = engine::Ref<engine::Component>(CreatureHooks::makeFishPickUp(gameObject()));
        gameObject().setLayer(engine::LayerMask::nameToLayer("Default"));
    }
    // The forward drift fades with the roll: 90 degrees left gives 1 unit per second, 45 gives
    // 0.5, and none remains at the end.
    t.setPosition(t.position() + t.forward() * (dt * (left / 90.0f)));
    if (t.position().y < WaterManager::getWaterLevel()) {
        t.setPosition(t.position() + engine::Vector3::up() * (dt * RISE_SPEED));
    }
}

namespace {

const auto fishManagerType =
    engine::reflectComponent<FishManager>("FishManager")
        .field("pfb_fishes", &FishManager::pfb_fishes)
        .field("desiredFishCount_whileOnGround", &FishManager::desiredFishCount_whileOnGround)
        .field("desiredFishCount_whileUnderWater", &FishManager::desiredFishCount_whileUnderWater);
const auto fishType =
    engine::reflectComponent<FishAI>("FishAI").field("lookAhead", &FishAI::lookAhead).field("speed", &FishAI::speed);

// The list ais is static and does not go away with a scene, so the engine is handed a function for
// resetting the manager's statics.
const engine::StaticReset staticReset{&FishManager::resetStatics};

} // namespace
