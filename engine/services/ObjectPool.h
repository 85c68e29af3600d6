// Reuses copies of template objects instead of creating and destroying them: spawn hands out an
// inactive copy made earlier (or a new one), despawn deactivates a copy for the next spawn.
// Copies are made with Object::instantiate, so they are named "<template>(Clone)". A copy that
// is destroyed while free (say, with a parent it was left under) is simply forgotten.
#pragma once

#include <cstddef>

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

class ObjectPool {
public:
    /// An active copy of `original` at a world position and rotation, under `parent` [opt].
    /// Null or destroyed original: logged, null.
    static GameObject* spawn(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    /// Deactivates a spawned copy and keeps it for the next spawn of its template; its parent
    /// stays as it is. Null or destroyed: nothing. Already despawned: logged, nothing. An object the
    /// pool did not spawn is destroyed (logged), so no caller leaks it.
    static void despawn(GameObject* instance);

    /// Copies of `original` waiting to be spawned again.
    static std::size_t freeCount(const GameObject* original);
    /// True for a copy the pool spawned and has not taken back.
    static bool isSpawned(const GameObject* instance);
    /// Destroys every free copy and forgets the spawned ones. Engine::reset does this too.
    static void clear();
};

} // namespace engine
