// The physics module's place in the frame: owns the world, keeps colliders and bodies in step with
// their transforms before each fixed step, steps, writes bodies back, and sends contact callbacks
// after FixedUpdate. [internal to engine/physics]
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace engine {

class Collider;
class Joint;
class RigidBody;
class TerrainCollider;
class Transform;

class PhysicsSystem final : public EngineSystem {
public:
    /// The one system, registered with the engine on first use.
    static PhysicsSystem& get();

    /// The world, built on first use (and again on the first use after a reset).
    PhysicsWorld& world()
    {
        if (!physicsWorld)
            buildWorld();
        return *physicsWorld;
    }

    void colliderEntered(Collider& collider);
    void colliderLeft(Collider& collider);
    /// Shape, trigger flag or material changed: rebuild where it lives.
    void colliderChanged(Collider& collider);
    void bodyEntered(RigidBody& body);
    void bodyLeft(RigidBody& body);
    void jointEntered(Joint& joint);
    void jointLeft(Joint& joint);
    /// The collider as a part, posed relative to `frame` [opt] (null: the collider's own transform).
    PhysicsPart partFor(const Collider& collider, const Transform* frame) const;
    /// Pushes moved transforms, and terrain colliders' changed data, into the world.
    void syncTransforms();
    bool isLive(const Collider* collider) const { return liveColliders.count(const_cast<Collider*>(collider)) != 0; }

    void beforeFixedStep() override;
    void fixedStep(float dt) override;
    void afterFixedStep() override;
    void onReset() override;

private:
    PhysicsSystem() = default;
    void buildWorld();
    void createStandalone(Collider& collider);
    /// Rebuilds a live collider's shape where it lives, keeping its object and contacts.
    void reshape(Collider& collider);
    /// Terrain colliders whose data changed take the new heights.
    void pollTerrains();
    /// Every collider and body: layers compared, moved ones posed.
    void syncEverything();
    void syncCollider(Collider& collider);
    void syncBody(RigidBody& body);
    void onContact(const ContactEvent& event);
    void deliver(const ContactEvent& event);
    void writeBack();

    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::vector<Collider*> standalone;
    std::vector<RigidBody*> bodies;
    std::vector<Joint*> joints;
    std::vector<TerrainCollider*> terrains; ///< live ones, polled for data changes
    std::unordered_set<Collider*> liveColliders;
    std::vector<ContactEvent> queued;
    bool bStepping = false;
    /// Order of entry into standalone and bodies, which only append and erase.
    std::uint64_t lastSyncOrder = 0;
    /// The next sync visits everything: something entered, or a layer may differ.
    bool bFullSync = true;
    std::uint64_t syncedLayers = 0; ///< GameObject::layerGeneration at the last whole pass
};

} // namespace engine
