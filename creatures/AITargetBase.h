// Everything that can be aimed at, hurt and killed: the player, animals and monsters, humanoids.
// One damage entry, one team, a health bar made on first need, and a registry of all awake
// targets in wake order, which the queries below walk (so the first of equals wins).
#pragma once

#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class AnimalBase;
class HealthBar3DCanvas;
class NavPoint;

class AITargetBase : public engine::Component {
public:
    /// The bar above a target is destroyed this long after its death. [Units: s]
    static constexpr float HEALTH_BAR_REMOVE_DELAY = 5.0f;
    /// Default removal delay of a dead body. [Units: s]
    static constexpr float DEFAULT_BODY_REMOVE_TIME = 60.0f;
    /// Layers of the simple sight test: default and building (0 and 18).
    static constexpr int SIMPLE_SIGHT_MASK = 0x40001;

    /// Every awake, not yet destroyed target, in wake order. Plain pointers: a target leaves on destroy.
    /// Never freed: scene objects may still be destroyed after the program's statics are (a process
    /// that ends without Engine::reset), and each target leaves the list then.
    static inline std::vector<AITargetBase*>& allTargets = *new std::vector<AITargetBase*>();

    engine::Ref<HealthBar3DCanvas> healthBar;
    engine::Ref<AnimalBase> an;
    bool bIsLocalPlayer = false;
    AIObjectType team = AIObjectType::TeamMonsters1;
    bool bHealthBarDisabled = false;
    ArrowsMode arrowsMode = ArrowsMode::Default;
    bool bSetAIBodyToNotSolidOnDeath = false;
    float bodyRemoveTime = DEFAULT_BODY_REMOVE_TIME; // negative keeps the body [Units: s]
    bool bDisabledAI = false;

    AITargetBase() = default;
    AITargetBase(const AITargetBase& other) = default;
    AITargetBase& operator=(const AITargetBase&) = delete;
    ~AITargetBase() override;

    void Awake() override;
    void OnDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

    // The virtual slots, in order, with neutral defaults.
    virtual engine::Vector3 getAimPoint();
    virtual void setHealthBarDisabled();
    virtual std::string getUIName();
    virtual void setStormTarget(engine::Transform* t);
    virtual void setMyEnemy_Forced(AITargetBase* tg);
    virtual bool isNavNodeCurrentTargetWithinRange(NavPoint* np, float range);
    virtual bool isNavNodeCurrentTarget(NavPoint* np);
    virtual void setTotalHealth(int newTotalHealth);
    virtual BloodType getBloodType();
    virtual void setTeam(AIObjectType nt);
    virtual void setBehaviour(BehaviourCode bc);
    virtual float getHealthBarUpOffset();
    virtual void onDeath(DamageType dmgType, AITargetBase* inflictor);
    virtual bool isAlive() const;
    virtual void applyDamage(DamageType dmgType, float damage, AITargetBase* inflictor);
    virtual bool hasRangedWeapon();
    /// Arms a humanoid body; nothing on other targets.
    virtual void setWeapon(ItemType type);

    void setBodyRemoveTime(float f) { bodyRemoveTime = f; }
    void setAIBodyToNotSolidOnDeath(bool b);
    void setAIArrowsMode(ArrowsMode nm) { arrowsMode = nm; }
    /// Makes the bar unless disabled or present; without a template logs once and makes none.
    void allocHealthBar3DIfNeeded();
    /// The bar's object goes 5 s from now.
    void removeHealthBarWithDelay();

    static bool isShowingHealthbarsForAll() { return true; }
    static AITargetBase* findFirstAlive(AIObjectType team, bool bIncludePlayer);
    static int countAliveAIs(AIObjectType t);
    static bool isNavNodeCurrentTargetWithinRangeOfAnyFromTeam(NavPoint* np, AIObjectType team, float range);
    static bool isNavNodeCurrentTargetOfAnyFromTeam(NavPoint* np, AIObjectType team);
    /// Strict: a target exactly at distance d does not count.
    static bool isAnyAIWithinRangeFromTeam(AIObjectType team, const engine::Vector3& p, float d);
    static bool isAnyAIWithinRangeExceptTeam(AIObjectType team, const engine::Vector3& p, float d);
    static AITargetBase* findNearestToOutsideTeam(AIObjectType team, const engine::Vector3& p);
    /// Passes over every target of TeamPlayer and those whose object is in ignoreList (null: none).
    static AITargetBase* findNearestNonPlayerAndAlive(const engine::Vector3& position,
                                                      const std::vector<engine::GameObject*>* ignoreList);
    static AITargetBase* findNearestVisibleToOutsideTeam(AITargetBase* looker, const engine::Vector3& p);
    static bool canSee(AITargetBase* looker, AITargetBase* tg);
    /// A line cast between the aim points against SIMPLE_SIGHT_MASK, triggers ignored, hits nothing.
    static bool canSeeSimple(AITargetBase* looker, AITargetBase* tg);

    /// The missing-template message is logged again (Engine::reset does this).
    static void resetStatics();

private:
    static inline bool bLoggedNoTemplate = false;
};
