// The body of an animal: it composes its brain and behaviours when it wakes, turns toward its
// movement, plays its walking, attacking, idle and death clips, takes arrow and shuriken hits and
// writes and reads the animals block of the save file.
#pragma once

#include "common/CachedPrefabCode.h"
#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animation;
class BinaryReader;
class BinaryWriter;
class GameObject;
class TextMesh;
class Transform;
struct Ray;
struct RaycastHit;
} // namespace engine

/// The kind of animal; it selects the harvest yields.
enum class AnimalType : std::int32_t {
    Unknown = 0,
    Spider = 1,
    Rabbit = 2,
    Wolf = 3,
    Deer = 4,
    Chicken = 5,
    Rooster = 6,
};

class AIObject;
class AITargetBase;
class AI_TeamFightMelee;
class AI_Wanders;

class AnimalBase : public engine::Component {
public:
    /// Full health when the template sets none. [Units: health points]
    static constexpr float DEFAULT_START_HEALTH = 100.0f;
    static constexpr float BLEND_TIME = 0.5f;          // [Units: s]
    static constexpr float TURN_SLERP = 0.1f;          // per frame
    static constexpr float SHORT_IDLE = 2.0f;          // shorter idle clips are held longer [Units: s]
    static constexpr float SHORT_IDLE_HOLD = 4.0f;     // how many times their length
    static constexpr int IDLE_DRAWS = 10;              // random picks of an idle clip before giving up
    static constexpr float HIT_DAMAGE = 25.0f;         // one arrow or shuriken
    static constexpr int WALL_DAMAGE = 5;              // the end of one attack on a building piece
    static constexpr float BLEED_MOVE_SQR = 0.5f;      // squared move before the next blood decal [Units: m^2]
    static constexpr float DROP_TO_FLOOR_RAY = 100.0f; // [Units: m]
    /// One record of the animals block: code, health, position, rotation. [Units: bytes]
    static constexpr std::int32_t RECORD_BYTES = 36;

    BloodType bloodType = BloodType::Green;
    AnimalType animalType = AnimalType::Unknown;
    /// Every body that has woken and is not yet destroyed, in waking order.
    static inline std::vector<AnimalBase*> allAnimals;
    /// Draw the steering's debug lines; follows bShowDebugText every frame.
    static inline bool bShowDebugLines = false;
    static inline bool bShowDebugText = false;
    /// Bodies may play idle clips.
    static inline bool bAllowIdling = true;
    engine::Ref<engine::Animation> an;
    bool bIdle = false;
    /// Player-view mode: the main camera follows the body.
    bool bPlayer = false;
    float speed = 2.0f;                       // [Units: m/s]
    float startHealth = DEFAULT_START_HEALTH; // [Units: health points]
    AIObjectType type = AIObjectType::TeamMonsters1;
    /// The template this animal is re-created from.
    CachedPrefabCode renderModel = CachedPrefabCode::NotSet;
    /// The body faces -multForward times its forward axis.
    float multForward = 1.0f;
    float damage = 50.0f;    // base of the bite damage
    float meleeRange = 2.0f; // [Units: m]
    std::string anim_death = "Creature_Die";
    std::vector<std::string> anim_idle;
    std::string selectedIdle;
    /// Walking, also running and fleeing.
    std::string anim_walk = "Creature_Walk";
    float basicAnimSpeedMult = 1.0f;
    /// Chance that this body runs away at low health.
    float runAwayChance = 1.0f;
    std::int32_t runAwayHealth = 30;
    bool bShouldRunAwayOnLowHP = false;
    /// Attack clips; a body without any never attacks.
    std::vector<std::string> anims_attack;
    engine::Ref<AI_TeamFightMelee> tf;
    float timeSinceLastIdle = 100.0f; // [Units: s]
    engine::Ref<AI_Wanders> wan;
    float idleStartTime = 5.0f; // calm time before an idle clip starts [Units: s]
    float idleTimeLeft = 0.0f;  // [Units: s]
    engine::Ref<engine::GameObject> debugText;
    engine::Ref<engine::TextMesh> debug_tm;
    float timeUntilNextBleed = 0.0f; // [Units: s]
    engine::Vector3 lastBleedPos;
    std::string curAnim;
    bool bDeadStarted = false;
    /// Index of the attack clip playing, -1 when none.
    std::int32_t curAtkAnim = 0;
    float atkTime = 0.0f; // [Units: s]
    /// The player's building piece this body is attacking (a Buildable of the world objects).
    engine::Ref<engine::Component> attackingBuildable;
    /// The brain on the same object.
    engine::Ref<AIObject> ai;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool isAlive() const;
    bool hasAnyAttackAnim() const { return !anims_attack.empty(); }
    /// Has attack clips, does not burn in flight, is not forced to run, and not low on health
    /// while it runs away on low health.
    bool canAttack() const;

    /// The first of "chicken", "deer", "spider", "wolf", "rooster", "rabbit" in the object's
    /// lower-case name, else "enemy".
    std::string getAnimalName() const;
    /// The facing: -multForward times the forward axis.
    engine::Vector3 facing() const;

    /// A blood effect at the hit, 25 arrow damage from the arrow's owner, and the burning draw.
    void onArrowHit(AITargetBase* arrowOwner, const engine::Ray& r, const engine::RaycastHit& h);
    /// As an arrow, with red blood always and the player's own target as the inflictor.
    void onShurikenHit(const engine::Ray& r, const engine::RaycastHit& h);
    /// An attack clip ended: the building piece under attack takes its damage.
    void onAtkAnimDone();
    /// Blends the playing clip out and s in.
    void setAnim(const std::string& s);
    void startIdle();
    void updateIdle();
    void stopIdle();
    void updateBleeding();
    engine::Quaternion getTGRot() const;
    void updateDebugText();
    void setHealth(int h);
    void setupPlayerFriend();
    void enablePlayerMovement() { bPlayer = true; }
    /// Down onto the default layer, up to 100 below.
    void dropToFloor();

    /// Disables, deactivates and destroys every body, then empties the list.
    static void deleteAllAnimals();
    /// The animals block: int32 count, then one record per body of allAnimals.
    static void WriteAnimalsTo(engine::BinaryWriter& bw);
    /// Deletes all animals, then re-creates each record by its code. A count that cannot fit in
    /// the bytes left fails the reader; a record without a template is skipped.
    static void ReadAnimalsFrom(engine::BinaryReader& br);
    void WriteTo(engine::BinaryWriter& bw) const;
    void ReadFrom(engine::BinaryReader& br);

    /// The list starts empty (Engine::reset does this).
    static void resetStatics();

private:
    /// "Idle anims not set!" was logged for this body.
    bool bLoggedNoIdles = false;
    bool hasUsableIdle() const;
    void hitBy(DamageType type, float dmg, AITargetBase* inflictor, BloodType blood, const engine::Ray& r,
               const engine::RaycastHit& h);
};

/// Turns the body's debug label toward the camera's yaw.
class TextRotation : public engine::Component {
public:
    /// Euler angles of the label. [Units: degrees]
    engine::Vector3 eu;
    void Update() override;
};

/// Sinks a dead body's root bone into the ground after its death clip started.
class BipBoneDeadFix : public engine::Component {
public:
    /// Path of child names below the body.
    std::string boneName;
    engine::Ref<engine::Transform> bone;
    engine::Ref<AIObject> ai;
    float dist = 0.0f;    // [Units: m]
    float remTime = 0.4f; // [Units: s]
    void Start() override;
    void LateUpdate() override;
};
