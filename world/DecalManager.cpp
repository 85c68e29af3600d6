/*
 * Turns a blood hit or a plain ray into a finished decal on whatever surface the ray strikes. The
 * blood entry points reduce a hit to a ray, a random size and a random material, and pass these to
 * shootDecal, which casts the ray, places the box, builds the mesh and sets its lifetime. Start
 * publishes the manager and the decal layer through statics that callers and shootDecal read.
 */
#include "world/DecalManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "world/Decal.h"

#include <utility>

namespace {

const engine::StaticReset staticReset{[] {
    DecalManager::Singleton.reset();
    DecalManager::layer_decals = -1;
}};

} // namespace

void DecalManager::Start()
{
    layer_decals = engine::LayerMask::nameToLayer("Decals");
    Singleton = this;
}

void DecalManager::OnDestroy()
{
    // Only the published manager clears the reference, so destroying an older one leaves its
    // successor in place.
    if (Singleton == this) {
        Singleton.reset();
    }
}

void DecalManager::doBloodEffect(const engine::Ray& r, const engine::RaycastHit& h, BloodType bt)
{
    doBloodEffect(h.point, r.direction, bt);
}

void DecalManager::doBloodEffect(const engine::Vector3& p, const engine::Vector3& normal, BloodType bt)
{
    // With direction (1, 0, 0) and weight 1 the sum (1, -1, 0) points 45 degrees below the
    // horizontal; a zero direction gives straight down.
    const engine::Vector3 dir =
        (engine::Vector3::down() + normal * engine::Random::range(BLOOD_RANDOM_MIN, BLOOD_RANDOM_MAX)).normalized();
    const float scale = engine::Random::range(BLOOD_RANDOM_MIN, BLOOD_RANDOM_MAX);
    shootDecal(engine::Ray(p, dir), scale, getRandomBloodDecalMat(bt));
}

Decal* DecalManager::shootDecal(const engine::Ray& r, float scale, std::shared_ptr<engine::Material> mat)
{
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(r, hit, SHOOT_DISTANCE, SHOOT_LAYER_MASK)) {
        return nullptr;
    }
    const engine::Vector3 n = hit.normal;
    engine::GameObject* go = engine::GameObject::create("Decal");
    if (layer_decals >= 0) {
        go->setLayer(layer_decals);
    }
    engine::Transform& t = go->transform();
    // The box must still reach the surface from here: at scale 1 its half depth is 0.5, so it
    // extends 0.25 beyond the hit point.
    t.setPosition(hit.point + n * SURFACE_OFFSET);
    t.setForward(-n);
    // A turn about the box's own forward axis: the box still points into the surface.
    t.rotate(engine::Vector3::forward(), static_cast<float>(engine::Random::range(0, TURN_DEGREES)),
             engine::Space::Self);
    auto* decal = engine::addComponentBy<DecalManager, Decal>(*go);
    // Scale is the box size, so it must be set before the search and the build.
    t.setLocalScale(engine::Vector3(scale, scale, scale));
    decal->RecalcInteractions();
    decal->decalMaterial = std::move(mat);
    decal->CalculateDecal();
    engine::Object::destroy(go, DECAL_LIFETIME);
    return decal;
}

std::shared_ptr<engine::Material> DecalManager::getRandomBloodDecalMat(BloodType bt) const
{
    const auto& mats = bt == BloodType::Green ? bloodDecals_green : bloodDecals;
    if (mats.empty()) {
        engine::Log::error(bt == BloodType::Green ? "DecalManager::getRandomBloodDecalMat: no green blood decals"
                                                  : "DecalManager::getRandomBloodDecalMat: no red blood decals");
        return nullptr;
    }
    // The integer range excludes its upper end: three materials give indices 0 to 2.
    return mats[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(mats.size())))];
}

namespace {

const auto decalManagerReflection = engine::reflectComponent<DecalManager>("DecalManager")
                                        .field("bloodDecals", &DecalManager::bloodDecals)
                                        .field("bloodDecals_green", &DecalManager::bloodDecals_green);

} // namespace
