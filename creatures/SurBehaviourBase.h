// One pluggable behaviour of a humanoid brain: each frame it looks for the enemy, steers the
// agent, turns the body and starts attacks. Behaviour classes register a maker for their code;
// the brain asks for a new one by code. The routines below are the pieces the behaviours share:
// charging and striking in melee, random swings, and aiming and shooting a held bow.
#pragma once

#include "creatures/DamageType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>

class AITargetBase;
class HybridNavAgent;
class NavPoint;
class SurThirdPersonAI_New;
class SurThirdPersonControl;

class SurBehaviourBase {
public:
    using Maker = std::unique_ptr<SurBehaviourBase> (*)();

    /// Speed of a character charging its enemy. [Units: m/s]
    static constexpr float CHARGE_SPEED = 3.0f;
    /// A bow is never aimed at a point horizontally nearer than this. [Units: m]
    static constexpr float BOW_MIN_AIM_DISTANCE = 3.5f;
    /// A bow aims only at an enemy seen less than this ago... [Units: s]
    static constexpr float BOW_AIM_SEEN_WITHIN = 2.0f;
    /// ...and shoots only at one seen less than this ago. [Units: s]
    static constexpr float BOW_FIRE_SEEN_WITHIN = 1.0f;
    /// Below this horizontal distance the aim has no direction of its own: the character's facing is used. [Units: m]
    static constexpr float AIM_DIRECTION_EPSILON = 1e-4f;
    /// Uniform draw of the humanoid swings: [0, RANDOM_MELEE_CHOICES).
    static constexpr int RANDOM_MELEE_CHOICES = 9;

    virtual ~SurBehaviourBase() = default;

    /// The brain this behaviour drives; set by the brain when it takes the behaviour.
    engine::Ref<SurThirdPersonAI_New> ai;

    /// The class name, for the brain's log lines.
    virtual std::string className() const = 0;
    /// One frame of deciding; the brain calls it while the character stands.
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

    /// Finds the enemy, then shoots it with a bow in hand or charges and strikes it.
    void updateAI_simpleAttack();
    /// Walks at CHARGE_SPEED to the enemy (the brain's stopping distance) and strikes within reach.
    void updateAI_melee_runTowardsEnemyAndAttack();
    /// Faces an enemy within the brain's melee reach and swings when no one-shot plays.
    void updateAI_melee_attack();
    /// Faces pos and swings when no one-shot plays (a wall, whatever the reach).
    void doSimpleMeleeTowards(const engine::Vector3& pos);
    /// One swing once the body's cooldown ran out: "TigerAttack" for the animal bodies, else one
    /// of the five humanoid swings by a uniform draw.
    void doRandomMelee();
    /// Holds the bow pose; aims at an enemy seen within BOW_AIM_SEEN_WITHIN (never nearer than
    /// BOW_MIN_AIM_DISTANCE horizontally), reloads, and shoots one seen within BOW_FIRE_SEEN_WITHIN.
    void updateAI_onlyTorso_bow();

    /// The swing of a humanoid body for a draw r in [0, RANDOM_MELEE_CHOICES), and whether it is
    /// a full-body one (else torso).
    static const char* humanoidSwingFor(int r, bool& bFullBody);
    /// The point the bow aims at for an enemy aim point seen from a character at `from`: pushed
    /// away along the horizontal line to at least BOW_MIN_AIM_DISTANCE. `facing` gives the line
    /// when the two stand on the same vertical.
    static engine::Vector3 pushedBowAim(const engine::Vector3& from, const engine::Vector3& aim,
                                        const engine::Vector3& facing);

    /// The maker of behaviour class T, for registerMaker.
    template <class T>
    static std::unique_ptr<SurBehaviourBase> make()
    {
        return std::make_unique<T>();
    }
    /// Registers the maker of a code's behaviour class (from a static initializer beside the class).
    static void registerMaker(BehaviourCode bc, Maker maker);
    /// A new behaviour for bc; null for NotSet, unknown codes and codes no class registered.
    static std::unique_ptr<SurBehaviourBase> create(BehaviourCode bc);

protected:
    /// The brain's body and agent; null when the brain or they are gone.
    SurThirdPersonControl* body() const;
    HybridNavAgent* agent() const;
    /// The brain's enemy, when it has one.
    AITargetBase* enemy() const;
};
