// A record describing one particle effect example; nothing reads it in the game.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

struct ParticleExamples {
    std::string title;
    std::string description;
    bool isWeaponEffect = false;
    engine::Ref<engine::GameObject> particleSystemGO;
    engine::Vector3 particlePosition;
    engine::Vector3 particleRotation;
};
