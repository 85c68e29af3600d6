/*
 * Turns a hit into what the player sees of it. HandleHit finds the surface kind, first from the
 * mesh material under the hit and then from the collider's surface, and spawnSurface maps that
 * kind to an effect template and a decal material. SpawnHitEffect copies the template and
 * applyDecal places the decal, whose mesh is built through a hook. Blood and the matter effects
 * enter at SpawnHitEffect and leave no decal. The static lastHitMatter outlives the call, because
 * the sound is chosen from it afterwards; Start has to run before decals get their layer.
 */
#include "world/HitEffectsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "world/EffectLifetime.h"
#include "world/HitEffectsHooks.h"
#include "world/RayMeshFast.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

/// The surface kind as the log names it.
std::string_view matterName(PhysicsMatter k)
{
    switch (k) {
    case PhysicsMatter::Glass:
        return "Glass";
    case PhysicsMatter::Metal:
        return "Metal";
    case PhysicsMatter::Brick:
        return "Brick";
    case PhysicsMatter::Wood:
        return "Wood";
    case PhysicsMatter::Sand:
        return "Sand";
    case PhysicsMatter::Stone:
        return "Stone";
    case PhysicsMatter::Water:
        return "Water";
    case PhysicsMatter::Default:
        break;
    }
    // Default leaves the switch by its break, so a value outside the enum gets this name too.
    return "Default";
}

const auto hitEffectsManagerType = engine::reflectComponent<HitEffectsManager>("HitEffectsManager")
                                       .field("fleshHitEffects", &HitEffectsManager::fleshHitEffects)
                                       .field("fleshHitEffects_green", &HitEffectsManager::fleshHitEffects_green)
                                       .field("glassHitEffects", &HitEffectsManager::glassHitEffects)
                                       .field("woodHitEffect", &HitEffectsManager::woodHitEffect)
                                       .field("decal_bhit_wood", &HitEffectsManager::decal_bhit_wood)
                                       .field("decal_bhit_glass", &HitEffectsManager::decal_bhit_glass)
                                       .field("decal_bhit_metal", &HitEffectsManager::decal_bhit_metal)
                                       .field("decal_bhit_sand", &HitEffectsManager::decal_bhit_sand)
                                       .field("decal_bhit_stone", &HitEffectsManager::decal_bhit_stone)
                                       .field("phys_defaultMat", &HitEffectsManager::phys_defaultMat)
                                       .field("metalHitEffect", &HitEffectsManager::metalHitEffect)
                                       .field("sandHitEffect", &HitEffectsManager::sandHitEffect)
                                       .field("stoneHitEffect", &HitEffectsManager::stoneHitEffect);

const auto effectLifetimeType =
    engine::reflectComponent<EffectLifetime>("EffectLifetime").field("lifetime", &EffectLifetime::lifetime);

// These values repeat the initialisers in the header, so a changed default has to be changed in
// both places.
const engine::StaticReset staticReset{[] {
    HitEffectsManager::layer_decals = -1;
    HitEffectsManager::lastHitMatter = PhysicsMatter::Default;
    HitEffectsManager::debugRedMat = nullptr;
}};

// The four cells of a 2 x 2 decal atlas, in the order a random pick numbers them.
constexpr std::array<engine::Vector2, 4> ATLAS_CELLS{{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}}};
// Each cell covers half the texture in both directions; an offset from ATLAS_CELLS then selects
// which half, so (0.5, 0) with this tiling spans x 0.5 to 1 and y 0 to 0.5.
constexpr engine::Vector2 ATLAS_TILING{0.5f, 0.5f};
constexpr int FULL_TURN_DEGREES = 360;

const std::shared_ptr<engine::Material>& redDecalMaterial()
{
    // Made once and then shared by the decals that lack a material of their own, so a change to it
    // is not limited to one decal.
    if (HitEffectsManager::debugRedMat == nullptr) {
        auto mat = std::make_shared<engine::Material>(HitEffectsManager::DEBUG_DECAL_SHADER);
        mat->name = "debugRedMat";
        mat->setColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        HitEffectsManager::debugRedMat = std::move(mat);
    }
    return HitEffectsManager::debugRedMat;
}

} // namespace

