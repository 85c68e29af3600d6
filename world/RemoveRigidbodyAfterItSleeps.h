// Small removal utilities: a rigid body that has come to rest is taken away after a while (items
// that settled on the sea floor lie still for good), and an object that removes itself after a time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RigidBody;
} // namespace engine

class RemoveRigidbodyAfterItSleeps : public engine::Component {
public:
    /// A body asleep longer than this loses its rigid body. [Units: s]
    static constexpr float SLEEP_TIME_TO_REMOVE = 5.0f;

    /// Seconds the body has been asleep without a break. [Units: s]
    float sleepTime = 0.0f;
    engine::Ref<engine::RigidBody> rb;

    void Start() override;
    void Update() override;

    /// Adds the component when the object has a rigid body and no such component yet.
    static void ensureHasThisComponent(engine::GameObject& go);
};

class RemoveAfterTime : public engine::Component {
public:
    /// Seconds left before the object is destroyed. [Units: s]
    float time = 2.0f;

    void Update() override;
};
