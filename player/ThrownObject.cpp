/*
 * Applies the effects of a thrown item's contacts. Collisions and triggers both lead to
 * processColl, which deals damage first and then picks a sound, using bPlayedSound to learn
 * whether an earlier rule already made one. Start must have run before the first contact, since it
 * fetches the body that gives the impact speed and the multiplier that scales it. Update runs
 * apart from this: it counts down the pause between blood effects and watches for the moment the
 * object enters water.
 */
#include "player/ThrownObject.h"

#include "creatures/AIObject.h"
#include "creatures/BirdFlock.h"
#include "creatures/CreatureHooks.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "items/Item.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "player/RangedHooks.h"
#include "terrain/WaterManager.h"

namespace {

constexpr float ROCK_MULT = 2.0f;
constexpr float HEAVY_MULT = 1.5f; // big logs and skulls
constexpr float BONE_MULT = 1.0f;

// Builds a hit from the first contact point. A trigger brings no contacts, so its hit lies at the
// fallback point with the normal straight up.
engine::RaycastHit hitAt(engine::Collider* c, const engine::Collision* col, const engine::Vector3& fallback)
{
    engine::RaycastHit h;
    h.collider = c;
    h.point = fallback;
    h.normal = engine::Vector3::up();
    if (col != nullptr && !col->contacts.empty()) {
        h.point = col->contacts.front().point;
        h.normal = col->contacts.front().normal;
    }
    return h;
}

} // namespace

float ThrownObject::damageMultFor(ItemType t)
{
    switch (t) {
    case ItemType::Rock:
        return ROCK_MULT;
    case ItemType::BigLog:
    case ItemType::Skull:
        return HEAVY_MULT;
    case ItemType::Bone:
        return BONE_MULT;
    default:
        return 0.0f;
    }
}

void ThrownObject::Start()
{
    const ItemPickup* pickUp = gameObject().getComponent<ItemPickup>();
    // Without a pick-up, or with one that holds no item, the type is None and the damage
    // multiplier becomes 0.
    type = pickUp != nullptr && pickUp->pickedItem() != nullptr ? pickUp->pickedItem()->itemType : ItemType::None;
    velDamageMult = damageMultFor(type);
    rb = gameObject().getComponent<engine::RigidBody>();
    // Records the starting state, so an object thrown from under water does not splash on its
    // first update.
    bInWater = checkIsInWater();
}

void ThrownObject::Update()
{
    // Runs before the water checks below, which can return early; the pause between blood effects
    // must elapse in either case.
    if (timeUntilNextBloodEffect >= 0.0f) {
        timeUntilNextBloodEffect -= engine::Time::deltaTime();
    }
    if (WaterManager::bWaterDisabled) {
        return;
    }
    const bool bNow = checkIsInWater();
    // Only a change of state matters. Leaving the water just updates the flag, so falling in again
    // splashes and starts floating anew.
    if (bNow == bInWater) {
        return;
    }
    bInWater = bNow;
    if (bNow) {
        RangedHooks::startFloatingSafe(gameObject());
        playSoundSafe("AudioRef_WaterSplash");
    }
}

void ThrownObject::OnCollisionEnter(const engine::Collision& collision)
{
    processColl(collision.collider, &collision);
}

void ThrownObject::OnTriggerEnter(engine::Collider* other)
{
    processColl(other, nullptr);
}

engine::Vector3 ThrownObject::getVelocity() const
{
    const engine::RigidBody* body = rb.get();
    return body != nullptr ? body->velocity() : engine::Vector3::zero();
}

bool ThrownObject::checkIsInWater() const
{
    return WaterManager::getWaterLevel() >= transform().position().y;
}

void ThrownObject::doBloodEffect(const engine::Transform& t, BloodType bt)
{
    if (timeUntilNextBloodEffect > 0.0f) {
        return;
    }
    // The pause starts with the effect: after blood at 0 s, a hit at 1 s shows none, and one after
    // 2 s shows it again. Damage is not held back by this.
    timeUntilNextBloodEffect = BLOOD_INTERVAL;
    doBloodEffectInternal(t, bt);
}

// Fills in only a point and an upward normal, with no collider, so the hooks cannot learn from
// this hit what was struck.
void ThrownObject::doBloodEffectInternal(const engine::Transform& t, BloodType bt)
{
    engine::RaycastHit h;
    h.point = t.position();
    h.normal = engine::Vector3::up();
    if (PlayerHooks::bloodSplat != nullptr) {
        PlayerHooks::bloodSplat(h, bt);
    }
    if (CreatureHooks::doBloodEffect) {
        CreatureHooks::doBloodEffect(engine::Ray(h.point, engine::Vector3::down()), h, bt);
    }
}