void HitEffectsManager::Start()
{
    // When several managers start, the last one becomes the one the hooks reach.
    Singleton = this;
    layer_decals = engine::LayerMask::nameToLayer("Decals");
}

// The checks run from cheap refusals to the mesh lookup. True means that a surface was looked up,
// not that anything was shown: a kind that ends as Default or Brick still answers true.
bool HitEffectsManager::HandleHit(ItemType it, const engine::Ray& r, const engine::RaycastHit& hit)
{
    // Leaves before lastHitMatter is touched, so the kind of the previous hit stays in place.
    if (hit.collider == nullptr || it == ItemType::Meat) {
        return false;
    }
    // Water is recognised by the layer alone, before any material is read. The kind is still
    // recorded, so the caller can choose a sound although nothing is drawn.
    if (hit.collider->gameObject().layer() == WATER_LAYER) {
        lastHitMatter = PhysicsMatter::Water;
        return false;
    }
    // The mesh material decides the sound; the collider's surface only fills in for the effect.
    PhysicsMatter k = PhysicsMatter::Default;
    if (const std::shared_ptr<engine::Material> mat = RayMeshFast::getMaterialForRaycastHit(hit)) {
        k = RayMeshFast::getPhysicsMatterForMaterial(mat.get());
        lastHitMatter = k;
    } else {
        lastHitMatter = PhysicsMatter::Default;
    }
    // Only the local k is replaced. A mesh material "Concrete" over a collider surface "Stone"
    // shows the stone effect, while lastHitMatter stays Default for the sound.
    if (k == PhysicsMatter::Default) {
        k = selectMatterForMaterial(selectMaterialForCollider(hit.collider));
    }
    spawnSurface(k, r, hit);
    return true;
}

// Chooses the effect and the decal together, so that both belong to the same kind, then spawns
// them and logs the outcome. A null effect spawns nothing, whereas a null decal still goes on to
// applyDecal and becomes the red one.
void HitEffectsManager::spawnSurface(PhysicsMatter k, const engine::Ray& r, const engine::RaycastHit& hit) const
{
    const engine::GameObject* effect = nullptr;
    std::shared_ptr<engine::Material> decal;
    switch (k) {
    case PhysicsMatter::Glass:
        effect = getRandomEffect(glassHitEffects);
        decal = getRandDec(decal_bhit_glass);
        break;
    case PhysicsMatter::Metal:
        effect = metalHitEffect.get();
        decal = getRandDec(decal_bhit_metal);
        break;
    case PhysicsMatter::Wood:
        effect = woodHitEffect.get();
        decal = getRandDec(decal_bhit_wood);
        break;
    case PhysicsMatter::Sand:
        effect = sandHitEffect.get();
        decal = getRandDec(decal_bhit_sand);
        break;
    case PhysicsMatter::Stone:
        effect = stoneHitEffect.get();
        decal = getRandDec(decal_bhit_stone);
        break;
    // These kinds must return here: going on with a null decal would put a red mark on the
    // surface.
    case PhysicsMatter::Default:
    case PhysicsMatter::Brick:
    case PhysicsMatter::Water:
        return;
    }
    const engine::GameObject* spawned = SpawnHitEffect(hit, effect, false);
    const engine::GameObject* placed = applyDecal(r, hit, MELEE_DECAL_SCALE, std::move(decal));
    engine::Log::info("HitEffectsManager: " + std::string(matterName(k)) + " hit on " +
                      (hit.collider != nullptr ? hit.collider->gameObject().name() : std::string("nothing")) +
                      ": effect " + (spawned != nullptr ? spawned->name() : std::string("none")) + ", decal " +
                      (placed != nullptr ? "placed" : "none"));
}

