/*
 * Maintains a pool of perch objects around the main camera for the bird flock. Update is throttled
 * by two countdowns and then either clears the pool, when the player is under a roof, or lets
 * reallyDoUpdate add or move one perch. Positions come from findGoodPerchPos, which casts rays
 * down from high above the camera. The entries in targets can lose their object, so loops over
 * them check for null. Placing a building piece and pausing the birds act on the pool at once,
 * outside the countdowns.
 */
#include "creatures/AutoPerchTargetGen.h"

#include "common/Notifications.h"
#include "creatures/BirdFlock.h"
#include "creatures/CreatureHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "terrain/WaterManager.h"

#include <limits>
#include <optional>
#include <sstream>
#include <string>

void AutoPerchTargetGen::Update()
{
    if (engine::Camera::main() == nullptr) {
        return;
    }
    // Holds the seconds left, not a point in time. While it runs, timeUntilNextUpdate stands
    // still, so the two waits add up.
    if (birdsPausedUntil > 0.0f) {
        birdsPausedUntil -= engine::Time::deltaTime();
        return;
    }
    timeUntilNextUpdate -= engine::Time::deltaTime();
    if (timeUntilNextUpdate > 0.0f) {
        return;
    }
    // Set before the checks below, so a missing player also waits a full interval and the roof ray
    // is cast at most four times a second.
    timeUntilNextUpdate = UPDATE_INTERVAL;
    if (!CreatureHooks::playerPositionSafe()) {
        return;
    }
    if (isPlayerUnderRoof()) {
        // Renewed by each check under the roof. After the last one, the 1 s pause and the 0.25 s
        // interval both have to pass before perches return.
        pauseAllBirdsFor(ROOF_PAUSE);
    } else {
        reallyDoUpdate();
    }
}

// Layer mask 1 is the default layer alone. Without a player position the && stops before the ray
// is cast, and the answer is false.
bool AutoPerchTargetGen::isPlayerUnderRoof()
{
    const std::optional<engine::Vector3> p = CreatureHooks::playerPositionSafe();
    engine::RaycastHit hit;
    return p && engine::Physics::raycast(*p, engine::Vector3::up(), hit, ROOF_RAY, 1,
                                         engine::QueryTriggerInteraction::Ignore);
}

// Makes at most one change per call, which spreads the cost of the rays over many updates.
void AutoPerchTargetGen::reallyDoUpdate()
{
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        return;
    }
    if (static_cast<int>(targets.size()) < MAX_PERCHES) {
        spawnNextPerchTarget(*cam);
        return;
    }
    float dist = 0.0f;
    engine::GameObject* farthest = findFarthestTarget(cam->transform().position(), dist);
    engine::Vector3 p;
    // The distance is tested first, so no rays are cast while the pool is close enough. Moving
    // keeps the same object, so references to the perch stay valid.
    if (farthest != nullptr && dist > MOVE_BEYOND && findGoodPerchPos(*cam, p)) {
        farthest->transform().setPosition(p);
    }
}

// Recognises scenery by its mesh name, for objects that do not carry the static flag. The match is
// case-sensitive and may be anywhere in the name.
bool AutoPerchTargetGen::hasCombinedStaticMesh(const engine::GameObject& go)
{
    if (go.getComponent<engine::MeshRenderer>() == nullptr) {
        return false;
    }
    const auto* mf = go.getComponent<engine::MeshFilter>();
    return mf != nullptr && mf->sharedMesh() != nullptr && mf->sharedMesh()->name.find("Combined") != std::string::npos;
}

// Writes res only on success. Failing all three tries is normal, over open water for example, and
// callers simply leave it to a later update.
bool AutoPerchTargetGen::findGoodPerchPos(const engine::Camera& camToUse, engine::Vector3& res) const
{
    for (int i = 0; i < POS_TRIES; ++i) {
        // Starting this high, the ray meets the topmost surface, so a perch lands on a roof and
        // not beneath it. The ball's spread matters for x and z; its 25 m of height is lost in the
        // 2000 m lift.
        const engine::Vector3 from = camToUse.transform().position() +
                                     engine::Random::insideUnitSphere() * BALL_RADIUS + engine::Vector3::up() * RAY_TOP;
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(from, engine::Vector3::down(), hit, RAY_LENGTH, getRaycastFlagsForPerchGen())) {
            continue;
        }
        // With water at 1.0, a hit at 1.05 is rejected and one at 1.2 passes.
        if (hit.point.y < WaterManager::getWaterLevel() + ABOVE_WATER) {
            continue;
        }
        const engine::GameObject* go = hit.gameObject();
        // One of the three signs is enough. They keep perches off things that may move, since a
        // perch is parented to the generator and would not follow its ground.
        if (go == nullptr ||
            (!go->isStatic() && go->getComponent<engine::Terrain>() == nullptr && !hasCombinedStaticMesh(*go))) {
            continue;
        }
        res = hit.point;
        return true;
    }
    return false;
}

