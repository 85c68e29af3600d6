// Shoots decals along rays, chiefly blood: the one scene component that creatures, the player's
// hits and thrown things ask for a mark on the ground or a wall. A shot decal is built at once and
// its object is destroyed after DECAL_LIFETIME seconds (or earlier by the decal cap).
#pragma once

#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
struct RaycastHit;
} // namespace engine

class Decal;

class DecalManager : public engine::Component {
public:
    /// How far a shot ray looks for a surface. [Units: m]
    static constexpr float SHOOT_DISTANCE = 1000.0f;
    /// Layers a shot ray hits: 0 (default) and 18 (building pieces).
    static constexpr int SHOOT_LAYER_MASK = 0x40001;
    /// The decal box's centre sits this far off the hit point, along the hit normal. [Units: m]
    static constexpr float SURFACE_OFFSET = 0.25f;
    /// A shot decal's object is destroyed this long after the shot. [Units: s]
    static constexpr float DECAL_LIFETIME = 30.0f;
    /// Blood: the hit direction's weight against straight down, and the decal size, are drawn in this range.
    static constexpr float BLOOD_RANDOM_MIN = 1.0f;
    static constexpr float BLOOD_RANDOM_MAX = 2.0f;
    /// Shot decals turn about their forward axis by a whole number of degrees below this.
    static constexpr int TURN_DEGREES = 360;

    /// The started manager; null before one starts.
    static inline engine::Ref<DecalManager> Singleton;
    /// The collision layer "Decals", set when the manager starts; -1 before.
    static inline int layer_decals = -1;

    /// Red blood materials (every BloodType but Green) and green ones.
    std::vector<std::shared_ptr<engine::Material>> bloodDecals;
    std::vector<std::shared_ptr<engine::Material>> bloodDecals_green;

    /// Blood where the ray struck: the hit point and the ray's direction.
    void doBloodEffect(const engine::Ray& r, const engine::RaycastHit& h, BloodType bt);
    /// Blood shot from p towards the ground, leaning along `normal` (the hit direction).
    void doBloodEffect(const engine::Vector3& p, const engine::Vector3& normal, BloodType bt);
    /// A decal of `mat` [opt] and box size `scale` where the ray hits layers 0 or 18 within
    /// SHOOT_DISTANCE, facing into the surface and turned by a random whole number of degrees.
    /// Returns the decal, or null when the ray hits nothing. [Units: m]
    Decal* shootDecal(const engine::Ray& r, float scale, std::shared_ptr<engine::Material> mat);
    /// A uniformly chosen material of the colour's list; null (logged) when that list is empty.
    std::shared_ptr<engine::Material> getRandomBloodDecalMat(BloodType bt) const;

    void Start() override;
    void OnDestroy() override;
};
