/*
 * Turns hits on a character into lost health, death and, on a dead tiger or elephant, harvested
 * items, and turns its own attacks into a delayed hit on its enemy. Damage enters through
 * applyDamage, which takes a living character to onDeath and startRagdoll once its health is used
 * up. An attack plays an animation and schedules doMeleeDamageToMyEnemyIfInRange, which decides
 * when it fires whether anything is struck. Awake looks up the agent, ragdoll and body; where one
 * is missing, the steps that need it are skipped.
 */
#include "creatures/SurThirdPersonAI_Base.h"

#include "common/Notifications.h"
#include "creatures/AIObject.h"
#include "creatures/AI_TeamFightMelee.h"
#include "creatures/CreatureHooks.h"
#include "creatures/HealthBar3DCanvas.h"
#include "creatures/HybridNavAgent.h"
#include "creatures/SurRagdoll.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/Reflect.h"
#include "items/HarvestRatios.h"

#include <cmath>

namespace {

// The melee fighter asks who is a humanoid: any target that is this brain or one of its subclasses.
const bool bHooked = [] {
    // Set during static initialization; bHooked exists only to give the lambda an initializer to
    // run in. A null target casts to null and so is not a humanoid.
    AI_TeamFightMelee::isHumanoid = [](const AITargetBase* t) {
        return dynamic_cast<const SurThirdPersonAI_Base*>(t) != nullptr;
    };
    return true;
}();

const auto surThirdPersonAIBaseType =
    engine::reflectComponent<SurThirdPersonAI_Base>("SurThirdPersonAI_Base")
        .base<AITargetBase>()
        .field("health", &SurThirdPersonAI_Base::health)
        .field("startHealth", &SurThirdPersonAI_Base::startHealth)
        .method("doMeleeDamageToMyEnemyIfInRange", &SurThirdPersonAI_Base::doMeleeDamageToMyEnemyIfInRange);

// A body goes when its count exceeds the limit, so the tiger vanishes on hit 7 and the elephant on
// hit 12.
constexpr int HARVEST_MAX_TIGER = 6;
constexpr int HARVEST_MAX_ELEPHANT = 11;
constexpr int HARVEST_MAX_OTHER = 2;

} // namespace

void SurThirdPersonAI_Base::Awake()
{
    AITargetBase::Awake();
    ag = gameObject().getComponent<HybridNavAgent>();
    _ragdoll = gameObject().getComponent<SurRagdoll>();
    _tps = gameObject().getComponent<SurThirdPersonControl>();
}

void SurThirdPersonAI_Base::Start()
{
    if (HybridNavAgent* a = ag.get()) {
        a->snapToNavmeshOrNavnodes();
    }
}

void SurThirdPersonAI_Base::remapReferences(const engine::CloneMap& map)
{
    AITargetBase::remapReferences(map);
    // A copied brain holds the references of its source; unmapped, it would steer the source's
    // agent, ragdoll and body.
    ag = map.map(ag);
    _ragdoll = map.map(_ragdoll);
    _tps = map.map(_tps);
    myEnemy = map.map(myEnemy);
}

void SurThirdPersonAI_Base::setMyEnemy_Forced(AITargetBase* tg)
{
    myEnemy = tg;
}

void SurThirdPersonAI_Base::setTotalHealth(int newTotalHealth)
{
    health = newTotalHealth;
    startHealth = newTotalHealth;
    refreshHealthBar();
}

void SurThirdPersonAI_Base::refreshHealthBar()
{
    if (HealthBar3DCanvas* bar = healthBar.get()) {
        bar->setFrac(startHealth != 0 ? static_cast<float>(health) / static_cast<float>(startHealth) : 0.0f);
    }
}

void SurThirdPersonAI_Base::onDeath(DamageType dmgType, AITargetBase* inflictor)
{
    (void)dmgType;
    (void)inflictor;
    // Unlike a creature's, a character's death does not reach the script death hook.
    removeHealthBarWithDelay();
}

bool SurThirdPersonAI_Base::hasRangedWeapon()
{
    return _tps && _tps->hasRangedWeapon();
}

void SurThirdPersonAI_Base::setWeapon(ItemType type)
{
    if (SurThirdPersonControl* body = _tps.get()) {
        body->setWeapon(type);
    }
}

void SurThirdPersonAI_Base::applyDamage(DamageType dmgType, float damage, AITargetBase* inflictor)
{
    // The early return keeps the death steps below to once per life: later blows cost no health,
    // and only melee on a tiger or elephant body does anything.
    if (!isAlive()) {
        if (dmgType == DamageType::Melee && isHarvestable()) {
            takeHarvestHit(inflictor);
        }
        return;
    }
    // Harm without a source, or done to oneself, brings up no bar. The bar is requested first so
    // that the refresh below can already fill it.
    if (inflictor != nullptr && inflictor != this) {
        allocHealthBar3DIfNeeded();
    }
    // Rounding up makes even the smallest damage cost a point: 0.1 takes 1 and 98.5 takes 99.
    health -= static_cast<std::int32_t>(std::ceil(damage));
    refreshHealthBar();
    if (health <= 0) {
        // Any overkill ends at -1, set before onDeath so that isAlive() is already false there.
        health = -1;
        onDeath(dmgType, inflictor);
        startRagdoll();
    }
    engine::Log::info("SurThirdPersonAI[" + gameObject().name() + "] takes damage!");
}

