// The body of an animal. So far the fields its brain reads, and its name; animals are not kept in a
// registry yet: the animals block is empty.
#pragma once

#include "common/CachedPrefabCode.h"
#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

/// The kind of animal; it selects the harvest yields.
enum class AnimalType : std::int32_t {
    Unknown = 0,
    Spider = 1,
    Rabbit = 2,
    Wolf = 3,
    Deer = 4,
    Chicken = 5,
    Rooster = 6,
};

class AIObject;

class AnimalBase : public engine::Component {
public:
    /// Full health when the template sets none. [Units: health points]
    static constexpr float DEFAULT_START_HEALTH = 100.0f;

    BloodType bloodType = BloodType::Green;
    AnimalType animalType = AnimalType::Unknown;
    /// Draw the steering's debug lines.
    static inline bool bShowDebugLines = false;
    /// Player-view mode: the main camera follows the body.
    bool bPlayer = false;
    float speed = 2.0f;                       // [Units: m/s]
    float startHealth = DEFAULT_START_HEALTH; // [Units: health points]
    AIObjectType type = AIObjectType::TeamMonsters1;
    /// The template this animal is re-created from.
    CachedPrefabCode renderModel = CachedPrefabCode::NotSet;
    /// The body faces -multForward times its forward axis.
    float multForward = 1.0f;
    float damage = 50.0f;    // base of the bite damage
    float meleeRange = 2.0f; // [Units: m]
    std::int32_t runAwayHealth = 30;
    bool bShouldRunAwayOnLowHP = false;
    /// Attack clips; a body without any never attacks.
    std::vector<std::string> anims_attack;
    /// The player's building piece this body is attacking (a Buildable of the world objects).
    engine::Ref<engine::Component> attackingBuildable;
    /// The brain on the same object.
    engine::Ref<AIObject> ai;

    /// Has attack clips, does not burn in flight, is not forced to run, and not low on health
    /// while it runs away on low health.
    bool canAttack() const;

    /// The first of "chicken", "deer", "spider", "wolf", "rooster", "rabbit" in the object's
    /// lower-case name, else "enemy".
    std::string getAnimalName() const;
    /// The facing: -multForward times the forward axis.
    engine::Vector3 facing() const;

    /// The animals block: int32 count, then the records.
    static void WriteAnimalsTo(engine::BinaryWriter& bw);
    /// Deletes all animals, then reads the block. A count it cannot re-create fails the reader.
    static void ReadAnimalsFrom(engine::BinaryReader& br);
};
