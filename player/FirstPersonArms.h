// The player's first-person arms rig: shows the held item's visual on a hand anchor, drives the
// arms' animator from the held item, the attack state and the player's movement, and does the
// item's own part of an attack press (cook, distil, fish, shoot, throw, eat, drink, read, plant or
// swing). It also carries storage objects in front of the player and puts held objects down.
#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/Item.h"
#include "items/ItemType.h"

#include <array>
#include <cstdint>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

class Bow;
class FirstPersonController;
class FishingFloat;
class StorageInventory;

/// The bone a hand visual hangs from; SmartPlacingMode keeps it unparented for placing.
enum class AttachHandBone : std::int32_t { Left = 0, Right = 1, SmartPlacingMode = 2 };

/// What the arms' attack is doing.
enum class AttackState : std::int32_t {
    None = 0,
    StartRequested = 1,
    PlayingAnim = 2,
    FishingRodSwing = 3,
    FishingRodTakeOut = 4,
    CustomAttack = 5, ///< a bow or crossbow shot
    EatAnim = 6,      ///< eating, drinking or reading
    Throw = 7,
};

/// The arms' animation state of a frame; each but WaitingForAttackFinish has a bool parameter.
enum class HandsState : std::int32_t {
    Run = 0,
    Idle = 1,
    IdleArmed = 2,
    IdleArmed_OnlyRightHand = 3,
    Swing01 = 4,
    Swing02 = 5,
    PunchRight = 6,
    PunchLeft = 7,
    BowIdle = 8,
    FishingRod_Swing = 9,
    FishingRod_TakeOut = 10,
    WaitingForAttackFinish = 11,
    Run_RightHand = 12,
    EatRight = 13,
    CarryIdle = 14,
    CrossbowIdle = 15,
    FlashlightIdle = 16,
    ShovelIdle = 17,
    ShovelAttack = 18,
    ThrowRight = 19,
    SpearIdle = 20,
    SpearAttack = 21,
};

class FirstPersonArms : public engine::Component {
public:
    static constexpr int HANDS_STATE_COUNT = 22;
    /// The animator's bool parameter of each HandsState; null for WaitingForAttackFinish.
    static constexpr std::array<const char*, HANDS_STATE_COUNT> STATE_PARAMETERS = {"bRun",
                                                                                    "bIdle",
                                                                                    "bIdleWithWeapon",
                                                                                    "bIdleWithWeapon_OnlyRightHand",
                                                                                    "bSwing01",
                                                                                    "bSwing02",
                                                                                    "bPunchRight",
                                                                                    "bPunchLeft",
                                                                                    "bBowIdle",
                                                                                    "bFishingRodSwing",
                                                                                    "bFishingRodSwing_Reverse",
                                                                                    nullptr,
                                                                                    "bRun_RightHand",
                                                                                    "bEatRight",
                                                                                    "bCarryIdle",
                                                                                    "bCrossbowIdle",
                                                                                    "bFlashlightIdle",
                                                                                    "bShovelIdle",
                                                                                    "bShovelAttack",
                                                                                    "bThrowRight",
                                                                                    "bSpearIdle",
                                                                                    "bSpearAttack"};
    static constexpr const char* SPEED_PARAMETER = "mySpeed";
    static constexpr const char* EAT_STATE = "EatRight";
    static constexpr const char* TAKE_OUT_STATE = "FishingRodTakeOut";
    static constexpr const char* CARRY_LAYER = "CarryingObject";

    static constexpr float EAT_DELAY = 0.75f;        // the bite lands this long after the press [Units: s]
    static constexpr float EAT_MIN_TIME = 0.5f;      // an eat animation ending sooner is stale [Units: s]
    static constexpr float SHURIKEN_DELAY = 0.6f;    // [Units: s]
    static constexpr float FLOAT_CAST_DELAY = 1.0f;  // [Units: s]
    static constexpr float FLOAT_HIDE_DELAY = 1.0f;  // after a take-out [Units: s]
    static constexpr float FLOAT_THROW_RANGE = 6.0f; // forward speed added by a full hold [Units: m/s]
    static constexpr float FLOAT_BITE_MIN = 2.0f;    // [Units: s]
    static constexpr float FLOAT_BITE_MAX = 3.0f;    // [Units: s]
    static constexpr float HAMMER_ANIM_SPEED = 2.0f;
    static constexpr float OXYGEN_AIR = 40.0f;        // [Units: s of air]
    static constexpr float OXYGEN_AIR_CAP = 100.0f;   // [Units: s of air]
    static constexpr float MIN_VISUAL_SCALE = 0.001f; // a shorter scale vector means "unit scale"
    static constexpr float WOOD_TREE_START_SCALE = 0.001f;
    static constexpr float PLANT_START_SCALE = 0.05f;

    /// The arms, or null; set when the arms wake.
    static inline engine::Ref<FirstPersonArms> singleton;

