// The brain of an animal or monster, and the holder of the player's own health: a target with
// health that takes damage, bleeds, burns, dies and, once dead, is cut up for meat, bones, eggs
// and fangs by the player's melee.
#pragma once

#include "creatures/AITargetBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class CharacterController;
class GameObject;
class Transform;
} // namespace engine

class AIDirection;
class AIPlayerController;
class AI_Wanders;
class GameZone;

/// Bleeding: a trail of blood, and with DrainHP 1 health per second.
enum class BloodingMode : std::int32_t {
    None = 0,
    OnlyVisual = 1,
    DrainHP = 2,
};

/// Burning: DrainHP loses 1 health per second; DrainHPAndRunAway only keeps the creature from attacking.
enum class BurningMode : std::int32_t {
    None = 0,
    DrainHP = 1,
    DrainHPAndRunAway = 2,
};

/// What the creature is doing.
enum class AIState : std::int32_t {
    NoEnemy = 0,
    WalkingTowardsEnemy = 1,
    Attacking = 2,
    Wandering = 3,
    RunningAway = 4,
};

class AIObject : public AITargetBase {
public:
    /// Harvest progress of a dead body.
    enum class HarvestStage : std::int32_t {
        Default = 0,
        Meat = 1,
        Bones = 2,
        FinalPreRemoval = 3,
    };

    /// Full health of a new target. [Units: health points; the player's scale is 0 .. 100]
    static constexpr float START_HEALTH = 100.0f;
    static constexpr float DEFAULT_SPEED = 0.75f;             // [Units: m/s]
    static constexpr float DEFAULT_RAY_DIST = 5.0f;           // obstacle ray length [Units: m]
    static constexpr float NO_HIT_DISTANCE = 999999.0f;       // an obstacle ray that hit nothing [Units: m]
    static constexpr float SIGHT_RANGE = 20.0f;               // [Units: m]
    static constexpr float SPIDER_POISON_TIME = 10.0f;        // [Units: s]
    static constexpr float SEARCH_INTERVAL = 0.25f;           // enemy search without an enemy [Units: s]
    static constexpr float SEARCH_INTERVAL_WITH_ENEMY = 1.0f; // [Units: s]
    static constexpr float OTHER_NOTICE_MULT = 2.0f;          // noticeability of every target but the player
    static constexpr float CALM_NOTICE_MULT = 2.5f;           // below it a calm creature only looks ahead
    static constexpr float CALM_AFTER = 10.0f;                // calm this long after the last damage [Units: s]
    static constexpr float INTEREST_MIN = 10.0f;              // [Units: s]
    static constexpr float INTEREST_MAX = 30.0f;              // [Units: s]
    static constexpr int MAX_INTEREST_FACTOR = 3;
    static constexpr float EYE_RAISE = 0.5f;           // [Units: m]
    static constexpr int SIGHT_MASK = 1;               // the default layer only
    static constexpr float RAY_UPDATE_INTERVAL = 0.1f; // [Units: s]
    static constexpr float SIDE_RAY_SPREAD = 0.5f;
    static constexpr float MIN_STEER_SQR = 0.1f;
    static constexpr float WATER_ENEMY_MARGIN = 0.5f; // [Units: m]
    static constexpr float WATER_ESCAPE_PULL = 10000.0f;
    static constexpr float WATER_GIVE_UP_MIN = 1.0f;  // [Units: s]
    static constexpr float WATER_GIVE_UP_MAX = 15.0f; // [Units: s]
    static constexpr float AVOID_PULL = 100.0f;
    static constexpr float PLAYER_TURN_RATE = 240.0f; // [Units: deg/s]
    static constexpr float RAD_TO_DEG = 57.29578f;
    static constexpr float DEG_TO_RAD = 0.017453292f;

