/*
 * Shared behaviour steps for an AI character: chase and strike in melee, or aim, reload and shoot
 * with a bow. updateAI_simpleAttack looks for an enemy, then picks one of the two by the weapon in
 * hand. The character's body, agent and enemy are fetched through ai on each call, and a step
 * stops or is skipped when one it needs is gone. create builds a behaviour from the maker
 * registered for its code, so registration must come first.
 */
#include "creatures/SurBehaviourBase.h"

#include "creatures/HybridNavAgent.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

#include <array>

namespace {

constexpr std::size_t CODE_COUNT = 6;

/// Filled while the program starts; never changes afterwards.
std::array<SurBehaviourBase::Maker, CODE_COUNT>& makers()
{
    // Built on first use, so a registration made during another file's static initialisation finds
    // it ready, whatever the order of files.
    static std::array<SurBehaviourBase::Maker, CODE_COUNT> m{};
    return m;
}

bool inRange(BehaviourCode bc)
{
    const auto i = static_cast<std::int32_t>(bc);
    // With CODE_COUNT at 6, codes 1 to 5 pass. Code 0 is refused: registerMaker ignores it and
    // create returns null.
    return i > 0 && static_cast<std::size_t>(i) < CODE_COUNT;
}

/// Swings turn the body at its full turn speed.
constexpr float MELEE_TURN_SPEED = 1.0f;

} // namespace

void SurBehaviourBase::registerMaker(BehaviourCode bc, Maker maker)
{
    if (inRange(bc)) {
        makers()[static_cast<std::size_t>(bc)] = maker;
    }
}

std::unique_ptr<SurBehaviourBase> SurBehaviourBase::create(BehaviourCode bc)
{
    if (!inRange(bc)) {
        return nullptr;
    }
    const Maker m = makers()[static_cast<std::size_t>(bc)];
    return m != nullptr ? m() : nullptr;
}

SurThirdPersonControl* SurBehaviourBase::body() const
{
    const SurThirdPersonAI_New* b = ai.get();
    return b != nullptr ? b->_tps.get() : nullptr;
}

HybridNavAgent* SurBehaviourBase::agent() const
{
    const SurThirdPersonAI_New* b = ai.get();
    return b != nullptr ? b->ag.get() : nullptr;
}

AITargetBase* SurBehaviourBase::enemy() const
{
    const SurThirdPersonAI_New* b = ai.get();
    return b != nullptr ? b->myEnemy.get() : nullptr;
}

void SurBehaviourBase::updateAI_simpleAttack()
{
    SurThirdPersonAI_New* b = ai.get();
    if (b == nullptr) {
        return;
    }
    b->findMyEnemy();
    const SurThirdPersonControl* tps = body();
    if (tps != nullptr && tps->isCurrentWeaponBow()) {
        updateAI_onlyTorso_bow();
    } else {
        updateAI_melee_runTowardsEnemyAndAttack();
    }
}

void SurBehaviourBase::updateAI_melee_runTowardsEnemyAndAttack()
{
    const SurThirdPersonAI_New* b = ai.get();
    const AITargetBase* e = enemy();
    HybridNavAgent* a = agent();
    if (b != nullptr && e != nullptr && a != nullptr) {
        a->setSpeed(CHARGE_SPEED);
        a->SetDestination(e->transform().position(), b->getStoppingDistance());
    }
    // Called even without an enemy or agent, since it also sets the torso's default animation and
    // makes its own checks.
    updateAI_melee_attack();
}

void SurBehaviourBase::updateAI_melee_attack()
{
    const SurThirdPersonAI_New* b = ai.get();
    SurThirdPersonControl* tps = body();
    if (b == nullptr || tps == nullptr) {
        return;
    }
    tps->setDefaultTorsoAnim(DefaultTorsoAnim::TorsoNone, false);
    const AITargetBase* e = enemy();
    if (e == nullptr || !b->isWithinDistToMyEnemy(b->getMeleeReachDistance())) {
        return;
    }
    // Turning goes on during a swing; only the start of a new one waits for the animation flags.
    tps->rotateTowards(e->transform().position(), MELEE_TURN_SPEED);
    if (!tps->bPlayingOnceTorso && !tps->bPlayingOnceFullBody) {
        doRandomMelee();
    }
}