void HitEffectsManager::doHitEffectForMatter(PhysicsMatter pm, const engine::ContactPoint& cp)
{
    doHitEffectForMatter(pm, cp.point, cp.normal);
}

void HitEffectsManager::doHitEffectForMatter(PhysicsMatter pm, const engine::Vector3& pos,
                                             const engine::Vector3& normal)
{
    // Takes its kinds from a shorter list than spawnSurface: sand and stone end in the return
    // below, without an effect or a log line.
    const engine::GameObject* effect = nullptr;
    if (pm == PhysicsMatter::Wood) {
        effect = woodHitEffect.get();
    } else if (pm == PhysicsMatter::Metal) {
        effect = metalHitEffect.get();
    } else if (pm == PhysicsMatter::Glass) {
        effect = getRandomEffect(glassHitEffects);
    } else {
        return;
    }
    // There is no hit object to follow, hence the null transform and no parenting.
    const engine::GameObject* spawned = SpawnHitEffect(pos, normal, nullptr, effect, false);
    char text[160];
    // A name too long for the buffer is cut off by snprintf, which writes at most the given size
    // including the terminator.
    std::snprintf(text, sizeof text, "HitEffectsManager: %s hit at (%.2f, %.2f, %.2f): effect %s",
                  std::string(matterName(pm)).c_str(), pos.x, pos.y, pos.z,
                  spawned != nullptr ? spawned->name().c_str() : "none");
    engine::Log::info(text);
}

void HitEffectsManager::doBloodSplatParticle(const engine::RaycastHit& hit, BloodType bt)
{
    // Anything but Green takes the red list, BloodType::NotSet included. An empty list gives a
    // null template, and SpawnHitEffect then makes nothing.
    SpawnHitEffect(hit, getRandomEffect(bt == BloodType::Green ? fleshHitEffects_green : fleshHitEffects), false);
}

void HitEffectsManager::doBloodSplatParticle(const engine::Vector3& pos, const engine::Vector3& normal,
                                             engine::Transform* hitTransform, BloodType bt)
{
    SpawnHitEffect(pos, normal, hitTransform,
                   getRandomEffect(bt == BloodType::Green ? fleshHitEffects_green : fleshHitEffects), false);
}

engine::GameObject* HitEffectsManager::SpawnHitEffect(const engine::RaycastHit& hit, const engine::GameObject* effect,
                                                      bool bParentToHit)
{
    engine::Transform* hitTransform = hit.collider != nullptr ? &hit.collider->transform() : nullptr;
    return SpawnHitEffect(hit.point, hit.normal, hitTransform, effect, bParentToHit);
}

engine::GameObject* HitEffectsManager::SpawnHitEffect(const engine::Vector3& pos, const engine::Vector3& normal,
                                                      engine::Transform* hitTransform, const engine::GameObject* effect,
                                                      bool bParentToHit)
{
    // Callers pass on whatever the content holds, so an unset template or an empty list ends here
    // quietly.
    if (effect == nullptr) {
        return nullptr;
    }
    // The copy's forward axis follows the normal, so a template has to be built to emit along its
    // forward axis to spray away from the surface.
    engine::GameObject* copy = engine::Object::instantiate(effect, pos, engine::Quaternion::lookRotation(normal));
    if (copy != nullptr && bParentToHit && hitTransform != nullptr) {
        copy->transform().setParent(hitTransform, true);
        // Particles already out must not ride along with the hit object.
        for (engine::ParticleSystem* ps : copy->getComponentsInChildren<engine::ParticleSystem>(true)) {
            ps->simulationSpace = engine::ParticleSystemSimulationSpace::World;
        }
    }
    return copy;
}

engine::GameObject* HitEffectsManager::getRandomEffect(const std::vector<engine::Ref<engine::GameObject>>& gos)
{
    if (gos.empty()) {
        return nullptr;
    }
    // The index relies on an exclusive upper bound: for three elements, range(0, 3) has to give 0,
    // 1 or 2. The picked reference may itself be null, which SpawnHitEffect accepts.
    return gos[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(gos.size())))].get();
}

