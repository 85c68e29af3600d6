// The humanoid brain as the game places it: it runs one behaviour chosen by code, finds its enemy
// by sight, and reacts to the player's melee weapons, arrows and thrown objects, knocking the
// character down through the ragdoll (never the tiger or the elephant).
#pragma once

#include "creatures/SurBehaviourBase.h"
#include "creatures/SurThirdPersonAI_Base.h"

#include <cstdint>
#include <memory>

class SurThirdPersonAI_New : public SurThirdPersonAI_Base {
public:
    /// A knocked-out character lies at least this long before it may stand. [Units: s]
    static constexpr float RAGDOLL_LIE_TIME = 3.0f;
    /// The health bar floats this far above the head bone. [Units: m]
    static constexpr float HEALTH_BAR_ABOVE_HEAD = 0.5f;
    static constexpr float ARROW_DAMAGE = 25.0f;
    static constexpr float HEADSHOT_DAMAGE_MIN = 75.0f;
    static constexpr float HEADSHOT_DAMAGE_MAX = 125.0f;
    /// Knock-down chance of the first, second and later arrows [Units: %], and a player's head shot's bonus.
    static constexpr int ARROW_KNOCK_FIRST = 75;
    static constexpr int ARROW_KNOCK_SECOND = 50;
    static constexpr int ARROW_KNOCK_LATER = 30;
    static constexpr int HEADSHOT_KNOCK_BONUS = 50;
    /// A thrown object slower than this does nothing. [Units: m/s]
    static constexpr float THROWN_MIN_SPEED = 1.0f;
    static constexpr int THROWN_KNOCK_OWN_TEAM = 10; ///< [Units: %]
    static constexpr int THROWN_KNOCK_OTHER = 50;    ///< [Units: %]
    static constexpr float THROWN_DAMAGE = 5.0f;
    static constexpr float STOPPING_DISTANCE = 1.0f;          ///< [Units: m]
    static constexpr float STOPPING_DISTANCE_TIGER = 2.0f;    ///< [Units: m]
    static constexpr float STOPPING_DISTANCE_ELEPHANT = 2.5f; ///< [Units: m]

    /// [opt] The active behaviour; a replaced one is discarded.
    std::unique_ptr<SurBehaviourBase> behaviour;
    /// [opt] The target to follow; not owned.
    engine::Ref<AITargetBase> leader;
    float timeSinceSetMyEnemy = 999.0f; ///< [Units: s]
    std::int32_t timesKnockedByArrow = 0;

    SurThirdPersonAI_New() = default;
    /// Copies the settings; a copy starts without a behaviour.
    SurThirdPersonAI_New(const SurThirdPersonAI_New& other);
    SurThirdPersonAI_New& operator=(const SurThirdPersonAI_New&) = delete;
    ~SurThirdPersonAI_New() override;

    void Update() override;
    void LateUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

    engine::Vector3 getAimPoint() override;
    bool isNavNodeCurrentTargetWithinRange(NavPoint* np, float range) override;
    bool isNavNodeCurrentTarget(NavPoint* np) override;
    /// A new behaviour for bc; NotSet and codes without a behaviour class keep the current one.
    void setBehaviour(BehaviourCode bc) override;
    void onAttackHitbox(const engine::RaycastHit& h, engine::GameObject* go, ItemType t,
                        engine::Component* attacker) override;
    void onRagdollGetUpEntirelyFinished(const engine::Vector3& ragdollStartPos, float distTraveledAsRagdol) override;
    void onArrowHitHitbox(AITargetBase* owner, const engine::Ray& r, const engine::RaycastHit& rh) override;
    void onThrownObjectHit(float speed, AITargetBase* thrownOwner, const engine::Ray& r, const engine::RaycastHit& col,
                           const std::function<void(BloodType)>& bleed) override;
    bool checkAndHandleCustomMeleeIfRequired() override;

    /// Binds nb to this brain and makes it the behaviour.
    void setBehaviour(std::unique_ptr<SurBehaviourBase> nb);
    void findMyEnemy();
    void setMyEnemyToPlayerIfDifferentTeams();
    bool enemyHasRangedWeapon() const;
    float getStoppingDistance() const;
    bool isOnCustomNavPointsGraph() const;
    bool canDoAlivieRagdollKnockout() const { return !isHarvestable(); }
    void fPrintBehInfo() const;
    void printMyEnemy() const;

private:
    /// Knocks the character down when its body may fall.
    void knockDown();
};