void AutoPerchTargetGen::spawnNextPerchTarget(const engine::Camera& camToUse)
{
    engine::Vector3 p;
    const engine::GameObject* tpl = pfb_perch.get();
    if (tpl == nullptr || !findGoodPerchPos(camToUse, p)) {
        return;
    }
    engine::GameObject* copy = engine::Object::instantiate(tpl, &transform());
    // Set in world space after parenting and before activation, so the perch first appears in its
    // final place.
    copy->transform().setPosition(p);
    copy->setActive(true);
    targets.emplace_back(copy);
}

// Compares each perch with the topmost surface at its x and z: at height 5 under a new floor with
// its top at 8, it moves to 8. It also moves down if its support is gone. The water and static
// tests are not repeated here.
void AutoPerchTargetGen::moveUpPerchesIfNeeded()
{
    for (const engine::Ref<engine::GameObject>& t : targets) {
        engine::GameObject* go = t.get();
        if (go == nullptr) {
            continue;
        }
        const engine::Vector3 p = go->transform().position();
        engine::RaycastHit hit;
        if (engine::Physics::raycast(p + engine::Vector3::up() * RAY_TOP, engine::Vector3::down(), hit, RAY_LENGTH,
                                     getRaycastFlagsForPerchGen()) &&
            engine::Vector3::distance(hit.point, p) > LIFT_MIN) {
            go->transform().setPosition(hit.point);
        }
    }
}

void AutoPerchTargetGen::pauseAllBirdsFor(float time)
{
    if (BirdFlockController* flock = BirdFlockController::Singleton.get()) {
        flock->AllFlee();
    }
    // Replaces a running pause and does not add to it: 5 s left and a call with 1 leave 1.
    birdsPausedUntil = time;
    for (std::size_t i = targets.size(); i-- > 0;) {
        engine::GameObject* go = targets[i].get();
        if (go == nullptr) {
            continue;
        }
        // The flock is told while the object still exists, so it can drop the perch from its list
        // before the destruction.
        if (BirdFlockController* flock = BirdFlockController::Singleton.get()) {
            flock->onTargetRemoved(go);
        }
        engine::Object::destroy(go);
    }
    // The pool is rebuilt one perch per update, so 30 take at least about 7.5 s.
    targets.clear();
}

// Negative values count as expired, so the next Update goes straight to the roof check.
void AutoPerchTargetGen::callBirds()
{
    birdsPausedUntil = -1.0f;
    timeUntilNextUpdate = -1.0f;
}

void AutoPerchTargetGen::callBirdsSafe()
{
    if (AutoPerchTargetGen* gen = Singleton.get()) {
        gen->callBirds();
    }
}

void AutoPerchTargetGen::printPerchStateToNotifs()
{
    const AutoPerchTargetGen* gen = Singleton.get();
    if (gen == nullptr) {
        Notifications::AddNotification("AutoPerchTargetGen singleton is NULL", engine::Color::red(),
                                       engine::FontStyle::Bold);
        return;
    }
    Notifications::AddNotification("AutoPerchTargetGen singleton id = " +
                                       std::to_string(gen->gameObject().getInstanceID()),
                                   engine::Color::green(), engine::FontStyle::Bold);
    // The stream prints 1 where std::to_string would give 1.000000.
    std::ostringstream os;
    os << gen->birdsPausedUntil;
    Notifications::AddNotification("AutoPerchTargetGen.pausedFor = " + os.str(), engine::Color::green(),
                                   engine::FontStyle::Bold);
}

// Compares squared distances and takes one root at the end. With no live target it returns null
// and leaves bestDist at the largest float, so a test for "closer than" fails.
engine::GameObject* AutoPerchTargetGen::findNearestTarget(const engine::Vector3& to, float& bestDist) const
{
    engine::GameObject* best = nullptr;
    float bestSq = std::numeric_limits<float>::max();
    bestDist = std::numeric_limits<float>::max();
    for (const engine::Ref<engine::GameObject>& t : targets) {
        if (engine::GameObject* go = t.get()) {
            const float sq = (go->transform().position() - to).sqrMagnitude();
            if (sq < bestSq) {
                bestSq = sq;
                best = go;
            }
        }
    }
    if (best != nullptr) {
        bestDist = std::sqrt(bestSq);
    }
    return best;
}

engine::GameObject* AutoPerchTargetGen::findFarthestTarget(const engine::Vector3& to, float& bestDist) const
{
    engine::GameObject* best = nullptr;
    // Below any squared distance, so a target exactly at the given point still counts.
    float bestSq = -1.0f;
    bestDist = 0.0f;
    for (const engine::Ref<engine::GameObject>& t : targets) {
        if (engine::GameObject* go = t.get()) {
            const float sq = (go->transform().position() - to).sqrMagnitude();
            if (sq > bestSq) {
                bestSq = sq;
                best = go;
            }
        }
    }
    if (best != nullptr) {
        bestDist = std::sqrt(bestSq);
    }
    return best;
}

namespace {

const auto perchGenType = engine::reflectComponent<AutoPerchTargetGen>("AutoPerchTargetGen")
                              .field("pfb_perch", &AutoPerchTargetGen::pfb_perch);

} // namespace
