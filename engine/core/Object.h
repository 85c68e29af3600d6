// The base of everything the world holds: game objects and their components.
// An object has a unique instance id, a name and a handle slot that engine::Ref<T> checks,
// so a handle to a destroyed object reads as null instead of dangling.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

class Object {
public:
    virtual ~Object();

    /// Unique for the whole run; never reused, never 0.
    int getInstanceID() const { return instanceId; }

    const std::string& name() const { return objectName; }
    void setName(std::string value) { objectName = std::move(value); }

    /// True once the object has been destroyed for good (after the end-of-frame pass of a
    /// deferred destroy, or at once for destroyImmediate). Handles read null from then on.
    bool isDestroyed() const { return bDestroyed; }
    /// True from a destroy request until the object is gone.
    bool isDestroyPending() const { return bDestroyPending || bDestroyed; }

    /// Destroys a game object (with its children) or a component at the end of the frame,
    /// or at the end of the frame in which `delaySeconds` of scaled time have passed.
    /// Null or already destroyed: nothing. A Transform cannot be destroyed alone (logged).
    static void destroy(Object* object, float delaySeconds = 0.0f);
    /// Destroys at once: OnDisable and OnDestroy run now and handles read null on return.
    /// The memory stays valid until the end of the frame, so a callback may destroy its own object.
    static void destroyImmediate(Object* object);

    /// Deep copy of `original`, its children and their components; the copy's name gets
    /// "(Clone)". The copy goes under `parent` [opt] (local pose kept as the original's world pose
    /// becomes the copy's world pose when parent is null, as the copy's local pose otherwise),
    /// else into the active scene. Awake/OnEnable run on return when the copy is active.
    /// Null original: logs an error and returns null.
    static GameObject* instantiate(const GameObject* original, Transform* parent = nullptr);
    /// As above, with the copy placed at a world position and rotation.
    static GameObject* instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    /// Copies the component's whole object and returns the copy's matching component.
    template <class T>
    static T* instantiate(const T* component);

    /// Keeps the object's whole hierarchy (its root and below) across Single scene loads.
    /// A component stands for its game object. Null: logged.
    static void dontDestroyOnLoad(Object* object);

    /// Handle slot, for engine::Ref. [internal]
    std::uint32_t handleSlot() const { return slot; }
    std::uint32_t handleGeneration() const { return generation; }
    /// The live object in a handle slot, or null when the generation no longer matches.
    static Object* resolveHandle(std::uint32_t slot, std::uint32_t generation);

protected:
    explicit Object(std::string name = {});
    /// A copy gets a new id and a new handle slot; only the name is copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

private:
    friend class World;
    /// Releases the handle slot: every Ref to this object reads null from now on.
    void markDestroyed();

    std::string objectName;
    int instanceId = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool bDestroyPending = false;
    bool bDestroyed = false;
};

/// Objects compare equal to null once destroyed, through Ref; a raw pointer cannot, so
/// code holding raw pointers across frames should check isAlive.
inline bool isAlive(const Object* object)
{
    return object != nullptr && !object->isDestroyed();
}

} // namespace engine
