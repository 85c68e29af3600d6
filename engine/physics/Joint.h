// A joint ties its object's RigidBody to a connected body, or to the world when there is none.
// Anchor and axes are in the object's local space. The joint is made once both bodies are in the
// world (checked before each fixed step) and remade if a body leaves and returns.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsSystem;
class RigidBody;

class Joint : public Component {
public:
    Joint() = default;
    Joint(const Joint& other);
    Joint& operator=(const Joint&) = delete;

    RigidBody* connectedBody() const { return connected.get(); }
    void setConnectedBody(RigidBody* body);
    Vector3 anchor() const { return desc.anchor; }
    void setAnchor(const Vector3& a);
    Vector3 axis() const { return desc.axis; }
    void setAxis(const Vector3& a);
    /// In the connected body's space (world space without one). Derived from the anchor unless set.
    Vector3 connectedAnchor() const;
    void setConnectedAnchor(const Vector3& a);
    bool autoConfigureConnectedAnchor() const { return !desc.connectedAnchor.has_value(); }
    void setAutoConfigureConnectedAnchor(bool automatic);

    /// True while the joint holds in the world.
    bool isConnected() const;
    /// Preprocessing of the joint's constraint before solving. Kept as a setting: the physics
    /// solver here has no such pass.
    bool enablePreprocessing() const { return bPreprocessing; }
    void setEnablePreprocessing(bool enable) { bPreprocessing = enable; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses fill their own fields of the description.
    virtual void describe(JointDesc& d) const = 0;
    /// Remakes the joint with the current settings.
    void settingsChanged();
    /// The world's id of the joint, 0 while unconnected.
    int worldJoint() const { return jointId; }

private:
    friend class PhysicsSystem;
    void tryConnect();
    void disconnect();

    JointDesc desc;
    Ref<RigidBody> connected;
    int jointId = 0;
    bool bPreprocessing = true;
};

} // namespace engine
