// A bow or crossbow held in the hands: each attack advances its load cycle, which loads and draws
// an arrow on the first press and releases it on the next. The arrow's own flight is not built yet:
// a release only uses up one arrow of the loaded kind.
#pragma once

#include "creatures/SurBodyParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/ItemType.h"

#include <cstdint>

class Bow : public engine::Component, public SurBodyBow {
public:
    static constexpr float PLAYER_LOAD_TIME = 0.5f;  // [Units: s]
    static constexpr float AI_LOAD_TIME = 1.5f;      // a character's draw [Units: s]
    static constexpr float RELEASE_TIME = 0.25f;     // [Units: s]
    static constexpr float AFTER_SHOT_TIME = 0.4f;   // [Units: s]
    static constexpr float DEFAULT_MOVE_BACK = 0.5f; // the draw [Units: s]

    /// 0 empty, 2 drawing, 3 drawn and ready, 4 released.
    std::int32_t stage = 0;
    /// The arrow kind loaded or to load; None when empty.
    ItemType currentProjectileType = ItemType::None;
    float moveBackTime = DEFAULT_MOVE_BACK; // [Units: s]
    /// Bow, Crossbow or VultureBow; the arms set it before every attack.
    ItemType bowType = ItemType::Bow;
    float timeUntilNextStage = 1.0f; // [Units: s]
    /// Held by a computer-controlled character: it loads the kind set on it, from no inventory.
    bool bOwnedByAI = false;
    engine::Ref<AITargetBase> bowOwner;

    void Update() override;
    /// One attack: an empty bow loads the player's first arrow kind and draws; any other stage
    /// releases. Out of arrows, the bow says so and stays empty.
    void startAttack() override;
    /// The stage countdowns. [Units: s]
    void updateBowAnim(float deltaTime);
    bool isWithoutProjectile() const override { return stage == 0; }
    bool isReadyToFire() const override { return stage == 3; }
    /// Empty or drawn: the attack that led here is over.
    bool isAttackDone() const { return stage == 0 || stage == 3; }
    /// A drawn arrow whose kind the player no longer owns is taken off the string.
    void onInventoryModifiedToHandsItem();

    // The character's side.
    engine::Vector3 getCenterPos() const override;
    const engine::Transform& getBowTransform() const override { return transform(); }
    void setOwnedByAI(AITargetBase* owner) override;
    /// The child named "tag_eject", anywhere below the bow.
    engine::Transform* getTagEject() const override;
    void setProjectileType(ItemType t) override { currentProjectileType = t; }
};