void SurBehaviourBase::doSimpleMeleeTowards(const engine::Vector3& pos)
{
    SurThirdPersonControl* tps = body();
    if (tps == nullptr) {
        return;
    }
    tps->rotateTowards(pos, MELEE_TURN_SPEED);
    if (!tps->bPlayingOnceTorso && !tps->bPlayingOnceFullBody) {
        doRandomMelee();
    }
}

const char* SurBehaviourBase::humanoidSwingFor(int r, bool& bFullBody)
{
    // This threshold must match the switch: 0 to 2 are torso swings, 3 and up full-body kicks.
    // doRandomMelee picks the play method by the flag.
    bFullBody = r >= 3;
    switch (r) {
    case 0:
        return "PunchLeftMirr";
    case 1:
        return "PunchLeft";
    case 2:
        return "PunchRight3";
    case 3:
        return "KickAttack";
    default:
        return "StandingKick2";
    }
}

void SurBehaviourBase::doRandomMelee()
{
    SurThirdPersonAI_New* b = ai.get();
    const SurThirdPersonControl* tps = body();
    // A cooldown of exactly 0 still blocks; it has to fall below zero before the next swing.
    if (b == nullptr || tps == nullptr || tps->actionAnimCooldown >= 0.0f) {
        return;
    }
    if (b->isHarvestable()) {
        b->doMeleeAttack_FullBody("TigerAttack");
        return;
    }
    bool bFullBody = false;
    const char* swing = humanoidSwingFor(engine::Random::range(0, RANDOM_MELEE_CHOICES), bFullBody);
    if (bFullBody) {
        b->doMeleeAttack_FullBody(swing);
    } else {
        b->doMeleeAttack_Torso(swing);
    }
}

engine::Vector3 SurBehaviourBase::pushedBowAim(const engine::Vector3& from, const engine::Vector3& aim,
                                               const engine::Vector3& facing)
{
    engine::Vector3 flat = aim - from;
    flat.y = 0.0f;
    const float d = flat.magnitude();
    if (d >= BOW_MIN_AIM_DISTANCE) {
        return aim;
    }
    // Almost on top of the target the flat offset is too short to give a direction, so the facing
    // stands in. Height is kept, since dir has no y: with a minimum of 5 and a target 2 away, the
    // aim point moves 3 further out.
    engine::Vector3 dir = d > AIM_DIRECTION_EPSILON ? flat / d : engine::Vector3(facing.x, 0.0f, facing.z).normalized();
    return aim + dir * (BOW_MIN_AIM_DISTANCE - d);
}

void SurBehaviourBase::updateAI_onlyTorso_bow()
{
    const SurThirdPersonAI_New* b = ai.get();
    SurThirdPersonControl* tps = body();
    if (b == nullptr || tps == nullptr) {
        return;
    }
    tps->setDefaultTorsoAnim(DefaultTorsoAnim::TorsoPistolIdle, false);
    AITargetBase* e = enemy();
    if (e == nullptr || b->timeSinceSetMyEnemy >= BOW_AIM_SEEN_WITHIN) {
        return;
    }
    const engine::Transform& me = b->transform();
    tps->setLateAimTarget(pushedBowAim(me.position(), e->getAimPoint(), me.forward()));
    // Reloading needs just the aiming window above; a shot also needs timeSinceSetMyEnemy below
    // BOW_FIRE_SEEN_WITHIN. One call does at most one of the two.
    if (tps->isBowWithoutProjectile()) {
        tps->bowReload();
    } else if (tps->isBowReadyToFire() && b->timeSinceSetMyEnemy < BOW_FIRE_SEEN_WITHIN) {
        tps->bowShoot();
    }
}
