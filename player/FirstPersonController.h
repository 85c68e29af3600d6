// The player: the single first-person controller of a level, a component on the player object.
// Its frame step writes the pause flags, moves the player (walking, swimming, diving, ladders,
// ledges), runs the survival bars (food, water, air, sickness) and offers the revive after death.
// Health is not held here: it is the health of the player's own AIObject on the same object.
#pragma once

#include "common/CachedPrefabCode.h"
#include "creatures/AIPlayerController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"
#include "player/PlayerAIMode.h"
#include "player/PlayerZoomMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class Camera;
class CharacterController;
class Collider;
class GameObject;
struct ControllerColliderHit;
} // namespace engine

class FlockBird;

class AIObject;
class AITargetBase;
class FirstPersonArms;
class ViewmodelAnimation;

/// Ledge grab from the water.
enum class EdgeGrabState : std::int32_t { None = 0, Grabbing = 1, ReachingTop = 2 };

class FirstPersonController : public engine::Component, public AIPlayerController {
public:
    static constexpr float MAX_BAR = 100.0f;              // full health, water and food
    static constexpr float DANGER_LEVEL = 10.0f;          // offers and slowed loss below this
    static constexpr float DAMAGE_LEVEL = 5.0f;           // water or food below this hurts
    static constexpr float AIR_EMPTY = 0.1f;              // air below this hurts [Units: s]
    static constexpr float AIR_REFILL_RATE = 60.0f;       // up to a full breath [Units: s per s]
    static constexpr float AIR_OVERFULL_RATE = 0.15f;     // back down after an oxygen item [Units: s per s]
    static constexpr float AIR_BAR_HIDE_MARGIN = 0.1f;    // the air bar hides this near a full breath [Units: s]
    static constexpr float WARNING_INTERVAL = 180.0f;     // least time between two warnings of a kind [Units: s]
    static constexpr float REVIVE_OFFER_DELAY = 2.0f;     // dead this long before the offer [Units: s]
    static constexpr float BINOCULARS_FOV = 10.0f;        // [Units: degrees]
    static constexpr float DEAD_OVERLAY = 999.0f;         // holds the blood overlay full
    static constexpr float DAMAGE_OVERLAY = 0.5f;         // share of the overlay per damage
    static constexpr float DAMAGE_THIRST = 1.0f;          // per tick
    static constexpr float DAMAGE_HUNGER = 1.0f;          // per tick
    static constexpr float DAMAGE_AIR = 1.0f;             // per tick
    static constexpr float DAMAGE_POISON = 0.5f;          // per tick
    static constexpr float DROP_RADIUS = 0.5f;            // sphere cast down to the floor [Units: m]
    static constexpr float DROP_DISTANCE = 5000.0f;       // [Units: m]
    static constexpr float DROP_LIFT = 0.5f;              // height kept above the hit point [Units: m]
    static constexpr float STAND_HEIGHT = 1.6f;           // character controller height [Units: m]
    static constexpr float CROUCH_HEIGHT = 0.8f;          // [Units: m]
    static constexpr float EYE_STAND = 1.2f;              // eye above the feet [Units: m]
    static constexpr float EYE_CROUCH = 0.8f;             // [Units: m]
    static constexpr float EYE_SPEED = 1.0f;              // camera height change [Units: m/s]
    static constexpr float DIVING_DEPTH = -0.5f;          // below the surface by more: diving [Units: m]
    static constexpr float LEDGE_SEARCH_DEPTH = 0.5f;     // ledges are sought below this height over the water
    static constexpr float LANDING_SOUND_AIRTIME = 0.25f; // [Units: s]
    static constexpr float INPUT_DEAD_ZONE = 0.01f;       // movement input below this counts as none
    static constexpr float LADDER_TOP_MARGIN = 0.8f;      // above the ladder's top by more: walk off [Units: m]
    static constexpr float NO_GROUND = 100000.0f;         // distToGround without a hit [Units: m]

    // Statics.
    /// The single player controller, or null outside a level.
    static inline engine::Ref<FirstPersonController> instance;
    static inline float timeSinceInputUnblocked = 100.0f;
    static inline PlayerZoomMode zoomMode = PlayerZoomMode::None;
    static inline float DEFAULT_CAMERA_FOV = 60.0f;
    static inline float zoomRotSensScale = 1.0f;

