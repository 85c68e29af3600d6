// An item the player threw: a physical body that, on each contact, hurts creatures by its impact
// speed, kills birds, breaks breakables, and plays a sound and shows an effect chosen by what it
// hit; it starts floating when it falls into water.
#pragma once

#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <string>

namespace engine {
class AudioSource;
class Collider;
class RigidBody;
class Transform;
struct Collision;
} // namespace engine

class AIObject;

class ThrownObject : public engine::Component {
public:
    /// Blood is shown at most this often. [Units: s]
    static constexpr float BLOOD_INTERVAL = 2.0f;
    /// Slower contacts neither hurt nor knock down. [Units: m/s]
    static constexpr float MIN_HURT_SPEED = 0.1f;
    /// Slower contacts do not kill a bird. [Units: m/s]
    static constexpr float MIN_BIRD_KILL_SPEED = 0.5f;
    static constexpr float BIRD_KILL_FORCE = 10.0f;
    /// What any thrown object deals a breakable, however slow.
    static constexpr int DESTROYABLE_DAMAGE = 10;

    /// The thrower's target; the throw sets it to the player's own. [opt]
    engine::Ref<AIObject> thrownOwner;
    /// The object's body, taken when it starts. [opt]
    engine::Ref<engine::RigidBody> rb;
    /// Damage per unit of impact speed, by item type.
    float velDamageMult = 0.0f;
    /// The item type of the object's pick-up, taken when it starts.
    ItemType type = ItemType::None;
    /// A fully 3D source, made on the first sound.
    engine::Ref<engine::AudioSource> audioSrc;
    bool bInWater = false;
    float timeUntilNextBloodEffect = 0.0f; // [Units: s]
    /// A sound was played during the current contact.
    bool bPlayedSound = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// Rock 2, BigLog and Skull 1.5, Bone 1, anything else 0.
    static float damageMultFor(ItemType t);
    /// The body's velocity; zero without a body. [Units: m/s]
    engine::Vector3 getVelocity() const;
    float getVelocityMagnitude() const { return getVelocity().magnitude(); }
    /// Blood at t, unless some was shown less than BLOOD_INTERVAL ago.
    void doBloodEffect(const engine::Transform& t, BloodType bt);
    /// Blood particles at t pointing up and a blood decal from t downward.
    static void doBloodEffectInternal(const engine::Transform& t, BloodType bt);
    /// Plays the sound reference's clip once on the object's own 3D source.
    void playSoundSafe(std::string_view audioRef);
    /// The water level is at or above the object's height.
    bool checkIsInWater() const;
    /// The contact rules, in order; col is null for a trigger. [c: opt]
    void processColl(engine::Collider* c, const engine::Collision* col);
};
