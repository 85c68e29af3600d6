// Buoyancy of loose rigid bodies: each physics step every registered body that is awake and below
// the surface gets water drag and an upward force growing with its depth.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

class ObjectInWater;

class ObjectsInWaterManager : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "ObjectsInWaterManager";
    /// Bodies count as in water below this depth under the surface. [Units: m]
    static constexpr float LEVEL_OFFSET = 0.1f;
    static constexpr float WATER_DRAG = 10.0f;
    static constexpr float WATER_ANGULAR_DRAG = 5.0f;
    static constexpr float AIR_DRAG = 0.0f;
    static constexpr float AIR_ANGULAR_DRAG = 0.05f;
    /// Upward force per metre below the level, and the depth where it stops growing. [Units: N/m, m]
    static constexpr float LIFT_PER_METRE = 50.0f;
    static constexpr float MAX_LIFT_DEPTH = 3.0f;

    static inline engine::Ref<ObjectsInWaterManager> Singleton;
    /// The manager's object when it made itself.
    static inline engine::Ref<engine::GameObject> SingletonGO;

    std::vector<engine::Ref<ObjectInWater>> objects;

    void Awake() override { Singleton = engine::Ref<ObjectsInWaterManager>(this); }
    void FixedUpdate() override;

    /// Makes the manager when there is none, then lists o.
    static void addSafe(ObjectInWater& o);
    /// Takes o off the list; nothing without a manager.
    static void removeSafe(ObjectInWater& o);
    static void ensureAllocated();
    /// The upward force on a body at height y under water level waterLevel; 0 above the level.
    static float liftAt(float y, float waterLevel);
};