    // Survival bars.
    engine::Ref<AIObject> myAIObject;
    float bar_food = MAX_BAR;
    float bar_water = MAX_BAR;
    float foodDepletSpeed = 0.025f;
    float waterDepletSpeed = 0.1f;
    float below10PercentMult = 0.1f;
    float delayBetweenBarDamages = 1.0f;
    float timeUntilCanDoAgainWaterBarDamage = 0.0f;
    float timeUntilCanDoAgainFoodBarDamage = 0.0f;
    float timeUntilCanDoAgainAirBarDamage = 0.0f;
    float timeUntilCanDoAgainPoisonBarDamage = 0.0f;
    float bar_air = 60.0f;
    float maxAir = 60.0f;
    bool bAirBarVisible = true;
    float bar_sickness = 0.0f;
    float maxSickness = 60.0f;
    bool bSicknessBarVisible = true;
    float timeSinceLastMeleeDamage = 999.0f;
    float timeSinceLastHungerDamage = 999.0f;
    float timeSinceLastThirstDamage = 999.0f;
    float timeSinceLastAirDamage = 999.0f;
    float timeSinceLastPoisonDamage = 999.0f;
    float timeSinceDeath = 0.0f;
    bool bShownRevokeDeath = false;
    /// [opt] The script function ("file::function") run when the held item changes.
    std::optional<std::string> svm_onActiveItemChange;
    engine::Ref<FirstPersonArms> arms;
    engine::Ref<engine::GameObject> inventory;
    engine::Ref<engine::GameObject> craftSystem;
    engine::Ref<engine::GameObject> characterSystem;
    engine::Ref<engine::GameObject> newCraftSystem;

    // Movement and look (authored where noted).
    float runSpeed = 5.0f;                   ///< authored [Units: m/s]
    float swimSpeed = 2.0f;                  ///< authored [Units: m/s]
    float jumpSpeed = 5.0f;                  ///< authored [Units: m/s]
    float verticalAngleLimit = 70.0f;        ///< authored [Units: degrees]
    bool bCrouched = false;                  ///< authored
    std::vector<std::string> footsteps_test; ///< authored footstep clips; at least two to play
    std::string jumpSound;                   ///< authored clip
    std::string landSound;                   ///< authored clip
    engine::Ref<ViewmodelAnimation> vma;     ///< authored [opt]
    bool bLastInWater = false;
    float timeSinceLastPlayerInput = 0.0f;
    float verticalRotation = 0.0f; ///< camera pitch, positive looks down [Units: degrees]
    float verticalVelocity = 0.0f; ///< [Units: m/s]
    float mx = 0.0f;
    float my = 0.0f;
    float forwardSpeed = 0.0f;
    float sideSpeed = 0.0f;
    bool bJumpDown = false;
    float waterMargin = 0.1f;                             ///< [Units: m]
    float groundRayDist = 2.0f;                           ///< [Units: m]
    int groundRayFlags = 1;                               ///< layer mask
    float distToGround = 0.0f;                            ///< [Units: m]
    float timeOffGround = 0.0f;                           ///< [Units: s]
    std::vector<engine::Ref<engine::GameObject>> ladders; ///< ladder triggers inside, in order of entry
    EdgeGrabState edgeState = EdgeGrabState::None;
    float edgeFloorHeight = 0.0f;
    engine::Vector3 edgeMoveStartPos;
    engine::Vector3 edgeMoveStartDir;
    float m_StepCycle = 0.0f;
    float m_NextStep = 0.0f;
    float m_StepInterval = 15.0f;
    engine::Ref<engine::GameObject> movementAudioObject;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Camera> firstPersonCamera;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// The frame step. [Units: s]
    void mySpecialUpdate(float deltaTime);
    bool isAnythingBlockingInput() const;
    bool isAnythingBlockingInputMargin(float v) const;
    /// The controller exists and its object is active.
    static bool isPlayerGameObjectActive();
    /// The AIObject's health is above 0; true without one.
    bool isAlive() const;
    /// The AIObject's health; 100 without one.
    float getHealth() const;
    /// Sets the AIObject's health and refreshes the health bar.
    void setHealth(float h);
    /// new = old + min(max(0, 100 - old), v): fills up to 100 at most, subtracts in full.
    void addHealth(int v);
    void addFood(int v);
    void addWater(int v);
    void addAir(float f) { bar_air += f; }
    /// Adds sec seconds of sickness. [Units: s]
    void poisonPlayer(float sec) override { bar_sickness += sec; }
    void healSickness() { bar_sickness = 0.0f; }
    void refreshHealthBar();
    void refreshHungerBar();
    void refreshThirstBar();
    void refreshAllBars();
    /// Health, water and food 100, then one survival-bar step.
    void fillBars();
    /// Health to 100; a dead player also gets the arms back, water and food 100, sickness 0.
    void fullHeal();
    /// A dead player lives again: arms shown, sickness 0, water, food and health 100; air kept.
    void revokeDeath();
    /// After a damage was applied to the AIObject: warnings, blood overlay, health bar.
    /// [inflictor: opt]
    void onDamageTaken(DamageType dmgType, float healthNow, float damageTaken, AITargetBase* inflictor) override;
    /// The AIObject died: the arms are cleared and hidden.
    void onPlayerDeath(DamageType dmgType, AITargetBase* inflictor) override;
    void hideArmsIfDead();
    void clearArms();
    /// The scripts' held-item hook; a second call replaces the first.
    void setOnActiveItemChange(const std::string& fqfn) { svm_onActiveItemChange = fqfn; }