// Creates the audio source on first use and keeps it for later sounds. It also sets bPlayedSound,
// which keeps processColl from adding a surface sound.
void ThrownObject::playSoundSafe(std::string_view audioRef)
{
    if (audioSrc.get() == nullptr) {
        auto* source = gameObject().addComponent<engine::AudioSource>();
        source->spatialBlend = 1.0f;
        audioSrc = source;
    }
    audioSrc->playOneShot(PlayerHooks::audioRefClipSafe(audioRef));
    bPlayedSound = true;
}

void ThrownObject::processColl(engine::Collider* c, const engine::Collision* col)
{
    bPlayedSound = false;
    if (c == nullptr) {
        return;
    }
    engine::GameObject& other = c->gameObject();
    // The impact speed is the body's own speed as the contact is told, not the contact's.
    const float v = getVelocityMagnitude();
    const engine::Vector3 velocity = getVelocity();
    // A hitbox belongs to a brain higher up in the hierarchy, which works out the damage itself
    // from the raw speed, without velDamageMult.
    if (v > MIN_HURT_SPEED && other.layer() == engine::LayerMask::nameToLayer("Hitbox")) {
        if (auto* brain = other.getComponentInParent<SurThirdPersonAI_Base>()) {
            brain->onThrownObjectHit(v, thrownOwner.get(), engine::Ray(transform().position(), velocity),
                                     hitAt(c, col, transform().position()),
                                     [this, c](BloodType bt) { doBloodEffect(c->transform(), bt); });
        }
    }
    AIObject* target = other.getComponent<AIObject>();
    // The local player is left out, so a thrown item cannot hurt the one who is credited with the
    // damage.
    if (target != nullptr && v > MIN_HURT_SPEED && target != AIObject::localPlayer.get()) {
        // A rock at 10 m/s deals 10 * 2 = 20. An item with multiplier 0 passes 0 damage, yet blood
        // and the flesh sound still follow.
        target->applyDamage(DamageType::ThrownObject, v * velDamageMult, AIObject::localPlayer.get());
        doBloodEffect(other.transform(), target->getBloodType());
        playSoundSafe("AudioRef_MeleeHitFlesh");
    }
    if (FlockBird* bird = other.getComponent<FlockBird>()) {
        if (v > MIN_BIRD_KILL_SPEED) {
            // A dead bird can still bleed and sound when struck, but it is not killed or reported
            // a second time.
            if (bird->isAlive()) {
                bird->KillBirdWithForce(velocity.normalized() * BIRD_KILL_FORCE);
                FirstPersonController::onPlayerKilledBird(bird);
            }
            doBloodEffect(other.transform(), BloodType::Red);
            playSoundSafe("AudioRef_MeleeHitFlesh");
        }
        // Outside the speed test: even a touch too slow to kill puts the flock to flight.
        if (BirdFlockController* flock = BirdFlockController::Singleton.get()) {
            flock->AllFlee();
        }
    }
    RangedHooks::damageDestroyableSafe(other, thrownOwner.get(), DESTROYABLE_DAMAGE);
    if (RangedHooks::isRockSafe(other)) {
        playSoundSafe("AudioRef_RockHit");
    }
    if (RangedHooks::isTreeSafe(other)) {
        playSoundSafe("AudioRef_WoodHit");
        if (col != nullptr && !col->contacts.empty()) {
            RangedHooks::hitEffectAtSafe(PhysicsMatter::Wood, col->contacts.front());
        }
    }
    // The surface is consulted only when no rule above made a sound, so a struck creature does not
    // also sound like wood or metal.
    if (bPlayedSound) {
        return;
    }
    if (col != nullptr && !col->contacts.empty()) {
        const engine::ContactPoint& contact = col->contacts.front();
        switch (RangedHooks::matterForContactSafe(contact)) {
        case PhysicsMatter::Wood:
            RangedHooks::hitEffectAtSafe(PhysicsMatter::Wood, contact);
            playSoundSafe("AudioRef_WoodHit");
            break;
        case PhysicsMatter::Glass:
            RangedHooks::hitEffectAtSafe(PhysicsMatter::Glass, contact);
            playSoundSafe("AudioRef_GlassHit");
            break;
        case PhysicsMatter::Metal:
            RangedHooks::hitEffectAtSafe(PhysicsMatter::Metal, contact);
            playSoundSafe("AudioRef_MetalHit");
            break;
        default:
            break;
        }
    }
    // The last resort, for triggers, which carry no contact to examine, and for surfaces other
    // than wood, glass and metal.
    if (!bPlayedSound) {
        playSoundSafe("AudioRef_DirtHit");
    }
}
