// One pluggable behaviour of a humanoid brain: each frame it looks for the enemy, steers the
// agent, turns the body and starts attacks. Behaviour classes register a maker for their code;
// the brain asks for a new one by code.
#pragma once

#include "creatures/DamageType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>

class NavPoint;
class SurThirdPersonAI_New;

class SurBehaviourBase {
public:
    using Maker = std::unique_ptr<SurBehaviourBase> (*)();

    virtual ~SurBehaviourBase() = default;

    /// The brain this behaviour drives; set by the brain when it takes the behaviour.
    engine::Ref<SurThirdPersonAI_New> ai;

    /// The class name, for the brain's log lines.
    virtual std::string className() const = 0;
    virtual void updateBehaviour() = 0;
    virtual bool isNavNodeCurrentTargetWithinRange(NavPoint* np, float range)
    {
        (void)np;
        (void)range;
        return false;
    }
    virtual bool isNavNodeCurrentTarget(NavPoint* np)
    {
        (void)np;
        return false;
    }
    /// Told at the moment of the brain's melee hit; true takes the hit over.
    virtual bool checkAndHandleCustomMeleeIfRequired() { return false; }
    virtual void onRagdollGetUpEntirelyFinished(const engine::Vector3& lastRagdolStartedPosition,
                                                float distTraveledAsRagdol)
    {
        (void)lastRagdolStartedPosition;
        (void)distTraveledAsRagdol;
    }

    /// Registers the maker of a code's behaviour class (from a static initializer beside the class).
    static void registerMaker(BehaviourCode bc, Maker maker);
    /// A new behaviour for bc; null for NotSet, unknown codes and codes no class registered.
    static std::unique_ptr<SurBehaviourBase> create(BehaviourCode bc);
};
