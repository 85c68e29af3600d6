// Lets another object fall when its holder is destroyed (a lamp hanging from a ceiling piece).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

class AddRigidBodyPhysicsToTargetOnDestroy : public engine::Component {
public:
    /// [opt] Gets a rigid body, unless it has one, when this component is destroyed.
    engine::Ref<engine::GameObject> target;

    void OnDestroy() override;
    void remapReferences(const engine::CloneMap& map) override { target = map.map(target); }
};
