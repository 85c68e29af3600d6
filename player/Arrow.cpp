/*
 * Flies an arrow by fixed steps, finds what it strikes by a ray along each step, and passes the
 * hit to the struck object's own handler. Start reads the scale, mesh length and fire effect and
 * builds the layer masks that the flight ray needs. FixedUpdate then looks after the fire and the
 * scale in every state, but moves the arrow only while it is Flying. The first foreign collider
 * stops it, and handleArrowHit attaches it to the struck object and chooses the reaction by layer.
 */
#include "player/Arrow.h"

#include "creatures/AIObject.h"
#include "creatures/AISetupComponents.h"
#include "creatures/AITargetBase.h"
#include "creatures/AnimalBase.h"
#include "creatures/BirdFlock.h"
#include "creatures/CreatureHooks.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "items/Item.h"
#include "player/Bow.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "player/RangedHooks.h"
#include "terrain/WaterManager.h"

#include <cmath>
#include <string>

namespace {

const auto arrowType = engine::reflectComponent<Arrow>("Arrow").field("tgScale", &Arrow::tgScale);
// The masks are shared by every arrow; after a reset they stay 0 until refreshMasks runs again
// from an arrow's Start.
const engine::StaticReset staticReset{[] {
    Arrow::arrowsLayerMask = 0;
    Arrow::arrowsLayerMask_player = 0;
}};

/// Hits of one flight ray looked through for the first that is not the arrow itself.
constexpr std::size_t RAY_HITS = 8;
constexpr int PERCENT = 100;

void bleedRed(const engine::Ray& r, const engine::RaycastHit& rh)
{
    if (CreatureHooks::doBloodEffect) {
        CreatureHooks::doBloodEffect(r, rh, BloodType::Red);
    }
    if (PlayerHooks::bloodSplat != nullptr) {
        PlayerHooks::bloodSplat(rh, BloodType::Red);
    }
}

// The nearest T on t itself or an ancestor, or null. Colliders often sit on child objects of the
// one that carries the component.
template <class T>
T* findUpward(engine::Transform* t)
{
    for (; t != nullptr; t = t->parent()) {
        if (T* c = t->gameObject().getComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

} // namespace

void Arrow::setPickUpEnabled(engine::GameObject& go, bool bEnabled)
{
    // The cast passes null through, so on an object without a pick-up only the colliders are
    // switched.
    if (auto* c = dynamic_cast<engine::Component*>(go.getComponent<ItemPickup>())) {
        c->setEnabled(bEnabled);
    }
    for (engine::Collider* c : go.getComponentsInChildren<engine::Collider>(true)) {
        c->setEnabled(bEnabled);
    }
}

void Arrow::refreshMasks()
{
    arrowsLayerMask = 0;
    for (const char* name : arrowsLayerMaskStr) {
        const int layer = engine::LayerMask::nameToLayer(name);
        // A negative layer means an unknown name; it is skipped because shifting by it would be
        // undefined. Layer 8, for example, adds 256.
        if (layer >= 0) {
            arrowsLayerMask |= 1 << layer;
        }
    }
    // Kept apart from the common mask so that updateArrowMovement can add it only for shooters
    // other than the player.
    const int player = engine::LayerMask::nameToLayer(arrowsLayerMaskStr_Player);
    arrowsLayerMask_player = player >= 0 ? 1 << player : 0;
}

void Arrow::Start()
{
    // After the bow has scaled and seated the arrow.
    readMesh();
    refreshMasks();
}

void Arrow::readMesh()
{
    startScale = transform().localScale().x;
    curS = startScale;
    if (const auto* filter = gameObject().getComponent<engine::MeshFilter>();
        filter != nullptr && filter->sharedMesh() != nullptr) {
        maxZ = filter->sharedMesh()->bounds().max().z;
    }
    if (transform().childCount() > 0) {
        fireEffect = transform().getChild(0);
    }
}

bool Arrow::isOwnerPlayer() const
{
    const AITargetBase* o = owner.get();
    return o != nullptr && o->bIsLocalPlayer;
}

AIObjectType Arrow::getOwnerTeam() const
{
    const AITargetBase* o = owner.get();
    return o != nullptr ? o->team : AIObjectType::TeamNonExistent;
}

void Arrow::detachFromBow(const Bow& ownerBow)
{
    engine::Transform* parent = transform().parent();
    // An arrow that hangs under something else, such as an object it has struck, keeps its parent.
    if (parent != nullptr && (parent == &ownerBow.transform() || parent->isChildOf(ownerBow.transform()))) {
        transform().setParent(nullptr, true);
    }
}

void Arrow::FixedUpdate()
{
    const float dt = engine::Time::fixedDeltaTime();
    if (engine::Transform* fire = fireEffect.get();
        fire != nullptr && fire->position().y < WaterManager::getWaterLevel()) {
        RangedHooks::smokeAtSafe(fire->position());
        engine::Object::destroy(&fire->gameObject());
        // Clearing the reference makes the smoke and the destruction happen once.
        fireEffect = {};
    }
    // Scaling waits until the arrow has no parent, so one still seated on the bow keeps the size
    // given there. A stopped arrow jumps to the final size instead of growing.
    if (transform().parent() == nullptr && transform().localScale().x != tgScale) {
        const float s = state == ArrowState::Stopped
                            ? tgScale
                            : engine::Mathf::moveTowards(transform().localScale().x, tgScale, GROW_SPEED * dt);
        transform().setLocalScale({s, s, s});
    }
    if (state != ArrowState::Flying) {
        return;
    }
    flightTime += dt;
    if (flightTime > MAX_FLIGHT_TIME) {
        engine::Object::destroy(&gameObject());
        return;
    }
    updateArrowMovement(dt);
}

void Arrow::updateArrowMovement(float dt)
{
    engine::Transform& t = transform();
    if (t.parent() == nullptr) {
        // The tip of the unit forward vector moves by at most dt, so the turn is gradual: a step
        // of 0.02 s bends the flight by little more than one degree.
        const engine::Vector3 turned = engine::Vector3::moveTowards(t.forward(), destination - t.position(), dt);
        // A zero vector has no direction, so the old heading is kept.
        if (turned.sqrMagnitude() > 0.0f) {
            t.setForward(turned.normalized());
        }
    }
    const float step = dt * SPEED;
    r = engine::Ray(t.position(), t.forward());
    int mask = arrowsLayerMask;
    // The player's own arrows never test the player layer, and neither do arrows whose owner is
    // gone.
    if (owner.get() != nullptr && !isOwnerPlayer()) {
        mask |= arrowsLayerMask_player;
    }
    // The ray starts at the arrow's origin, so it must cover the tip's lead as well as this step.
    // A length of zero or less skips the query and the arrow simply moves on.
    const float length = step + maxZ * curS - RAY_SHORTEN;
    std::array<engine::RaycastHit, RAY_HITS> hits{};
    const engine::QueryResult found =
        length > 0.0f ? engine::Physics::raycastAll(r.origin, r.direction, hits, length, mask) : engine::QueryResult{};
    for (int i = 0; i < found.count; ++i) {
        const engine::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        if (h.collider == nullptr || h.collider->transform().isChildOf(t) || &h.collider->transform() == &t) {
            continue; // the arrow's own collider
        }
        // The state changes first, so later fixed steps no longer move the arrow. The full scale
        // must be set before handleArrowHit gives the arrow a parent, since FixedUpdate scales
        // only parentless arrows.
        state = ArrowState::Stopped;
        setPickUpEnabled(gameObject(), true);
        t.setLocalScale({tgScale, tgScale, tgScale});
        handleArrowHit(r, h);
        return;
    }
    // Only steps without a hit are counted; the sum feeds the miss chance against the player.
    traveled += step;
    t.setPosition(t.position() + t.forward() * step);
}

void Arrow::handleArrowHit(const engine::Ray& ray, const engine::RaycastHit& rh)
{
    engine::GameObject* hit = rh.gameObject();
    if (hit == nullptr) {
        return;
    }
    transform().setParent(&hit->transform(), true);
    // May be null; the handlers below receive it as it is.
    AITargetBase* shooter = owner.get();
    RangedHooks::onBulletHitSafe(*hit, &gameObject());

    const int layer = hit->layer();
    if (layer == engine::LayerMask::nameToLayer(arrowsLayerMaskStr_Player)) {
        const auto* player = hit->getComponent<FirstPersonController>();
        if (player == nullptr) {
            return;
        }
        // The chance grows with distance. At 30, rolls from 0 to 29 miss and higher ones do
        // damage; either way the arrow is destroyed.
        const int missChance = static_cast<int>(std::floor(traveled * MISS_PERCENT_PER_UNIT));
        engine::Log::info("Arrow chance to miss player: " + std::to_string(missChance));
        if (engine::Random::range(0, PERCENT) >= missChance) {
            if (AIObject* target = player->myAIObject.get()) {
                target->applyDamage(DamageType::Arrow, PLAYER_DAMAGE, shooter);
            }
        }
        engine::Object::destroy(&gameObject());
        return;
    }
    if (layer == LAYER_ANIMALS) {
        if (AIObject* a = PlayerInventory::getAIObject_r(&rh.collider->transform())) {
            if (AnimalBase* animal = a->gameObject().getComponent<AnimalBase>()) {
                animal->onArrowHit(shooter, ray, rh);
            }
        }
    } else if (layer == LAYER_BIRDS) {
        if (FlockBird* bird = PlayerInventory::getBird_r(&rh.collider->transform())) {
            bird->KillBirdWithForce(ray.direction * BIRD_KILL_FORCE);
            FirstPersonController::onPlayerKilledBird(bird);
            bleedRed(ray, rh);
        } else {
            engine::Log::info("[BIRD LAYER - without bird] Arrow hit " + hit->name() +
                              " -  animal layer without ai object!");
        }
    } else if (layer == engine::LayerMask::nameToLayer("Hitbox")) {
        if (auto* brain = findUpward<SurThirdPersonAI_Base>(&rh.collider->transform())) {
            // Team mates of a computer-controlled shooter are spared, though the arrow still
            // sticks. The player's arrows hurt any team.
            if (brain->team != getOwnerTeam() || isOwnerPlayer()) {
                brain->onArrowHitHitbox(shooter, ray, rh);
                bleedRed(ray, rh);
            }
        }
    } else if (auto* target = findUpward<SimpleShootingRangeTarget>(&rh.collider->transform())) {
        // Tried only when the layer is none of the four handled above.
        target->onArrowHit();
    }
    // The player branch has already returned by here. An arrow without an owner stays where it
    // struck.
    if (shooter != nullptr && shooter->arrowsMode == ArrowsMode::AlwaysRemoveArrowOnHit) {
        engine::Object::destroy(&gameObject());
    }
}
