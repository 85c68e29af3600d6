// The brain of a humanoid character. Only what a melee hit on one of its hit boxes needs so far:
// the hit reaches the brain, which does nothing with it by default.
#pragma once

#include "creatures/AITargetBase.h"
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
};
