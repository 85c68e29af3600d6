/*
 * Moves a shuriken by hand in fixed steps. Each step checks age and water, sweeps a sphere for
 * creatures, then casts a thin ray for surfaces to bounce off, and moves freely only if both leave
 * the path open. The static r and rh carry the current cast to hitCreature and to the hooks; they
 * are shared by all shurikens and overwritten by each cast, so they describe a hit only within the
 * step that made it.
 */
#include "player/Shuriken.h"

#include "creatures/AnimalBase.h"
#include "creatures/BirdFlock.h"
#include "creatures/CreatureHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "items/Item.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "terrain/WaterManager.h"

#include <array>

namespace {

// Being static, r and rh keep the last cast after its shuriken is gone; this sets both back to
// empty.
const engine::StaticReset staticReset{[] {
    Shuriken::r = {};
    Shuriken::rh = {};
}};

/// Past a looked-through volume's surface before casting on. [Units: m]
constexpr float SKIP_EPSILON = 0.001f;
/// Hits of one ray cast looked through for the first that is no scare volume.
constexpr std::size_t RAY_HITS = 8;
/// How far behind the shuriken its ray starts; more than the physics margin of a shape. [Units: m]
constexpr float CAST_BACKOFF = 0.05f;

bool isScare(const engine::Collider* c)
{
    return c != nullptr && c->gameObject().name() == Shuriken::IGNORED_COLLIDER;
}

// Climbs from t itself to the root and returns the nearest match, so a collider on a limb finds
// the creature above it. A null t gives null.
template <class T>
T* findUpward(engine::Transform* t)
{
    for (; t != nullptr; t = t->parent()) {
        if (T* c = t->gameObject().getComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

} // namespace

// Disabled colliders, those of inactive children included, cannot be met by the shuriken's own
// casts. Its item pick-up, if it has one, is switched off for the flight.
void Shuriken::Start()
{
    for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true)) {
        c->setEnabled(false);
        col.emplace_back(c);
    }
    if (auto* pickUp = dynamic_cast<engine::Component*>(gameObject().getComponent<ItemPickup>())) {
        pickUp->setEnabled(false);
    }
}

bool Shuriken::sphereCastSkippingScare(const engine::Vector3& origin, float length, engine::RaycastHit& out) const
{
    // A cast leaving a volume does not meet it again, so each cast starts just inside the last
    // scare volume met.
    engine::Vector3 from = origin;
    float left = length;
    // One more cast than MAX_IGNORED: four volumes can be passed and the fifth cast can still
    // report a target, but a fifth volume ends the search without a hit.
    for (int i = 0; i <= MAX_IGNORED && left > 0.0f; ++i) {
        if (!engine::Physics::sphereCast(from, SPHERE_RADIUS, direction, out, left, CAST_MASK,
                                         engine::QueryTriggerInteraction::Collide)) {
            return false;
        }
        if (!isScare(out.collider)) {
            // The last cast measured from its own start, so the way already covered is added. With
            // length 0.4 and a volume met at 0.1, left is 0.299; a hit 0.05 further on is reported
            // at 0.151.
            out.distance += length - left;
            return true;
        }
        const float advance = out.distance + SKIP_EPSILON;
        from += direction * advance;
        left -= advance;
    }
    return false;
}

bool Shuriken::rayCastSkippingScare(const engine::Vector3& origin, float length, engine::RaycastHit& out) const
{
    // A step can end closer to a surface than the physics margin, and a cast starting there misses
    // it: the ray starts a little behind.
    std::array<engine::RaycastHit, RAY_HITS> hits{};
    const engine::QueryResult found =
        engine::Physics::raycastAll(origin - direction * CAST_BACKOFF, direction, hits, length + CAST_BACKOFF,
                                    CAST_MASK, engine::QueryTriggerInteraction::Collide);
    // Takes the first entry that is no scare volume without comparing distances, so it relies on
    // the query listing the nearest hit first. The distance in out counts from the set-back start;
    // the caller uses only point and normal.
    for (int i = 0; i < found.count; ++i) {
        if (!isScare(hits[static_cast<std::size_t>(i)].collider)) {
            out = hits[static_cast<std::size_t>(i)];
            return true;
        }
    }
    return false;
}

// Reads r and rh, so it must run straight after a successful sphere cast. An animal handles its
// own wound through onShurikenHit, while for a bird the kill, the report to the player and the
// blood are done here.
bool Shuriken::hitCreature()
{
    engine::Transform* at = rh.collider != nullptr ? &rh.collider->transform() : nullptr;
    if (AnimalBase* animal = findUpward<AnimalBase>(at)) {
        animal->onShurikenHit(r, rh);
        engine::Object::destroy(&gameObject());
        return true;
    }
    if (FlockBird* bird = findUpward<FlockBird>(at)) {
        bird->KillBirdWithForce(direction * BIRD_KILL_FORCE);
        FirstPersonController::onPlayerKilledBird(bird);
        if (CreatureHooks::doBloodEffect) {
            CreatureHooks::doBloodEffect(r, rh, BloodType::Red);
        }
        if (PlayerHooks::bloodSplat != nullptr) {
            PlayerHooks::bloodSplat(rh, BloodType::Red);
        }
        engine::Object::destroy(&gameObject());
        return true;
    }
    return false;
}

void Shuriken::FixedUpdate()
{
    const float dt = engine::Time::fixedDeltaTime();
    elapsedTime += dt;
    if (elapsedTime > LIFETIME) {
        engine::Object::destroy(&gameObject());
        return;
    }
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    const bool bUnderWater = WaterManager::getWaterLevel() > p.y;
    // The loss is gradual: from 10 to 1 m/s takes 9 s under water, and the speed is not regained
    // above it.
    if (bUnderWater) {
        speed = engine::Mathf::moveTowards(speed, speedInWater, WATER_SLOWDOWN * dt);
    }
    const float step = speed * dt;
    const engine::Vector3 candidate = p + direction * step;
    r = engine::Ray(p, direction);
    // Creatures come first, with a wider and longer probe than the ray. If the sphere meets
    // something else, hitCreature returns false and the ray alone decides about a bounce.
    if (sphereCastSkippingScare(p, step + SPHERE_AHEAD, rh) && hitCreature()) {
        return;
    }
    if (rayCastSkippingScare(p, step, rh)) {
        direction = engine::Vector3::reflect(direction, rh.normal).normalized();
        t.setPosition(rh.point + direction * step);
        // Turns the spin axis to the horizontal perpendicular of the flight: direction (0, 0, 1)
        // gives (1, 0, 0). In vertical flight the cross product is zero and the old rotation
        // stays.
        const engine::Vector3 up = engine::Vector3::cross(engine::Vector3::up(), direction);
        if (up.sqrMagnitude() > 0.0f) {
            t.setRotation(engine::Quaternion::fromToRotation(t.up(), up.normalized()) * t.rotation());
        }
        if (bUnderWater) {
            if (engine::Component* pickUp = pui.get()) {
                pickUp->setEnabled(false);
                setEnabled(false);
            } else {
                engine::Object::destroy(&gameObject());
            }
        }
        return;
    }
    t.setPosition(candidate);
    t.rotate(engine::Vector3::up(), rotSpeed * dt, engine::Space::Self);
}
