/*
 * Drives a character frame by frame and reacts to melee weapons, arrows and thrown objects. While
 * the character lives, Update lets the ragdoll lie out its time, waits for the get-up or runs the
 * behaviour. The hit reactions feed applyDamage and, by chance or outright, knockDown. Once the
 * ragdoll reports that it has stood up, the agent that startRagdoll switched off comes back and
 * the behaviour is told. The behaviour is owned here and points back to this brain, so it should
 * be installed through setBehaviour.
 */
#include "creatures/SurThirdPersonAI_New.h"

#include "common/Notifications.h"
#include "creatures/CreatureHooks.h"
#include "creatures/HealthBar3DCanvas.h"
#include "creatures/HybridNavAgent.h"
#include "creatures/SurRagdoll.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "items/HarvestRatios.h"

#include <array>

namespace {

const auto surThirdPersonAINewType = engine::reflectComponent<SurThirdPersonAI_New>("SurThirdPersonAI_New")
                                         .base<SurThirdPersonAI_Base>()
                                         .field("timesKnockedByArrow", &SurThirdPersonAI_New::timesKnockedByArrow);

// The names follow the numeric order of AIObjectType, so a change there must be repeated here. A
// value past the end, or a negative one that wraps to a huge index, prints as its number.
std::string teamName(AIObjectType t)
{
    static const std::array<const char*, 4> names = {"TeamMonsters1", "TeamPlayer", "TeamBandits", "TeamNonExistent"};
    const auto i = static_cast<std::size_t>(t);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(t));
}

// A chance above 100 succeeds every time, as with 75 + 50 = 125 for a first arrow to the head from
// the player.
bool rollPercent(int chance)
{
    return engine::Random::range(0, 100) < chance;
}

} // namespace

// The behaviour is left out because it has a single owner and its ai points to the source brain.
// The leader is copied unchanged and translated later by remapReferences.
SurThirdPersonAI_New::SurThirdPersonAI_New(const SurThirdPersonAI_New& other)
    : SurThirdPersonAI_Base(other), leader(other.leader), timeSinceSetMyEnemy(other.timeSinceSetMyEnemy),
      timesKnockedByArrow(other.timesKnockedByArrow)
{}

SurThirdPersonAI_New::~SurThirdPersonAI_New() = default;

void SurThirdPersonAI_New::remapReferences(const engine::CloneMap& map)
{
    SurThirdPersonAI_Base::remapReferences(map);
    leader = map.map(leader);
}

void SurThirdPersonAI_New::Update()
{
    // This also stops the lying timer, so a dead body is not told to stand up.
    if (!isAlive()) {
        return;
    }
    SurRagdoll* ragdoll = _ragdoll.get();
    if (ragdoll != nullptr && ragdoll->isRagdolledLying()) {
        timeSpentRagdolled += engine::Time::deltaTime();
        if (timeSpentRagdolled > RAGDOLL_LIE_TIME) {
            ragdoll->setIsRagdolled(false);
        }
        return;
    }
    if (ragdoll != nullptr && ragdoll->isGettingUp()) {
        return;
    }
    if (behaviour) {
        behaviour->updateBehaviour();
    }
    // Counts standing time only, since lying and getting up return earlier.
    timeSinceSetMyEnemy += engine::Time::deltaTime();
}

void SurThirdPersonAI_New::LateUpdate()
{
    HealthBar3DCanvas* bar = healthBar.get();
    const SurThirdPersonControl* body = _tps.get();
    if (bar == nullptr || body == nullptr || !body->head) {
        return;
    }
    // Nothing here asks whether the character lives or stands, so the bar follows the head of a
    // limp body too.
    bar->transform().setPosition(body->head->position() + engine::Vector3::up() * HEALTH_BAR_ABOVE_HEAD);
}

// Melee reach is measured between these points; without a spine the object's own position stands
// in.
engine::Vector3 SurThirdPersonAI_New::getAimPoint()
{
    const SurThirdPersonControl* body = _tps.get();
    if (body != nullptr && body->spine) {
        return body->spine->position();
    }
    return transform().position();
}

bool SurThirdPersonAI_New::isNavNodeCurrentTargetWithinRange(NavPoint* np, float range)
{
    return behaviour && behaviour->isNavNodeCurrentTargetWithinRange(np, range);
}

bool SurThirdPersonAI_New::isNavNodeCurrentTarget(NavPoint* np)
{
    return behaviour && behaviour->isNavNodeCurrentTarget(np);
}

bool SurThirdPersonAI_New::checkAndHandleCustomMeleeIfRequired()
{
    return behaviour && behaviour->checkAndHandleCustomMeleeIfRequired();
}

void SurThirdPersonAI_New::setBehaviour(BehaviourCode bc)
{
    std::unique_ptr<SurBehaviourBase> nb = SurBehaviourBase::create(bc);
    if (!nb) {
        if (bc != BehaviourCode::NotSet) {
            engine::Log::warning("SurThirdPersonAI[" + gameObject().name() + "]: no behaviour for code " +
                                 std::to_string(static_cast<int>(bc)));
        }
        return;
    }
    // Done only once a behaviour exists, so a code that yields none leaves the leader alone.
    // Without a player the leader becomes null.
    if (bc == BehaviourCode::FollowPlayerAsLeader) {
        leader = playerTarget();
    }
    setBehaviour(std::move(nb));
}

void SurThirdPersonAI_New::setBehaviour(std::unique_ptr<SurBehaviourBase> nb)
{
    if (nb) {
        // Must come before the move, which empties nb. Passing null clears the behaviour; either
        // way the previous one is destroyed at the assignment, and raw pointers to it end there.
        nb->ai = this;
    }
    behaviour = std::move(nb);
}

