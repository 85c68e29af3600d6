// What the player sees of a hit: surface particle effects, bullet-hole decals and blood, chosen by
// the surface kind under the hit. One per game; the effect templates and decal materials are
// content set on it. It also keeps the surface kind of the player's last melee hit, which picks
// the hit sound.
#pragma once

#include "common/PhysicsMatter.h"
#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/ItemType.h"

#include <memory>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Material;
class Transform;
struct ContactPoint;
struct PhysicsMaterial;
struct Ray;
struct RaycastHit;
struct Vector3;
} // namespace engine

class HitEffectsManager : public engine::Component {
public:
    /// Hits on this layer are water: no effect, no decal.
    static constexpr int WATER_LAYER = 4;
    /// Size of the decal a melee hit leaves. [Units: m]
    static constexpr float MELEE_DECAL_SCALE = 0.1f;
    /// A decal sits this fraction of its size in front of the surface.
    static constexpr float DECAL_LIFT = 0.1f;
    /// Decal materials whose name holds this are 2 x 2 atlases of four images.
    static constexpr const char* ATLAS_MARKER = "_atlas4";
    static constexpr const char* DEBUG_DECAL_SHADER = "Legacy Shaders/Diffuse";

    std::vector<engine::Ref<engine::GameObject>> fleshHitEffects;
    std::vector<engine::Ref<engine::GameObject>> fleshHitEffects_green;
    std::vector<engine::Ref<engine::GameObject>> glassHitEffects;
    engine::Ref<engine::GameObject> woodHitEffect;
    std::vector<std::shared_ptr<engine::Material>> decal_bhit_wood;
    std::vector<std::shared_ptr<engine::Material>> decal_bhit_glass;
    std::vector<std::shared_ptr<engine::Material>> decal_bhit_metal;
    std::vector<std::shared_ptr<engine::Material>> decal_bhit_sand;
    std::vector<std::shared_ptr<engine::Material>> decal_bhit_stone;
    /// Stands for the surface of a collider that has none of its own.
    std::shared_ptr<engine::PhysicsMaterial> phys_defaultMat;
    engine::Ref<engine::GameObject> metalHitEffect;
    engine::Ref<engine::GameObject> sandHitEffect;
    engine::Ref<engine::GameObject> stoneHitEffect;

    static inline engine::Ref<HitEffectsManager> Singleton;
    /// The layer named "Decals"; -1 until a manager starts.
    static inline int layer_decals = -1;
    /// The surface kind of the player's last melee hit, from its mesh material only.
    static inline PhysicsMatter lastHitMatter = PhysicsMatter::Default;
    /// Stands in for a missing decal material; made on first need.
    static inline std::shared_ptr<engine::Material> debugRedMat;

    void Start() override;

    /// Effect and decal of the player's melee hit; sets lastHitMatter. False when nothing was
    /// looked up (no collider, meat in hand, water).
    bool HandleHit(ItemType it, const engine::Ray& r, const engine::RaycastHit& hit);
    /// The hit effect of a surface kind (wood, metal, glass; others show nothing), no decal.
    void doHitEffectForMatter(PhysicsMatter pm, const engine::ContactPoint& cp);
    void doHitEffectForMatter(PhysicsMatter pm, const engine::Vector3& pos, const engine::Vector3& normal);
    /// A random blood effect of the colour (green lists for Green, else red) at the hit.
    void doBloodSplatParticle(const engine::RaycastHit& hit, BloodType bt);
    void doBloodSplatParticle(const engine::Vector3& pos, const engine::Vector3& normal,
                              engine::Transform* hitTransform, BloodType bt);

    /// A copy of `effect` at the hit, looking along its normal; null for a null template. With
    /// `bParentToHit` it follows the hit collider and its particles stay in the world.
    static engine::GameObject* SpawnHitEffect(const engine::RaycastHit& hit, const engine::GameObject* effect,
                                              bool bParentToHit);
    static engine::GameObject* SpawnHitEffect(const engine::Vector3& pos, const engine::Vector3& normal,
                                              engine::Transform* hitTransform, const engine::GameObject* effect,
                                              bool bParentToHit);
    /// A uniformly random element; null for an empty list.
    static engine::GameObject* getRandomEffect(const std::vector<engine::Ref<engine::GameObject>>& gos);
    static std::shared_ptr<engine::Material> getRandDec(const std::vector<std::shared_ptr<engine::Material>>& mats);

    /// The collider's own surface, else phys_defaultMat (may be null).
    const engine::PhysicsMaterial* selectMaterialForCollider(const engine::Collider* col) const;
    /// The surface kind of a physic material by its name, case-sensitive; Default for null.
    static PhysicsMatter selectMatterForMaterial(const engine::PhysicsMaterial* mat);

    /// A bullet-hole decal of `mat` (red when null) `scale` wide at the hit, on the decals layer.
    /// Answers the decal's object, or null when no decal could be built.
    static engine::GameObject* applyDecal(const engine::Ray& r, const engine::RaycastHit& h, float scale,
                                          std::shared_ptr<engine::Material> mat);
    static bool isDecalSpawnAllowed() { return true; }

private:
    void spawnSurface(PhysicsMatter k, const engine::Ray& r, const engine::RaycastHit& hit) const;
};
