// The character controller's movement: a Y-axis capsule moved by convex sweeps that slides along
// walls, climbs steps up to a height, refuses steep slopes and slides down them, and first pushes
// itself out of anything it was placed inside.
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <vector>

class btVector3;

namespace engine {

/// Which sides of the capsule touched something during a move; bits combine.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag)
{
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

struct MotorSettings {
    float radius = 0.5f;            ///< [Units: m] [Limit: > 0]
    float height = 2.0f;            ///< total, caps included [Units: m]
    float slopeLimit = 45.0f;       ///< steepest walkable ground [Units: degrees]
    float stepOffset = 0.3f;        ///< highest step climbed [Units: m]
    float skinWidth = 0.08f;        ///< gap kept to what the capsule touches [Units: m]
    float minMoveDistance = 0.001f; ///< shorter moves are skipped [Units: m]
    std::uint32_t layerMask = 0xFFFFFFFFu;
};

/// One surface touched during a move.
struct MotorHit {
    WorldHit hit;
    Vector3 moveDirection{0.0f, 0.0f, 0.0f}; ///< the requested displacement, normalised
    float moveLength = 0.0f;                 ///< how far the capsule went in the pass that touched
};

struct MotorResult {
    Vector3 position{0.0f, 0.0f, 0.0f}; ///< the capsule centre after the move
    CollisionFlags flags = CollisionFlags::None;
    bool moved = false; ///< false when the displacement was under the minimum move distance
};

class CharacterMotor {
public:
    /// Moves lose the last fraction below this [Units: m].
    static constexpr float MIN_PASS_LENGTH = 1e-5f;
    /// Sliding passes per move direction; each hit uses one.
    static constexpr int MAX_SLIDE_PASSES = 4;
    /// A lifted move may end this much above the step offset and still count as a step [Units: m].
    static constexpr float STEP_TOLERANCE = 0.01f;
    /// Surface probe: starts this far above a contact and reaches as far below [Units: m].
    static constexpr float PROBE_HEIGHT = 0.05f;
    /// Surface probe: this far past the contact, away from the capsule's axis [Units: m].
    static constexpr float PROBE_INSET = 0.01f;
    /// Overlaps shallower than this are left alone [Units: m].
    static constexpr float PENETRATION_TOLERANCE = 0.001f;
    /// Push-out passes per move; each takes the capsule out of its deepest overlap.
    static constexpr int MAX_RECOVERY_PASSES = 4;

    /// `self` is the capsule's own object, which the sweeps pass through.
    CharacterMotor(const PhysicsWorld& world, const PhysicsObject* self) : world(world), self(self) {}

    /// Moves the capsule centre from `position` by `displacement`, after pushing it out of what it
    /// overlaps to a skin's gap. Steps are climbed in the air too, so a capsule lifted beside a
    /// ledge walks onto it; `wasGrounded` enables ground snapping. Surfaces touched are appended to `hits`.
    MotorResult move(const Vector3& position, const Vector3& displacement, const MotorSettings& settings,
                     bool wasGrounded, std::vector<MotorHit>& hits) const;

private:
    struct Attempt;
    struct Cast {
        float travel = 0.0f;         ///< how far to go, a skin short of the hit
        std::optional<WorldHit> hit; ///< what lies within the move plus a skin
    };

    /// `position` moved out of every overlap deeper than the tolerance, within the pass limit.
    Vector3 recover(const Vector3& position, const MotorSettings& s) const;
    Attempt attempt(const Vector3& start, const Vector3& displacement, const MotorSettings& s, float lift,
                    bool snap) const;
    float rise(Attempt& a, float distance, bool vertical, const MotorSettings& s) const;
    void slide(Attempt& a, const Vector3& motion, const MotorSettings& s) const;
    void descend(Attempt& a, float distance, float snap, const MotorSettings& s) const;
    Cast castAlong(const btVector3& from, const btVector3& direction, float length, const MotorSettings& s) const;
    std::optional<WorldHit> sweep(const Vector3& from, const Vector3& to, const MotorSettings& s) const;
    /// The normal of the surface under a contact, probed by a short ray; the contact normal without one.
    Vector3 surfaceNormal(const WorldHit& hit, const Vector3& capsuleCentre, const MotorSettings& s) const;

    const PhysicsWorld& world;
    const PhysicsObject* self;
};

} // namespace engine
