// The brain of a computer-controlled humanoid (and of the tiger and elephant bodies that share
// it): a damage target with health, an enemy, the melee hit, the knock-out cycle through the
// ragdoll and the harvesting of dead tiger and elephant bodies. The body and the ragdoll on the
// same object call it through the virtual slots below.
#pragma once

#include "creatures/AITargetBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Component;
class GameObject;
struct Ray;
struct RaycastHit;
} // namespace engine

class HybridNavAgent;
class SurRagdoll;
class SurThirdPersonControl;

class SurThirdPersonAI_Base : public AITargetBase {
public:
    static constexpr std::int32_t START_HEALTH = 100;
    /// The melee hit lands this long after the attack animation starts. [Units: s]
    static constexpr float MELEE_HIT_DELAY = 0.5f;
    static constexpr float MELEE_DAMAGE = 15.0f;
    static constexpr float MELEE_REACH = 2.0f;          ///< [Units: m]
    static constexpr float MELEE_REACH_TIGER = 3.0f;    ///< [Units: m]
    static constexpr float MELEE_REACH_ELEPHANT = 3.5f; ///< [Units: m]
    /// Harvested items appear this far in front of the one who hits and this high over the body. [Units: m]
    static constexpr float HARVEST_SPAWN_AHEAD = 1.0f;
    static constexpr float HARVEST_SPAWN_UP = 0.2f;

    engine::Ref<HybridNavAgent> ag;
    engine::Ref<SurRagdoll> _ragdoll;
    engine::Ref<SurThirdPersonControl> _tps;
    engine::Ref<AITargetBase> myEnemy;
    std::int32_t health = START_HEALTH;
    std::int32_t startHealth = START_HEALTH;
    bool bShownedHintAboutHarvestingTool = false;
    std::int32_t harvestHitsTaken = 0;
    float timeSpentRagdolled = 0.0f; ///< [Units: s]

    void Awake() override;
    void Start() override;
    void remapReferences(const engine::CloneMap& map) override;

    void setMyEnemy_Forced(AITargetBase* tg) override;
    void setTotalHealth(int newTotalHealth) override;
    float getHealthBarUpOffset() override { return 2.0f; }
    void onDeath(DamageType dmgType, AITargetBase* inflictor) override;
    bool isAlive() const override { return health > 0; }
    void applyDamage(DamageType dmgType, float damage, AITargetBase* inflictor) override;
    bool hasRangedWeapon() override;
    void setWeapon(ItemType type) override;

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
    /// An arrow shot by owner [opt] struck the hit-box collider of rh along r.
    virtual void onArrowHitHitbox(AITargetBase* owner, const engine::Ray& r, const engine::RaycastHit& rh)
    {
        (void)owner;
        (void)r;
        (void)rh;
    }
    /// A thrown object moving at speed [Units: m/s], thrown by thrownOwner [opt], struck the
    /// collider of col along r; bleed is the object's own blood effect on that collider, which
    /// shows at most once in its interval.
    virtual void onThrownObjectHit(float speed, AITargetBase* thrownOwner, const engine::Ray& r,
                                   const engine::RaycastHit& col, const std::function<void(BloodType)>& bleed)
    {
        (void)speed;
        (void)thrownOwner;
        (void)r;
        (void)bleed;
        (void)col;
    }
    /// The behaviour's say at the moment of a melee hit; true takes the hit over.
    virtual bool checkAndHandleCustomMeleeIfRequired() { return false; }

    void doMeleeAttack_FullBody(const std::string& s);
    void doMeleeAttack_Torso(const std::string& s);
    void doMeleeDamageToMyEnemyIfInRange();
    float getMeleeReachDistance() const;
    bool isWithinDistToMyEnemy(float dst) const;
    void startRagdoll();
    void refreshHealthBar();
    /// A tiger or elephant body.
    bool isHarvestable() const;
    int getMaxHarvestHits() const;
    bool isTiger() const;
    bool isElephant() const;

    /// The player's own target; null without a player.
    static AITargetBase* playerTarget();

private:
    void takeHarvestHit(AITargetBase* inflictor);
};
