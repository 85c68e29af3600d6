// A Transform places its object in the world and links it into the hierarchy: a local pose
// (position, rotation, scale) relative to its parent, and ordered children. Every game object
// has exactly one, as its first component.
//
// World values are derived from the chain of local poses and cached; any change to a local pose
// or parent marks the cached world matrices of the whole subtree stale and bumps its change
// version, which modules such as physics poll to find moved objects.
// Frame: left-handed, y up, z forward. Euler angles are degrees, applied Z, then X, then Y, and
// read back in [0, 360).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    /// A rotation whose squared length is within this of 1 is stored as given, not normalised again.
    static constexpr float UNIT_ROTATION_EPSILON = 4e-6f;

    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    Vector3 position() const;
    void setPosition(const Vector3& worldPosition);
    Vector3 localPosition() const { return localPos; }
    void setLocalPosition(const Vector3& value);

    Quaternion rotation() const;
    void setRotation(const Quaternion& worldRotation);
    Quaternion localRotation() const { return localRot; }
    /// Normalised unless already of unit length (UNIT_ROTATION_EPSILON); a non-finite value is refused (logged).
    void setLocalRotation(const Quaternion& value);

    /// World rotation as Euler angles in [0, 360). [Units: degrees]
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& degrees);
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& degrees);

    Vector3 localScale() const { return localScl; }
    void setLocalScale(const Vector3& value);
    /// World scale as the product of the local scales up the chain; exact unless a rotated
    /// parent has a non-uniform scale.
    Vector3 lossyScale() const;

    /// Null for a root.
    Transform* parent() const { return parentTransform; }
    /// Moves under `newParent` (null: to the root of the object's scene), appended as the last
    /// child. With `worldPositionStays` the world pose (and, as far as it can, the world scale) is
    /// kept, else the local pose. The object joins the parent's scene. Parenting to itself or one
    /// of its descendants is refused (logged).
    void setParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();

    int childCount() const { return static_cast<int>(children.size()); }
    /// [Limit: 0..childCount()-1] Out of range: logged, null.
    Transform* getChild(int index) const;
    /// Place among the parent's children (roots: 0).
    int getSiblingIndex() const;
    /// Clamped to the valid range.
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    /// A direct child by name, or by the path "a/b/c" through children of children; null if none.
    Transform* find(std::string_view path) const;
    /// True when this is `ancestor` or lies below it.
    bool isChildOf(const Transform& ancestor) const;

    Vector3 transformPoint(const Vector3& localPoint) const;
    Vector3 inverseTransformPoint(const Vector3& worldPoint) const;
    /// Rotation only: unaffected by scale or position.
    Vector3 transformDirection(const Vector3& localDirection) const;
    Vector3 inverseTransformDirection(const Vector3& worldDirection) const;
    /// Rotation and scale, no position.
    Vector3 transformVector(const Vector3& localVector) const;
    Vector3 inverseTransformVector(const Vector3& worldVector) const;

    /// Turns forward towards `target`, with up as near `worldUp` as it can. Target at the
    /// object's position: unchanged.
    void lookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void lookAt(const Transform& target, const Vector3& worldUp = Vector3::up());
    /// Rotates by Euler angles (degrees), about local axes (Self) or world axes (World).
    void rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    /// Moves by `offset`, given in local axes (Self, without scale) or in world axes (World).
    void translate(const Vector3& offset, Space relativeTo = Space::Self);

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    /// Turns the object so that its forward axis points along `direction` (zero: unchanged).
    void setForward(const Vector3& direction);

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    /// Grows whenever the world pose of this transform changes, including through a parent.
    std::uint64_t changeVersion() const { return version; }
    /// Grows whenever any transform gains, loses or reorders children, and whenever any object
    /// gains or loses a component: what caches of things derived from the hierarchy (UI
    /// rectangles) compare against.
    static std::uint64_t hierarchyGeneration() { return hierarchyChanges; }

    /// A module that keeps state in step with this transform's world pose (physics, for its
    /// colliders and bodies) tracks it, once per thing it keeps, so that it visits only what moved
    /// instead of every transform it keeps.
    void addMoveTracker() { ++moveTrackers; }
    void removeMoveTracker();
    /// The tracked transforms whose world pose changed since the last call, each once, in the order
    /// they first changed; the list starts again empty.
    static std::vector<Transform*> takeMoved();

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;
    void markDirty();
    void detachFromParent();
    void adoptSceneBelow(int sceneHandle);

    Vector3 localPos;
    Quaternion localRot = Quaternion::identity();
    Vector3 localScl = Vector3::one();
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;

    mutable Matrix4x4 localToWorld = Matrix4x4::identity();
    mutable Matrix4x4 worldToLocal = Matrix4x4::identity();
    mutable Quaternion worldRot = Quaternion::identity();
    mutable bool bWorldDirty = true;
    mutable bool bInverseDirty = true;
    std::uint64_t version = 0;
    int moveTrackers = 0;
    bool bMoveListed = false; ///< in movedTracked
    /// Tracked transforms changed since the last takeMoved; a destroyed one leaves it.
    static inline std::vector<Transform*> movedTracked;
    /// Only grows, so a cached value can never match by chance, and needs no reset.
    static inline std::uint64_t hierarchyChanges = 0;
};

} // namespace engine