void SurThirdPersonAI_New::findMyEnemy()
{
    // When nobody is found, the old enemy stays and its timer runs on.
    if (AITargetBase* found = findNearestVisibleToOutsideTeam(this, transform().position())) {
        myEnemy = found;
        timeSinceSetMyEnemy = 0.0f;
    }
}

void SurThirdPersonAI_New::setMyEnemyToPlayerIfDifferentTeams()
{
    AITargetBase* player = playerTarget();
    if (player != nullptr && player->team != team) {
        myEnemy = player;
    }
}

bool SurThirdPersonAI_New::enemyHasRangedWeapon() const
{
    AITargetBase* enemy = myEnemy.get();
    return enemy != nullptr && enemy->hasRangedWeapon();
}

float SurThirdPersonAI_New::getStoppingDistance() const
{
    if (isTiger()) {
        return STOPPING_DISTANCE_TIGER;
    }
    return isElephant() ? STOPPING_DISTANCE_ELEPHANT : STOPPING_DISTANCE;
}

bool SurThirdPersonAI_New::isOnCustomNavPointsGraph() const
{
    return ag && ag->isOnCustomNavPointsGraph();
}

void SurThirdPersonAI_New::fPrintBehInfo() const
{
    const std::string& name = gameObject().name();
    if (behaviour) {
        engine::Log::info("[" + name + "] has behaviour " + behaviour->className() + "!");
    } else {
        engine::Log::info("[" + name + "] has NULL behaviour");
    }
}

void SurThirdPersonAI_New::printMyEnemy() const
{
    const std::string who = "[" + gameObject().name() + ", team " + teamName(team) + "]";
    if (const AITargetBase* enemy = myEnemy.get()) {
        engine::Log::info(who + " has myenemy " + enemy->gameObject().name() + ", from team " + teamName(enemy->team));
    } else {
        engine::Log::info(who + " has no myEnemy");
    }
}

void SurThirdPersonAI_New::knockDown()
{
    if (canDoAlivieRagdollKnockout()) {
        startRagdoll();
    }
}

void SurThirdPersonAI_New::onAttackHitbox(const engine::RaycastHit& h, engine::GameObject* go, ItemType t,
                                          engine::Component* attacker)
{
    (void)h;
    (void)go;
    (void)attacker; // the player's own target is the inflictor
    // Reached for dead bodies too, which is how the player's blows harvest a tiger or elephant.
    // The fall below needs no roll.
    applyDamage(DamageType::Melee, static_cast<float>(HarvestRatios::getDamage(t)), playerTarget());
    knockDown();
}

void SurThirdPersonAI_New::onRagdollGetUpEntirelyFinished(const engine::Vector3& ragdollStartPos,
                                                          float distTraveledAsRagdol)
{
    if (HybridNavAgent* a = ag.get()) {
        // Undoes the switch-off in startRagdoll. The body may have travelled while limp, so the
        // agent is snapped before the behaviour hears of the get-up.
        a->setEnabled(true);
        a->snapFromPointsToNavmeshIfCloseEnough();
    }
    if (behaviour) {
        behaviour->onRagdollGetUpEntirelyFinished(ragdollStartPos, distTraveledAsRagdol);
    }
}

void SurThirdPersonAI_New::onArrowHitHitbox(AITargetBase* owner, const engine::Ray& r, const engine::RaycastHit& rh)
{
    (void)r;
    int chance = ARROW_KNOCK_LATER;
    if (timesKnockedByArrow == 0) {
        chance = ARROW_KNOCK_FIRST;
    } else if (timesKnockedByArrow == 1) {
        chance = ARROW_KNOCK_SECOND;
    }
    float damage = ARROW_DAMAGE;
    const engine::GameObject* hitObject = rh.gameObject();
    // A head is recognised by its object's name, so renaming a hit box changes the damage it
    // takes.
    const bool bHead = hitObject != nullptr && (hitObject->name().find("Head") != std::string::npos ||
                                                hitObject->name().find("head") != std::string::npos);
    if (bHead) {
        damage = engine::Random::range(HEADSHOT_DAMAGE_MIN, HEADSHOT_DAMAGE_MAX);
        // Any archer's head shot does the higher damage, but only the local player's is announced
        // and raises the chance, for a later arrow from 30 to 80.
        if (owner != nullptr && owner->bIsLocalPlayer) {
            Notifications::AddNotification("Headshot!", Notifications::COLOR_GREEN, engine::FontStyle::Bold);
            chance += HEADSHOT_KNOCK_BONUS;
        }
    }
    applyDamage(DamageType::Arrow, damage, owner);
    if (rollPercent(chance)) {
        knockDown();
    }
    // Counts arrows that struck, whether or not they felled the character.
    ++timesKnockedByArrow;
}

void SurThirdPersonAI_New::onThrownObjectHit(float speed, AITargetBase* thrownOwner, const engine::Ray& r,
                                             const engine::RaycastHit& col, const std::function<void(BloodType)>& bleed)
{
    (void)r;
    (void)col;
    if (speed <= THROWN_MIN_SPEED) {
        return;
    }
    // A missing thrower counts as another team for the roll, giving 50, yet does no damage below.
    const bool bOwnTeam = thrownOwner != nullptr && thrownOwner->team == team;
    if (rollPercent(bOwnTeam ? THROWN_KNOCK_OWN_TEAM : THROWN_KNOCK_OTHER)) {
        knockDown();
    }
    if (bleed) {
        bleed(getBloodType());
    }
    if (thrownOwner != nullptr && !bOwnTeam) {
        applyDamage(DamageType::ThrownObject, THROWN_DAMAGE, thrownOwner);
    }
}
