// The brain of a humanoid character. The body and the ragdoll call it through these virtual slots;
// the humanoid brain fills them. By default a slot does nothing.
#pragma once

#include "creatures/AITargetBase.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

namespace engine {
class Component;
class GameObject;
struct RaycastHit;
} // namespace engine

class SurThirdPersonAI_Base : public AITargetBase {
public:
    /// A melee hit with item t on the hit box go; attacker is the player controller.
    virtual void onAttackHitbox(const engine::RaycastHit& h, engine::GameObject* go, ItemType t,
                                engine::Component* attacker)
    {
        (void)h;
        (void)go;
        (void)t;
        (void)attacker;
    }
    /// The ragdoll has stood up and waited out its get-up: it went limp at ragdollStartPos and
    /// travelled distTraveledAsRagdol [Units: m] from there.
    virtual void onRagdollGetUpEntirelyFinished(const engine::Vector3& ragdollStartPos, float distTraveledAsRagdol)
    {
        (void)ragdollStartPos;
        (void)distTraveledAsRagdol;
    }
};