std::shared_ptr<engine::Material>
HitEffectsManager::getRandDec(const std::vector<std::shared_ptr<engine::Material>>& mats)
{
    if (mats.empty()) {
        return nullptr;
    }
    return mats[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(mats.size())))];
}

const engine::PhysicsMaterial* HitEffectsManager::selectMaterialForCollider(const engine::Collider* col) const
{
    // A collider without a surface of its own carries the engine's default one.
    if (col != nullptr && col->material().name != engine::PhysicsMaterial{}.name) {
        return &col->material();
    }
    return phys_defaultMat.get();
}

// Looks for the rule words anywhere in the name, and the first rule that matches decides, whatever
// the position of its word.
PhysicsMatter HitEffectsManager::selectMatterForMaterial(const engine::PhysicsMaterial* mat)
{
    if (mat == nullptr) {
        return PhysicsMatter::Default;
    }
    struct Rule {
        std::string_view word;
        PhysicsMatter matter;
    };
    // The order is part of the behaviour: "StoneWood" is Wood and "GlassMetal" is Glass, because
    // those rules stand earlier. Moving an entry changes such mixed names.
    static constexpr std::array<Rule, 5> RULES{{{"Wood", PhysicsMatter::Wood},
                                                {"Glass", PhysicsMatter::Glass},
                                                {"Stone", PhysicsMatter::Stone},
                                                {"Metal", PhysicsMatter::Metal},
                                                {"Sand", PhysicsMatter::Sand}}};
    for (const Rule& rule : RULES) {
        if (mat->name.find(rule.word) != std::string::npos) {
            return rule.matter;
        }
    }
    return PhysicsMatter::Default;
}

// Places, turns and scales a new object before handing it to the builder, which makes the decal's
// mesh from that placement. Being static, it works without a manager, and the object then keeps
// the layer it was created with.
engine::GameObject* HitEffectsManager::applyDecal(const engine::Ray& r, const engine::RaycastHit& h, float scale,
                                                  std::shared_ptr<engine::Material> mat)
{
    (void)r;
    if (mat == nullptr) {
        mat = redDecalMaterial();
    }
    // The normal points out of the surface, so d points into it and is the direction the decal
    // looks.
    const engine::Vector3 d = (-h.normal).normalized();
    engine::GameObject* go = engine::GameObject::create("Decal");
    if (layer_decals >= 0) {
        go->setLayer(layer_decals);
    }
    engine::Transform& t = go->transform();
    // Subtracting along d moves the decal out of the surface: at scale 0.1 the lift is 0.1 * 0.1 =
    // 0.01, so a wall at z = 0 with normal (0, 0, -1) gets its decal at z = -0.01.
    t.setPosition(h.point - d * (scale * DECAL_LIFT));
    t.setForward(d);
    // A roll about its own forward axis varies repeated marks without changing where the decal
    // faces, so it has to follow setForward.
    t.rotate(engine::Vector3::forward(), static_cast<float>(engine::Random::range(0, FULL_TURN_DEGREES)),
             engine::Space::Self);
    const bool bAtlas = mat->name.find(ATLAS_MARKER) != std::string::npos;
    // A material that is no atlas gets a zero offset, and bAtlas tells the builder whether tiling
    // and offset apply at all.
    const engine::Vector2 offset =
        bAtlas ? ATLAS_CELLS[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(ATLAS_CELLS.size())))]
               : engine::Vector2{0.0f, 0.0f};
    t.setLocalScale(engine::Vector3(scale, scale, scale));
    // The null test comes first, so an unfilled hook is not called and counts as a decal that was
    // not built.
    if (HitEffectsHooks::buildDecal == nullptr ||
        !HitEffectsHooks::buildDecal(*go, mat, bAtlas, ATLAS_TILING, offset)) {
        // An object without its decal would only pile up.
        engine::Object::destroyImmediate(go);
        return nullptr;
    }
    return go;
}
