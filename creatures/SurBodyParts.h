// What the humanoid body needs of its neighbours that live elsewhere: the navigation agent that
// moves the character and the bow it holds. Each implements the interface on its own component;
// the body finds them by interface on its object (the agent) or through its held-weapon field.
#pragma once

#include "engine/math/Vector3.h"
#include "items/ItemType.h"

namespace engine {
class Transform;
}

class AITargetBase;

/// The agent that walks the character; the body reads its velocity and switches it off while a
/// full-body one-shot plays.
class SurBodyNavAgent {
public:
    virtual ~SurBodyNavAgent() = default;
    /// The character's movement of this frame; only its direction and whether it is longer than
    /// 0.01 matter to the body.
    virtual engine::Vector3 getCurrentVelocity() const = 0;
    /// Turns the whole agent on or off.
    virtual void setAgentEnabled(bool v) = 0;
};

/// A bow held by a character: where the drawing hand goes, the bow's own axes, and its load cycle
/// as the character's behaviours drive it.
class SurBodyBow {
public:
    virtual ~SurBodyBow() = default;
    /// The grip point of the string as drawn this frame, in world space.
    virtual engine::Vector3 getCenterPos() const = 0;
    virtual const engine::Transform& getBowTransform() const = 0;
    /// The character owns the bow from now on; its arrows count for owner.
    virtual void setOwnedByAI(AITargetBase* owner) = 0;
    /// [opt: null] The point arrows leave from ("tag_eject").
    virtual engine::Transform* getTagEject() const = 0;
    virtual void setProjectileType(ItemType t) = 0;
    /// Loads and draws when empty, releases when drawn.
    virtual void startAttack() = 0;
    virtual bool isReadyToFire() const = 0;
    virtual bool isWithoutProjectile() const = 0;
};
