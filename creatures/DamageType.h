// The shared vocabulary of targets: causes of damage, teams, blood colours, arrow handling and the
// behaviour codes of humanoids. Every value is stored and compared by number.
#pragma once

#include <cstdint>

/// The cause of damage passed to applyDamage and onDeath.
enum class DamageType : std::int32_t {
    Unknown = 0,
    Melee = 1,
    Hunger = 2,
    Thirst = 3,
    Blooding = 4,
    Burning = 5,
    Arrow = 6,
    Air = 7,
    Poison = 8,
    Shuriken = 9,
    Trap = 10,
    KillTrigger = 11,
    ThrownObject = 12,
};

/// The side a target fights on; two targets are enemies exactly when their teams differ.
enum class AIObjectType : std::int32_t {
    TeamMonsters1 = 0,
    TeamPlayer = 1,
    TeamBandits = 2,
    TeamNonExistent = 3,
};

/// The colour of blood drawn where a target is hit.
enum class BloodType : std::int32_t {
    NotSet = 0,
    NoBlood = 1,
    Red = 2,
    Green = 3,
};

/// What happens to the arrows a target shoots.
enum class ArrowsMode : std::int32_t {
    Default = 0,
    AlwaysRemoveArrowOnHit = 1,
};

/// Humanoid behaviour codes; only humanoids act on them.
enum class BehaviourCode : std::int32_t {
    NotSet = 0,
    FollowPlayerAsLeader = 1,
    SimpleAttack = 2,
    DefendFort = 3,
    AttackFort = 4,
    BeTiger = 5,
};
