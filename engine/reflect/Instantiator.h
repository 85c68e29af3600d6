// Copies of template objects (and of any object): the core's deep copy, plus every reflected
// object reference inside the copy re-pointed at the copy's own objects, done before anything in
// the copy wakes, so Awake already sees its own children. References to objects outside the
// copied tree stay as they are.
#pragma once

namespace engine {

class GameObject;
class Transform;
struct Quaternion;
struct Vector3;

class Instantiator {
public:
    /// A copy of `original` named "<name>(Clone)", placed as Object::instantiate places it (under
    /// `parent` [opt] with the original's local pose, else at the original's world pose in the
    /// scene being built or the active scene). Null or destroyed original: logged, null.
    static GameObject* instantiate(const GameObject* original, Transform* parent = nullptr);
    /// As above, at a world position and rotation.
    static GameObject* instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
};

} // namespace engine
