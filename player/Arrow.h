// An arrow: waits on a bow's string, flies straight on in fixed steps with one ray cast each, and
// at its first hit hurts what it hit, tells the scripts, and stays stuck there as a pick-up.
#pragma once

#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {
class GameObject;
class Transform;
struct RaycastHit;
} // namespace engine

class AITargetBase;
class Bow;

enum class ArrowState : std::int32_t { Waiting = 0, Flying = 1, Stopped = 2 };

class Arrow : public engine::Component {
public:
    static constexpr float SPEED = 24.0f;        // [Units: m/s]
    static constexpr float RAY_SHORTEN = 0.25f;  // taken off each step's ray [Units: m]
    static constexpr float GROW_SPEED = 2.0f;    // toward tgScale [Units: scale/s]
    static constexpr float PLAYER_DAMAGE = 8.0f; // to the player's target
    /// Miss chance against the player per unit flown. [Units: percent/m]
    static constexpr float MISS_PERCENT_PER_UNIT = 2.5f;
    /// A bird hit by an arrow is thrown along it this hard.
    static constexpr float BIRD_KILL_FORCE = 10.0f;
    /// An arrow that hit nothing for this long is removed, so misses do not fly forever. [Units: s]
    static constexpr float MAX_FLIGHT_TIME = 10.0f;
    static constexpr int LAYER_ANIMALS = 13;
    static constexpr int LAYER_BIRDS = 15;

    static constexpr std::array<const char*, 6> arrowsLayerMaskStr{"Default", "ItemsChest", "Monster",
                                                                   "Bird",    "Buildable",  "Hitbox"};
    static constexpr const char* arrowsLayerMaskStr_Player = "Player";
    /// The masks of the names above, made when an arrow starts.
    static inline int arrowsLayerMask = 0;
    static inline int arrowsLayerMask_player = 0;

    /// Where the arrow was when its bow's release ended.
    engine::Vector3 spawnPos;
    /// The current flight ray.
    engine::Ray r;
    /// The shooter. [opt]
    engine::Ref<AITargetBase> owner;
    /// The aimed point; an arrow without a parent turns toward it.
    engine::Vector3 destination;
    ArrowState state = ArrowState::Waiting;
    float startScale = 1.0f;
    float curS = 1.0f;
    /// The scale a free arrow grows to, and every arrow takes at its first hit.
    float tgScale = 4.0f;
    /// The front end of the arrow's mesh along its forward axis. [Units: m, local]
    float maxZ = 0.0f;
    /// Distance flown. [Units: m]
    float traveled = 0.0f;
    /// Time in flight. [Units: s]
    float flightTime = 0.0f;
    /// The flame of a flaming arrow (its first child). [opt]
    engine::Ref<engine::Transform> fireEffect;

    void Start() override;
    void FixedUpdate() override;

    /// The owner exists and is the local player.
    bool isOwnerPlayer() const;
    /// The owner's team; TeamNonExistent without an owner.
    AIObjectType getOwnerTeam() const;
    /// Frees the arrow into world space when it hangs on that bow or anything below it.
    void detachFromBow(const Bow& ownerBow);
    /// One flight step. [Units: s]
    void updateArrowMovement(float dt);
    /// The first hit: stick, tell the scripts, and act by the hit object's layer.
    void handleArrowHit(const engine::Ray& ray, const engine::RaycastHit& rh);

    /// The arrow's pick-up and the colliders it is found by turned on (stuck) or off (on the
    /// string, in flight).
    static void setPickUpEnabled(engine::GameObject& go, bool bEnabled);
    /// The masks from the layer names.
    static void refreshMasks();

private:
    void readMesh();
};
