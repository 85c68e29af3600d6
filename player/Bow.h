// A bow or crossbow held in the hands of the player or of a humanoid archer: each attack advances
// its load cycle, which loads and draws an arrow on the first press and releases it on the next.
// The string is a three-point line that follows the arrow's tail while it is drawn.
#pragma once

#include "creatures/SurBodyParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <cstdint>

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
} // namespace engine

class Arrow;

class Bow : public engine::Component, public SurBodyBow {
public:
    static constexpr float PLAYER_LOAD_TIME = 0.5f;      // [Units: s]
    static constexpr float AI_LOAD_TIME = 1.5f;          // an archer's arrow waits 1 s, then draws [Units: s]
    static constexpr float RELEASE_TIME = 0.25f;         // drawn-to-ready and released-to-empty [Units: s]
    static constexpr float AFTER_SHOT_TIME = 0.4f;       // [Units: s]
    static constexpr float DEFAULT_MOVE_BACK = 0.5f;     // the draw [Units: s]
    static constexpr float PLAYER_MOVE_BACK_DIST = 0.1f; // [Units: m]
    static constexpr float AI_MOVE_BACK_DIST = 0.15f;    // [Units: m]
    static constexpr float STRING_WIDTH = 0.005f;        // [Units: m]
    /// How far ahead of the screen centre the player's arrow aims. [Units: m]
    static constexpr float AIM_DISTANCE = 1000.0f;
    /// The local scale of a loaded arrow.
    static constexpr engine::Vector3 arrowScale{1.2f, 1.2f, 1.0f};

    /// Who shoots; passed to each arrow as its owner. [opt]
    engine::Ref<AITargetBase> bowOwner;
    /// The arrow seat and the string ends: the children "eject", "string_end_1", "string_end_2". [opt]
    engine::Ref<engine::Transform> tag_eject;
    engine::Ref<engine::Transform> tag_string_end_1;
    engine::Ref<engine::Transform> tag_string_end_2;
    /// 0 empty, 1 waiting before the draw, 2 drawing, 3 drawn and ready, 4 released.
    std::int32_t stage = 0;
    /// The arrow on the string, or null.
    engine::Ref<engine::GameObject> projectile;
    /// The string, made when the bow starts.
    engine::Ref<engine::LineRenderer> lr;
    /// From the arrow's origin to its tail along its forward axis. [Units: m]
    float projectileMinZ = 0.0f;
    /// The arrow kind loaded or to load; None when empty.
    ItemType currentProjectileType = ItemType::None;
    float moveBackTime = DEFAULT_MOVE_BACK; // [Units: s]
    /// Bow, Crossbow or VultureBow; the arms set it before every attack.
    ItemType bowType = ItemType::Bow;
    float timeUntilNextStage = 1.0f; // [Units: s]
    /// Held by a humanoid archer: it loads the kind set on it, from no inventory.
    bool bOwnedByAI = false;
    /// The string's middle point as drawn this frame, in world space.
    engine::Vector3 centerPos;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// One attack: an empty bow loads and draws; any other stage releases. The player's bow out
    /// of arrows says so and stays empty.
    void startAttack() override;
    /// The stage countdowns and the draw. [Units: s]
    void updateBowAnim(float deltaTime);
    /// The string's three points.
    void updateLineRenderer();
    bool isWithoutProjectile() const override { return stage == 0; }
    bool isReadyToFire() const override { return stage == 3; }
    /// Empty or drawn: the attack that led here is over.
    bool isAttackDone() const { return stage == 0 || stage == 3; }
    /// A drawn arrow whose kind the player no longer owns is taken off the string.
    void onInventoryModifiedToHandsItem();
    /// The owner's object; null without an owner.
    engine::GameObject* getOwnerObject() const;
    /// How far the arrow is pulled back at full draw. [Units: m]
    float moveBackDist() const { return bOwnedByAI ? AI_MOVE_BACK_DIST : PLAYER_MOVE_BACK_DIST; }
    /// The arrow on the string, or null.
    Arrow* getProjectileArrow() const;

    // The character's side.
    engine::Vector3 getCenterPos() const override { return centerPos; }
    const engine::Transform& getBowTransform() const override { return transform(); }
    void setOwnedByAI(AITargetBase* owner) override;
    engine::Transform* getTagEject() const override;
    void setProjectileType(ItemType t) override { currentProjectileType = t; }

private:
    void findTags();
    void loadProjectile();
    void release();
    void finishRelease();
};