    AIPlayerController* myPlayer = nullptr;
    engine::Ref<GameZone> parentZone;
    engine::Ref<AIObject> leader;
    BloodingMode blooding = BloodingMode::None;
    BurningMode burning = BurningMode::None;
    AIState state = AIState::NoEnemy;
    AI_Wanders* wander = nullptr;
    bool bNeverRunAway = true;
    engine::Ref<engine::Transform> aiObjectStormTarget;
    engine::Vector3 velocity; // [Units: m/s]
    engine::Ref<AITargetBase> myEnemy;
    /// The player's own target.
    static inline engine::Ref<AIObject> localPlayer;
    float timeUntilInterestLost = 0.0f; // [Units: s]
    float forcedRunAwayTime = 0.0f;     // [Units: s]
    float timeSinceLastDamage = 100.0f; // [Units: s]
    bool bDisableDirections = false;
    engine::Ref<engine::CharacterController> ch;
    float speed = DEFAULT_SPEED; // [Units: m/s]
    // Out of reach until a search has measured it: an enemy set from outside is not bitten from afar.
    float enemyDist = SIGHT_RANGE; // [Units: m]
    float health = START_HEALTH;
    std::int32_t hitsTaken = 0;
    std::int32_t monsterBlockMask = 0;
    std::int32_t monsterBlockLayer = 0;
    static inline engine::Ray myRay;
    std::vector<AIDirection*> desiredDirections;
    std::int32_t totalHarvestHits = 0;
    std::int32_t totalMeatsHarvested = 0;
    std::int32_t totalBonesHarvested = 0;
    std::int32_t totalEggsHarvested = 0;
    /// The harvesting-tool hint was shown in this run.
    static inline bool bShownedHintAboutHarvestingTool = false;
    HarvestStage harvestStage = HarvestStage::Default;
    float timeUntilNextAttack = 0.0f; // [Units: s]
    static inline bool bShowSightLines = false;
    float timeSinceLastEnemySearch = 0.0f; // [Units: s]
    std::int32_t layerRight = 0;
    std::int32_t layerFor = 0;
    std::int32_t layerLeft = 0;
    float distRight = 0.0f; // [Units: m]
    float distFor = 0.0f;   // [Units: m]
    float distLeft = 0.0f;  // [Units: m]
    bool bCanSeeEnemy = false;
    float rayDist = DEFAULT_RAY_DIST; // [Units: m]
    engine::Vector3 dr;
    engine::Vector3 dl;
    float timeSinceLastNavRaysAndCanSeeEnemyUpdate = 0.0f; // [Units: s]
    static inline engine::Ray sharedRay;

    AIObject() = default;
    AIObject(const AIObject& other);
    AIObject& operator=(const AIObject&) = delete;
    ~AIObject() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Picks the nearest visible target of another team within sight range.
    void findMyEnemy();
    /// A ray at eye height toward other's eye height, against the default layer, hits nothing.
    bool canSee(engine::GameObject* other);
    bool canSeeEnemy();
    void updateLogic();
    void updateMovement();
    void updateNavRaysAndCanSeeEnemy();
    /// Distance to the first block along d, NO_HIT_DISTANCE and layer 0 on no hit.
    float doRay(const engine::Vector3& d, float length, int& hitLayer);
    /// The way the body faces: -multForward times the forward axis.
    engine::Vector3 facing() const;
    static float Dir2Deg(const engine::Vector3& v);
    static engine::Vector3 Deg2Dir(float d);

    // Target slots.
    engine::Vector3 getAimPoint() override;
    void setStormTarget(engine::Transform* t) override;
    void setMyEnemy_Forced(AITargetBase* tg) override;
    void setTotalHealth(int newTotalHealth) override;
    BloodType getBloodType() override;
    void onDeath(DamageType dmgType, AITargetBase* inflictor) override;
    /// Health above 0.
    bool isAlive() const override { return health > 0.0f; }
    /// Damage while alive; once dead, the player's melee is a harvest cut.
    void applyDamage(DamageType dmgType, float damage, AITargetBase* inflictor) override;

    void onPlayerDeath(DamageType dmgType, AITargetBase* inflictor);
    void onNonPlayerDeath(AITargetBase* inflictor);
    void refreshHealthBar();
    void setHealth(int h);
    void setSpeed(float f) { speed = f; }
    void startBurning();
    void randomlyStartBloodingIfNeeded();
    std::string getAnimalName();
    bool isChicken() const;
    int getTotalMeatsHarvestedForAnimalType() const;
    void destroyAIGameObject();
    /// Binds the zone holding the body (its kind first), which adopts the creature.
    void autoMatchAnimalToZone();

    static bool isAnyEnemyAIWithinRange(const engine::Vector3& p, float d);
    /// From last to first: every target but the player's own is deactivated, disabled, destroyed, removed.
    static void deleteAllAnimals(std::vector<AITargetBase*>& list);
    static void deleteAllAnimals();

    /// The harvest hint and the static handles start over (Engine::reset does this).
    static void resetStatics();

private:
    void harvest(AITargetBase& inflictor);
};
