// A thrown shuriken: flies straight and spinning without physics, stepping with casts. It hurts
// the first animal or kills the first bird it meets, bounces off everything else, slows down under
// water and is gone after 15 s, or at a bounce that starts under water.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <string_view>
#include <vector>

namespace engine {
class Collider;
}

class Shuriken : public engine::Component {
public:
    static constexpr float LIFETIME = 15.0f;      // [Units: s]
    static constexpr float SPHERE_RADIUS = 0.1f;  // [Units: m]
    static constexpr float SPHERE_AHEAD = 0.2f;   // the sphere looks this much past the step [Units: m]
    static constexpr float WATER_SLOWDOWN = 1.0f; // [Units: m/s per s]
    static constexpr float BIRD_KILL_FORCE = 10.0f;
    /// Layers 0, 12, 13, 15, 18 and 19: default, fish, animals, birds, buildings and their parts.
    static constexpr int CAST_MASK = 831489;
    /// A creature's scare volume, which the casts look through.
    static constexpr std::string_view IGNORED_COLLIDER = "scareCollider";
    /// Scare volumes looked through by one sphere cast at most.
    static constexpr int MAX_IGNORED = 4;

    /// The flight direction, unit length; set by the thrower.
    engine::Vector3 direction = engine::Vector3::forward();
    float speed = 10.0f;       // [Units: m/s]
    float speedInWater = 1.0f; // [Units: m/s]
    float rotSpeed = 540.0f;   // about its own up axis [Units: degrees/s]
    float elapsedTime = 0.0f;  // since the throw [Units: s]
    /// Its colliders, all disabled when it starts.
    std::vector<engine::Ref<engine::Collider>> col;
    /// A pick-up that takes over when it stops under water; the thrower does not assign it. [opt]
    engine::Ref<engine::Component> pui;

    /// The current cast.
    static inline engine::Ray r;
    static inline engine::RaycastHit rh;

    void Start() override;
    void FixedUpdate() override;

private:
    /// The sphere cast's first hit that is no scare volume.
    bool sphereCastSkippingScare(const engine::Vector3& origin, float length, engine::RaycastHit& out) const;
    /// The ray cast's first hit that is no scare volume.
    bool rayCastSkippingScare(const engine::Vector3& origin, float length, engine::RaycastHit& out) const;
    /// The sphere found an animal or a bird: hurt or kill it; true when the shuriken is spent.
    bool hitCreature();
};