    /// The player block: transform record, float32 food, water, health (40 bytes).
    void WriteTo(engine::BinaryWriter& bw) const;
    /// Reads the whole block or nothing: a block cut short sets nothing and fails the reader.
    void ReadFrom(engine::BinaryReader& br);

    // Movement and look.
    /// The movement step; allowInput is true while the player is alive. [Units: s]
    void updatePlayerMovement(float deltaTime, bool allowInput);
    /// Turns the player object by ofs degrees about its up axis; nothing below 0.01.
    void addSideRotation(float ofs);
    void addPitchRotation(float ofs);
    void moveToPitchRotation(float new_value_to_set, float maxDelta);
    void setPitchRotation(float new_value_to_set);
    /// Side and forward input, scaled to length 1 when longer.
    void setMovementInput(float inX, float inY);
    bool hadAnyMovement() const;
    void onJumpKey() { bJumpDown = true; }
    void onCrouchKey();
    static void toggleBinoculars();
    static void disableZoom() { zoomMode = PlayerZoomMode::None; }
    bool isInWater() const;
    static bool isLadder(const engine::GameObject* go);
    /// Moves the player to p; the ocean surface follows when a water manager exists.
    void teleportTo(const engine::Vector3& p);
    /// Casts a sphere straight down against "Default" and "Water"; on a hit, stands DROP_LIFT above it.
    void dropToFloor();
    void enablePhysics();
    void disablePhysics();
    void showArms();
    void hideArms();
    /// Eye height above the feet: 1.2 standing, 0.8 crouched, 0 dead. [Units: m]
    float determineViewHeight() const;
    /// The ledge test: a wall hit low and free high in front, with a floor found on top.
    bool checkForEdge();

    /// A bird the player killed: usually the flock flees for a minute; the kill is counted.
    static void onPlayerKilledBird(FlockBird* bird);
    static constexpr int BIRDS_FLEE_CHANCE = 75;    // in 100
    static constexpr float BIRDS_AWAY_TIME = 60.0f; // [Units: s]
    static constexpr float SPAWN_AHEAD = 1.5f;      // debug spawn, along the camera's forward [Units: m]
    static constexpr float SPAWN_LIFT = 1.0f;       // debug spawn, above that point [Units: m]
    /// A copy of the animal template of save code c (through the template cache), placed in front
    /// of the main camera. Without a main camera or a template nothing is made (logged).
    void spawnMonsterInFrontOfPlayer(CachedPrefabCode c);

