// The player's first-person arms rig: the hand visual on its bone, the carried storage object and
// the state of the attack animation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {
class GameObject;
}

class FirstPersonController;
class StorageInventory;

/// The bone a hand visual hangs from.
enum class AttachHandBone : std::int32_t { Left = 0, Right = 1, SmartPlacingMode = 2 };

class FirstPersonArms : public engine::Component {
public:
    /// The arms of the player, or null.
    static inline engine::Ref<FirstPersonArms> singleton;

    /// The controller the arms belong to; set when the controller starts.
    engine::Ref<FirstPersonController> controller;
    /// The hand visual shown, or null.
    engine::Ref<engine::GameObject> visual;
    AttachHandBone visualBone = AttachHandBone::Right;
    /// The storage object carried, or null.
    engine::Ref<StorageInventory> carried;
    /// False from an attack press until its animation ends.
    bool bAttackAnimDone = true;

    void Awake() override;
    void OnDestroy() override;

    /// Destroys the hand visual and forgets it; a carried object is kept.
    void clearArms();
    /// Shows o as the hand visual on the bone, with its hand placement.
    void attachVistual(AttachHandBone bone, engine::GameObject* o, const engine::Vector3& position,
                       const engine::Vector3& angles, const engine::Vector3& scale);
    /// Starts the attack of the held item; the swings are not animated yet, so it ends at once.
    void doAttack(bool bPreferPlant) { (void)bPreferPlant; }
    /// The object is the hand visual or part of it.
    bool isAttachedToHands(const engine::GameObject& o) const;
    bool isCarryingObject() const { return carried.get() != nullptr; }
    bool isAttackAnimDone() const { return bAttackAnimDone; }
    /// Takes the storage object into the hands; the held item is forgotten.
    void startCarrying(StorageInventory* storage);
    void stopCarrying() { carried = {}; }
    /// Tells a bow in the hands that the inventory changed, so it re-checks its arrows; no bow yet.
    static void passOnInventoryModifiedToHandsItem() {}
};
