/*
 * Feeds buoyancy from a static list of floating objects. An object joins through
 * initObjectInWater, which has the manager made on first need, and leaves in its own OnDestroy.
 * Both go through Singleton, so callers need no manager at hand, and FixedUpdate then works
 * through the list once per physics step.
 */
#include "world/ObjectsInWaterManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "terrain/WaterManager.h"
#include "world/ObjectInWater.h"

#include <algorithm>

void ObjectInWater::initObjectInWater()
{
    rb = gameObject().getComponent<engine::RigidBody>();
    if (rb == nullptr) {
        // Nothing was listed yet, so the removeSafe that follows from OnDestroy finds no entry of
        // this object.
        engine::Object::destroy(this);
        return;
    }
    ObjectsInWaterManager::addSafe(*this);
}

void ObjectInWater::OnDestroy()
{
    ObjectsInWaterManager::removeSafe(*this);
}

// Lift is linear down to MAX_LIFT_DEPTH, then constant. With waterLevel 10 the level is 9.9: y =
// 8.9 gives 1 * 50 = 50 N, and y = 5 is capped at 3 * 50 = 150 N.
float ObjectsInWaterManager::liftAt(float y, float waterLevel)
{
    const float level = waterLevel - LEVEL_OFFSET;
    return y > level ? 0.0f : std::min(level - y, MAX_LIFT_DEPTH) * LIFT_PER_METRE;
}

void ObjectsInWaterManager::FixedUpdate()
{
    const float waterLevel = WaterManager::getWaterLevel();
    const float level = waterLevel - LEVEL_OFFSET;
    for (const engine::Ref<ObjectInWater>& entry : objects) {
        const ObjectInWater* o = entry.get();
        if (o == nullptr) {
            engine::Log::warning("Null entry on list");
            continue;
        }
        engine::RigidBody* body = o->rb.get();
        if (body == nullptr) {
            engine::Log::warning("Object " + o->gameObject().name() + " has null rb in ObjectsInWaterMan");
            continue;
        }
        // A sleeping body keeps the drag it was last given and gets no lift until something else
        // wakes it.
        if (body->isSleeping()) {
            continue;
        }
        const float y = o->transform().position().y;
        if (y > level) {
            body->setDrag(AIR_DRAG);
            body->setAngularDrag(AIR_ANGULAR_DRAG);
        } else {
            body->setDrag(WATER_DRAG);
            body->setAngularDrag(WATER_ANGULAR_DRAG);
            body->addForce(engine::Vector3::up() * liftAt(y, waterLevel), engine::ForceMode::Force);
        }
    }
}

void ObjectsInWaterManager::ensureAllocated()
{
    if (Singleton != nullptr) {
        return;
    }
    engine::GameObject* go = engine::GameObject::create(OBJECT_NAME);
    // Singleton is set by the component's Awake, not here, which is why addSafe looks it up again
    // after this call.
    SingletonGO = go;
    engine::addComponentBy<ObjectsInWaterManager, ObjectsInWaterManager>(*go);
}

void ObjectsInWaterManager::addSafe(ObjectInWater& o)
{
    ensureAllocated();
    if (ObjectsInWaterManager* manager = Singleton.get()) {
        manager->objects.emplace_back(&o);
    }
}

void ObjectsInWaterManager::removeSafe(ObjectInWater& o)
{
    if (ObjectsInWaterManager* manager = Singleton.get()) {
        // Also sweeps out entries whose object is already gone.
        std::erase_if(manager->objects,
                      [&o](const engine::Ref<ObjectInWater>& e) { return e == nullptr || e.get() == &o; });
    }
}

namespace {

const auto objectsInWaterManagerType = engine::reflectComponent<ObjectsInWaterManager>("ObjectsInWaterManager");

const engine::StaticReset staticReset{[] {
    ObjectsInWaterManager::Singleton = {};
    ObjectsInWaterManager::SingletonGO = {};
}};

} // namespace