    /// The player; set by the controller when it starts.
    engine::Ref<FirstPersonController> fps;
    /// The arms' animator, taken when the arms wake. [opt]
    engine::Ref<engine::Animator> an;
    /// The visual of the held item, parented to a hand (or free while placing). [opt]
    engine::Ref<engine::GameObject> inHands;
    bool bIsInHandsNull = true;
    /// The bone the held visual was attached with.
    AttachHandBone visualBone = AttachHandBone::Right;
    /// The hand anchors (authored).
    engine::Ref<engine::GameObject> tag_right;
    engine::Ref<engine::GameObject> tag_left;
    /// The fishing rod's float, hidden while not cast (authored). [opt]
    engine::Ref<FishingFloat> fishingRodFloat;
    AttackState bAttackFlag = AttackState::None;
    /// Attacks started; its parity alternates the swings and the punches.
    int attackCounter = 0;
    float timeSinceStartEating = 0.0f; // [Units: s]
    /// The held item type as last read for the animation.
    ItemType ai = ItemType::None;
    HandsState state = HandsState::Run;
    float currentAnimationSpeed = 1.0f;
    /// The storage object carried, or null.
    engine::Ref<engine::GameObject> carryingObject;
    int savedCarryingObjectLayer = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// The frame step: ends finished bow, take-out and eat attacks, then drives the animator.
    /// Nothing before the controller is set. [Units: s]
    void step(float deltaTime);
    /// This frame's animation state from the held item, the attack state and the movement.
    HandsState getState();

    /// The attack press: reels a cast float in, or starts the held item's attack when none runs.
    void doAttack(bool bPreferPlant);
    /// Uses one unit of the held food or drink and applies its effects.
    void eatCurrentItem();
    /// Uses one held book and learns a recipe from it.
    void readCurrentItem();
    /// Plants the held seed in the pot or on the ground in view; only infertile terrain says why not.
    void handlePlantableAttack(ItemType seed, const ItemPtr& item);
    /// Makes the plant of the seed at pos and uses one seed; null when no plant could be made.
    engine::GameObject* plantCurrentItemHere(ItemType seed, const ItemPtr& item, const engine::Vector3& pos);
    /// Throws one held shuriken; only in the Throw state.
    void throwShuriken();
    /// Casts the fishing float; only in the FishingRodSwing state.
    void throwFishingFloat();
    void hideFishFloat();
    /// The item's effects on the player's bars and the messages of the special kinds.
    static void onItemConsumed(ItemType t);

    /// Puts o into the hands on the bone, at its hand placement; a running attack is reset.
    /// [o: opt, null only empties the hands]
    void attachVistual(AttachHandBone bone, engine::GameObject* o, const engine::Vector3& ofs,
                       const engine::Vector3& rot, const engine::Vector3& sc);
    /// Parents the held visual to the bone's anchor; nothing in SmartPlacingMode.
    void reattachVisualTo(AttachHandBone bone);
    /// Empties the hands: the visual is destroyed, the float hidden, the attack reset.
    void clearArms();
    /// Releases the held visual into the world where it stands, then empties the hands; answers
    /// the placed object, null with empty hands.
    engine::GameObject* placeInHandsObjectOnGround();

    /// Takes the storage object into the arms; the held item is forgotten. [storage: opt]
    void startCarrying(StorageInventory* storage);
    /// Lets the carried object go where it is, on its former layer.
    void stopCarrying();
    bool isCarryingObject() const { return carryingObject.get() != nullptr; }
    engine::GameObject* getCarryingObject() const { return carryingObject.get(); }

    /// No attack runs, or only a cast float that the next press reels in.
    bool isAttackAnimDone() const
    {
        return bAttackFlag == AttackState::None || bAttackFlag == AttackState::FishingRodSwing;
    }
    void handleAttackAnimStarted();
    void handleAttackAnimFinished();

    /// The hotbar's held record, or null.
    static ItemPtr getActiveItem();
    static bool isActiveItem(ItemType t);
    /// The bow on the held visual, or null.
    Bow* getActiveBow() const;
    bool isInHands(const engine::GameObject* go) const { return go != nullptr && go == inHands.get(); }
    /// The object is the held visual or part of it.
    bool isAttachedToHands(const engine::GameObject& o) const;
    static bool isInHandsSafe(const engine::GameObject* go);
    bool hasAnyWeapon() const { return !bIsInHandsNull; }
    static bool isBowOrCrossbow(ItemType t);
    /// Uses one unit of the held item.
    static void useHandItemCharge();
    /// Tells a bow in the hands that the inventory changed, so it re-checks its arrow.
    static void passOnInventoryModifiedToHandsItem();

private:
    void drivePendingAttack(float deltaTime);
    void driveAnimator();
    bool tryCampFire(ItemType t, const ItemPtr& item);
    void raise(const char* name, engine::GameObject* other);
};

/// Tells the arms an attack animation started (a state behaviour of the arms' animator).
class AttackAnimEntered : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
};

/// Tells the arms the attack animation is over (a state behaviour of the arms' animator).
class HandleAttackAnimFinished : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
};