void SurThirdPersonAI_Base::takeHarvestHit(AITargetBase* inflictor)
{
    const int r = HarvestRatios::getHarvestRatioForItem_Animal(CreatureHooks::activeItemSafe());
    if (!bShownedHintAboutHarvestingTool && r <= HarvestRatios::SMALL_DEFAULT_HARVEST_RATIO_ANIMAL) {
        bShownedHintAboutHarvestingTool = true;
        Notifications::AddNotification("Hint: You can harvest animal faster when you use knife.",
                                       Notifications::COLOR_WHITE, engine::FontStyle::Italic);
    }
    ++harvestHitsTaken;
    // The hit is counted before this roll, so a blow that yields nothing still uses up the body.
    // Without an inflictor there is no spawn place, so nothing drops.
    if (engine::Random::range(0, 100) < r && inflictor != nullptr) {
        const ItemType type = engine::Random::range(0, 2) == 0 ? ItemType::Meat : ItemType::Bone;
        const engine::Transform& by = inflictor->transform();
        engine::Vector3 p = by.position() + by.forward() * HARVEST_SPAWN_AHEAD;
        // Ahead of the hitter but at the body's height, so a hitter standing higher or lower does
        // not shift the item.
        p.y = transform().position().y + HARVEST_SPAWN_UP;
        CreatureHooks::spawnItemSafe(type, p);
    }
    if (harvestHitsTaken > getMaxHarvestHits()) {
        engine::Object::destroy(&gameObject());
    }
}

void SurThirdPersonAI_Base::startRagdoll()
{
    if (SurRagdoll* r = _ragdoll.get()) {
        r->RagdollIn();
    }
    // The agent stays off while the body is limp; SurThirdPersonAI_New turns it on again after the
    // get-up.
    if (HybridNavAgent* a = ag.get()) {
        a->setEnabled(false);
    }
    // Starting over gives a repeated knock-down its full lying time.
    timeSpentRagdolled = 0.0f;
}

void SurThirdPersonAI_Base::doMeleeAttack_FullBody(const std::string& s)
{
    if (SurThirdPersonControl* body = _tps.get()) {
        body->playAnimFullBodyOnce(s);
    }
    // Reach, enemy and state are checked when this fires, not now, so an enemy can step away
    // during the swing.
    invoke("doMeleeDamageToMyEnemyIfInRange", MELEE_HIT_DELAY, [this] { doMeleeDamageToMyEnemyIfInRange(); });
}

void SurThirdPersonAI_Base::doMeleeAttack_Torso(const std::string& s)
{
    if (SurThirdPersonControl* body = _tps.get()) {
        body->playAnimTorso(s);
    }
    invoke("doMeleeDamageToMyEnemyIfInRange", MELEE_HIT_DELAY, [this] { doMeleeDamageToMyEnemyIfInRange(); });
}

void SurThirdPersonAI_Base::doMeleeDamageToMyEnemyIfInRange()
{
    // An attacker that fell or died since the swing began does not land it.
    if (!isAlive() || (_tps && _tps->isRagdolled_AnyState())) {
        return;
    }
    // Asked before the enemy check, so a custom melee gets its turn even without an enemy.
    if (checkAndHandleCustomMeleeIfRequired()) {
        return;
    }
    AITargetBase* enemy = myEnemy.get();
    if (enemy == nullptr) {
        return;
    }
    // Measured between aim points, not object positions; an ordinary body hits at 1.9 m and misses
    // at exactly 2.0 m.
    if ((getAimPoint() - enemy->getAimPoint()).magnitude() < getMeleeReachDistance()) {
        enemy->applyDamage(DamageType::Melee, MELEE_DAMAGE, this);
    }
}

bool SurThirdPersonAI_Base::isTiger() const
{
    return _tps && _tps->renderModel == CachedPrefabCode::NewHumanoidal_Tiger;
}

bool SurThirdPersonAI_Base::isElephant() const
{
    return _tps && _tps->renderModel == CachedPrefabCode::NewHumanoidal_Elephant;
}

float SurThirdPersonAI_Base::getMeleeReachDistance() const
{
    if (isTiger()) {
        return MELEE_REACH_TIGER;
    }
    return isElephant() ? MELEE_REACH_ELEPHANT : MELEE_REACH;
}

bool SurThirdPersonAI_Base::isWithinDistToMyEnemy(float dst) const
{
    const AITargetBase* enemy = myEnemy.get();
    return enemy != nullptr && (enemy->transform().position() - transform().position()).sqrMagnitude() < dst * dst;
}

bool SurThirdPersonAI_Base::isHarvestable() const
{
    return isTiger() || isElephant();
}

int SurThirdPersonAI_Base::getMaxHarvestHits() const
{
    if (isElephant()) {
        return HARVEST_MAX_ELEPHANT;
    }
    return isTiger() ? HARVEST_MAX_TIGER : HARVEST_MAX_OTHER;
}

AITargetBase* SurThirdPersonAI_Base::playerTarget()
{
    return AIObject::localPlayer.get();
}