    // One-shot sounds.
    static void playSound2DSafe(const std::string& clip);
    /// Plays the pick-up sound on the player; the id does not change the sound. Nothing without a player.
    static void playPickupSoundSafe(int itemID);
    static void playSound2DItemDropped();
    // Each plays the clip of its sound reference; the item does not change the sound.
    static void playMeleeMissSafe(ItemType activeItemType);
    static void playSound2DHitGroundSafe();
    static void playSound2DHitFleshSafe();
    static void playSound2DKillFleshSafe();
    static void playSound2DHitWoodSafe();
    static void playSound2DHitRockSafe();

    // The autopilot: when idle for a while it walks to the nearest pick-up, tree, creature or bird
    // and presses the action keys at it. Its states are defined in FirstPersonControllerAI.h.
    class PlayerAIState_Base;
    class PlayerAIState_FindTarget;
    class PlayerAIState_PickupItem;
    class PlayerAIState_CutTree;
    class PlayerAIState_Attack;
    class PlayerAIState_CraftSomething;
    static constexpr float AI_IDLE_TIME = 3.0f;   // without walking input for longer: the autopilot runs [Units: s]
    static constexpr float AI_DIALOG_TIME = 3.0f; // a dialog open for longer is confirmed [Units: s]
    /// The switch; lasts for the run of the program and is not saved.
    static inline PlayerAIMode aiMode = PlayerAIMode::Default;
    /// [opt] The current state; a fresh one at every transition.
    std::shared_ptr<PlayerAIState_Base> aiState;
    /// Targets given up on, skipped by every search.
    std::vector<engine::Ref<engine::GameObject>> aiIgnore;
    bool bLastTimeRunAI = false;
    float playerAITime = 0.0f;       ///< unscaled time since the autopilot took over [Units: s]
    float timeWithMessageBox = 0.0f; ///< unscaled time a dialog has been open while it runs [Units: s]

    static void setAIMode(PlayerAIMode am) { aiMode = am; }
    /// Once per frame: after AI_IDLE_TIME without walking input the autopilot takes over.
    void runPlayerAIWrapper();
    /// One step of the current state; nothing unless aiMode is ForcedOn.
    void runPlayerAI();
    void setupAIState_lookForTarget();
    void onPlayerAIRestared();
    void transitionToFindTarget();
    /// [pui: a pick-up's object]
    void transitionToPickupItem(engine::GameObject* pui);
    /// [pui: a tree's object]
    void transitionToCutTree(engine::GameObject* pui);
    void transitionToAttack(AITargetBase* pui);
    void transitionToAttackBird(FlockBird* pui);
    void transitionToCraftSomething();
    /// Drops destroyed entries of aiIgnore, then appends go.
    void addIgnoreAIObject(engine::GameObject* go);
    /// The live entries of aiIgnore, for the searches.
    std::vector<engine::GameObject*> aiIgnoreList() const;
    /// The attack key pressed for 0.1 s.
    void sendAttackSignal();
    void sendUseSignal();
    /// Turns toward targetPos at a rate by its horizontal distance; answers the distance to it. [Units: m]
    float lookTowards(const engine::Vector3& targetPos);
    /// The player's attack hit a tree; the current state is told. [tree: the tree's object, opt]
    void onPlayerHitTree(engine::GameObject* tree);
    /// The player's own target, none without a player.
    static AITargetBase* getPlayerAITargetBaseSafe();

private:
    /// Damage from an inflictor outside the player's team turns the autopilot on it.
    void notifyPlayerAIAboutDamageTaken(DamageType dmgType, float healthNow, float damageTaken,
                                        AITargetBase* inflictor);

    void updateThirstAndHunger(float dt);
    void updateAir(bool bDiving, float dt);
    void updatePoison(float dt);
    void setAirBarVisible(bool b);
    void setSicknessBarVisible(bool b);
    /// One tick of a bar's damage when its cool-down allows. [Units: s]
    void barDamageTick(float& coolDown, DamageType kind, float damage);
    void applyPitch();
    void updateEyeHeight(float deltaTime);
    engine::Vector3 ladderMotion(const engine::Vector3& motion);
    engine::Vector3 edgeOrFreeMotion(float speed, float depth);
    void progressStepCycle(float speed);
    void playFootStepAudio();
    void playMovementSound(const std::string& clip);
};
