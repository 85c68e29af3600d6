/*
 * Keeps each object's local pose and its place in the tree, and works out world values on demand.
 * A setter stores a local value and calls markDirty, which flags the cached matrices of the whole
 * subtree; the next read rebuilds them by climbing through the parents. World-space setters
 * convert into the parent's space and then go through the local ones. Tracked transforms that were
 * marked also land in a shared list, which takeMoved hands out and empties.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A parent scale component smaller than this cannot be divided out when re-parenting keeps the
// world scale; the child's local scale keeps that component instead.
constexpr float MIN_DIVISIBLE_SCALE = 1e-6f;

// One counter serves all transforms, so two of them never share a non-zero version; 0 stays the
// value of a transform that was never marked.
std::uint64_t nextVersion()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

// Objects destroyed by a reset leave the list themselves; a tracked transform outside the world
// must not carry a move into the next run.
const StaticReset movedReset{[] { Transform::takeMoved(); }};

// With world 1 and parent 2 the local scale is 0.5; with parent 0 there is no quotient, so the
// result is the fallback, which setParent fills with the child's present local scale.
float divideScale(float world, float parent, float fallback)
{
    return std::fabs(parent) < MIN_DIVISIBLE_SCALE ? fallback : world / parent;
}

} // namespace

// Takes over the local pose only: the copy starts without parent, children or trackers, and its
// caches start stale, so the first read builds them.
Transform::Transform(const Transform& other)
    : Component(other), localPos(other.localPos), localRot(other.localRot), localScl(other.localScl)
{}

Transform::~Transform()
{
    // The flag and the list change together, so the search finds this transform; leaving it in
    // would make takeMoved hand out a dangling pointer.
    if (bMoveListed) {
        movedTracked.erase(std::find(movedTracked.begin(), movedTracked.end(), this));
    }
}

void Transform::removeMoveTracker()
{
    if (moveTrackers > 0) {
        --moveTrackers;
    }
}

// The swap empties the shared list, and clearing the flags lets the next markDirty list a
// transform again. The result holds plain pointers that a later destruction no longer removes, so
// use it before any of them can die.
std::vector<Transform*> Transform::takeMoved()
{
    std::vector<Transform*> moved;
    moved.swap(movedTracked);
    for (Transform* t : moved) {
        t->bMoveListed = false;
    }
    return moved;
}

void Transform::markDirty()
{
    // Always walk the whole subtree: each node's version must move, even when already stale.
    bWorldDirty = true;
    bInverseDirty = true;
    version = nextVersion();
    // The flag keeps a transform listed once: three moves between two takeMoved calls give one
    // entry.
    if (moveTrackers > 0 && !bMoveListed) {
        bMoveListed = true;
        movedTracked.push_back(this);
    }
    for (Transform* child : children) {
        child->markDirty();
    }
}

// A fresh node has fresh ancestors, since markDirty goes down the tree and a rebuild climbs to the
// parent first; testing the node's own flag is therefore enough.
const Matrix4x4& Transform::localToWorldMatrix() const
{
    if (bWorldDirty) {
        const Matrix4x4 local = Matrix4x4::trs(localPos, localRot, localScl);
        if (parentTransform != nullptr) {
            localToWorld = parentTransform->localToWorldMatrix() * local;
            // Composed from quaternions rather than read back from the matrix, where scale would
            // be mixed in.
            worldRot = parentTransform->rotation() * localRot;
        } else {
            localToWorld = local;
            worldRot = localRot;
        }
        bWorldDirty = false;
    }
    return localToWorld;
}

const Matrix4x4& Transform::worldToLocalMatrix() const
{
    if (bInverseDirty || bWorldDirty) {
        // localToWorldMatrix clears bWorldDirty but leaves bInverseDirty set, so the inverse is
        // still rebuilt here when the forward matrix was read first.
        worldToLocal = localToWorldMatrix().inverse();
        bInverseDirty = false;
    }
    return worldToLocal;
}

Vector3 Transform::position() const
{
    return localToWorldMatrix().translation();
}

void Transform::setPosition(const Vector3& worldPosition)
{
    setLocalPosition(parentTransform != nullptr ? parentTransform->inverseTransformPoint(worldPosition)
                                                : worldPosition);
}

void Transform::setLocalPosition(const Vector3& value)
{
    if (!value.isFinite()) {
        Log::error("Transform::setLocalPosition: not finite on '" + gameObject().name() + "'");
        return;
    }
    localPos = value;
    markDirty();
}

Quaternion Transform::rotation() const
{
    localToWorldMatrix();
    return worldRot;
}

void Transform::setRotation(const Quaternion& worldRotation)
{
    setLocalRotation(parentTransform != nullptr ? Quaternion::inverse(parentTransform->rotation()) * worldRotation
                                                : worldRotation);
}

void Transform::setLocalRotation(const Quaternion& value)
{
    if (!value.isFinite()) {
        Log::error("Transform::setLocalRotation: not finite on '" + gameObject().name() + "'");
        return;
    }
    // A rotation already of unit length is kept bit for bit: normalising it again moves its last
    // bits, so a saved rotation would not read back as it was written.
    const bool bUnit = std::abs(value.sqrMagnitude() - 1.0f) <= UNIT_ROTATION_EPSILON;
    localRot = bUnit ? value : Quaternion::normalize(value);
    markDirty();
}

Vector3 Transform::eulerAngles() const
{
    return rotation().eulerAngles();
}
void Transform::setEulerAngles(const Vector3& degrees)
{
    setRotation(Quaternion::euler(degrees));
}
Vector3 Transform::localEulerAngles() const
{
    return localRot.eulerAngles();
}
void Transform::setLocalEulerAngles(const Vector3& degrees)
{
    setLocalRotation(Quaternion::euler(degrees));
}

void Transform::setLocalScale(const Vector3& value)
{
    if (!value.isFinite()) {
        Log::error("Transform::setLocalScale: not finite on '" + gameObject().name() + "'");
        return;
    }
    localScl = value;
    markDirty();
}

Vector3 Transform::lossyScale() const
{
    return parentTransform != nullptr ? Vector3::scale(parentTransform->lossyScale(), localScl) : localScl;
}

// Does not mark the pose stale or refresh the active state; a caller that keeps the transform in
// use must do both, as setParent does.
void Transform::detachFromParent()
{
    if (parentTransform != nullptr) {
        std::erase(parentTransform->children, this);
        parentTransform = nullptr;
        ++hierarchyChanges;
    }
}

void Transform::adoptSceneBelow(int sceneHandle)
{
    gameObject().sceneHandle = sceneHandle;
    for (Transform* child : children) {
        child->adoptSceneBelow(sceneHandle);
    }
}

void Transform::setParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parentTransform) {
        return;
    }
    // isChildOf also holds for the transform itself, so this one test stops self-parenting and
    // longer loops, in which the walks up the parents would never end.
    if (newParent != nullptr && (newParent->isChildOf(*this) || newParent->isDestroyPending())) {
        Log::error("Transform::setParent: cannot parent '" + gameObject().name() + "' to '" +
                   newParent->gameObject().name() + "'");
        return;
    }
    // Read before detaching, since all three go through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    detachFromParent();
    parentTransform = newParent;
    if (newParent != nullptr) {
        newParent->children.push_back(this);
        adoptSceneBelow(newParent->gameObject().sceneHandle);
        ++hierarchyChanges;
    }
    if (worldPositionStays) {
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one();
        localScl = {divideScale(worldScale.x, parentScale.x, localScl.x),
                    divideScale(worldScale.y, parentScale.y, localScl.y),
                    divideScale(worldScale.z, parentScale.z, localScl.z)};
        markDirty();
        // For a parent at (10, 0, 0) with yaw 90 and scale 2, a child at world (1, 2, 3) is (-9,
        // 2, 3) away and gets the local position (-1.5, 1, -4.5).
        localPos = newParent != nullptr ? newParent->inverseTransformPoint(worldPos) : worldPos;
        localRot = newParent != nullptr
                       ? Quaternion::normalize(Quaternion::inverse(newParent->rotation()) * worldRotation)
                       : worldRotation;
    }
    // Needed with the local pose kept as well, as the same local values mean another world pose
    // under another parent.
    markDirty();
    // Last, because it may run OnEnable or OnDisable callbacks, which should find the new links
    // and pose in place.
    World::get().refreshActive(gameObject());
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parentTransform != nullptr) {
        t = t->parentTransform;
    }
    return *t;
}

Transform* Transform::getChild(int index) const
{
    if (index < 0 || index >= childCount()) {
        Log::error("Transform::getChild: index " + std::to_string(index) + " out of range on '" + gameObject().name() +
                   "'");
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)];
}

int Transform::getSiblingIndex() const
{
    if (parentTransform == nullptr) {
        return 0;
    }
    const auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index)
{
    if (parentTransform == nullptr) {
        return;
    }
    auto& siblings = parentTransform->children;
    std::erase(siblings, this);
    // Taken after the erase: with three children, index 7 is clamped to 2, the end of the two that
    // remain.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    ++hierarchyChanges;
}

void Transform::setAsLastSibling()
{
    setSiblingIndex(parentTransform != nullptr ? parentTransform->childCount() : 0);
}

Transform* Transform::find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // For "b/c" the first round looks for b and leaves "c"; the second leaves an empty path
        // and ends the loop. The first child with a matching name is taken without going back, so
        // a namesake after it is never tried.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children) {
            if (child->gameObject().name() == segment) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::isChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->parentTransform) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Vector3 Transform::transformPoint(const Vector3& p) const
{
    return localToWorldMatrix().multiplyPoint3x4(p);
}
Vector3 Transform::inverseTransformPoint(const Vector3& p) const
{
    return worldToLocalMatrix().multiplyPoint3x4(p);
}
Vector3 Transform::transformDirection(const Vector3& d) const
{
    return rotation() * d;
}
Vector3 Transform::inverseTransformDirection(const Vector3& d) const
{
    return Quaternion::inverse(rotation()) * d;
}
Vector3 Transform::transformVector(const Vector3& v) const
{
    return localToWorldMatrix().multiplyVector(v);
}
Vector3 Transform::inverseTransformVector(const Vector3& v) const
{
    return worldToLocalMatrix().multiplyVector(v);
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp)
{
    const Vector3 direction = target - position();
    if (direction.sqrMagnitude() == 0.0f) {
        return;
    }
    setRotation(Quaternion::lookRotation(direction, worldUp));
}

void Transform::lookAt(const Transform& target, const Vector3& worldUp)
{
    lookAt(target.position(), worldUp);
}

void Transform::rotate(const Vector3& eulerDegrees, Space relativeTo)
{
    const Quaternion q = Quaternion::euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world axes.
        setLocalRotation(localRot * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(const Vector3& axis, float angleDegrees, Space relativeTo)
{
    const Quaternion q = Quaternion::angleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self) {
        setLocalRotation(localRot * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::translate(const Vector3& offset, Space relativeTo)
{
    // A Self offset is turned but not scaled: on an object of scale 2, an offset of length 1 still
    // moves it by 1.
    setPosition(position() + (relativeTo == Space::Self ? transformDirection(offset) : offset));
}

Vector3 Transform::right() const
{
    return rotation() * Vector3::right();
}
Vector3 Transform::up() const
{
    return rotation() * Vector3::up();
}
Vector3 Transform::forward() const
{
    return rotation() * Vector3::forward();
}

void Transform::setForward(const Vector3& direction)
{
    if (direction.sqrMagnitude() == 0.0f) {
        return;
    }
    setRotation(Quaternion::lookRotation(direction, Vector3::up()));
}

} // namespace engine
